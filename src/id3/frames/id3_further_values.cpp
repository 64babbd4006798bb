#include "id3/frames/id3_further_values.h"

#include <string_view>

namespace tagvale::id3 {

void ID3FurtherValues::Clear() {
  ClearPair(joined_);
  any_ = false;
}

void ID3FurtherValues::Append(const ID3StringPair& value) {
  if (any_) {
    joined_.AnsiText.push_back('\0');
    joined_.WideText.push_back(u'\0');
  }
  joined_.AnsiText += value.AnsiText;
  joined_.WideText += value.WideText;
  any_ = true;
}

void ID3FurtherValues::ForEach(ID3Encoding encoding,
                               const std::function<void(const ID3StringPair&)>& action) const {
  if (!any_) return;
  if (encoding == ienISO_8859_1) {
    ForEachNulSeparatedPiece(joined_.AnsiText, [&](std::string_view value) {
      action(ID3StringPair{std::string(value), {}});
    });
  } else {
    ForEachNulSeparatedPiece(joined_.WideText, [&](std::u16string_view value) {
      action(ID3StringPair{{}, std::u16string(value)});
    });
  }
}

std::vector<ID3StringPair> ID3FurtherValues::Pairs() const {
  std::vector<ID3StringPair> values;
  if (!any_) return values;
  ForEachNulSeparatedPiece(joined_.AnsiText, [&](std::string_view value) {
    values.push_back(ID3StringPair{std::string(value), {}});
  });
  std::size_t i = 0;
  ForEachNulSeparatedPiece(joined_.WideText, [&](std::u16string_view value) {
    if (i < values.size()) values[i++].WideText = std::u16string(value);
  });
  return values;
}

std::vector<std::string> ID3FurtherValues::Ansi() const {
  std::vector<std::string> values;
  if (any_) {
    ForEachNulSeparatedPiece(joined_.AnsiText,
                             [&](std::string_view value) { values.emplace_back(value); });
  }
  return values;
}

}  // namespace tagvale::id3

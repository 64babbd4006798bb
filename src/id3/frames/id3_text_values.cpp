#include "id3/frames/id3_text_values.h"

#include "id3/frames/id3_frame_fields.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

bool ID3TextValues::SetAnsi(const std::string& text) {
  bool changed = !further_.empty();
  further_.clear();
  return StorePairAnsi(first_, text) || changed;
}

bool ID3TextValues::SetWide(const std::u16string& text) {
  bool changed = !further_.empty();
  further_.clear();
  return StorePairWide(first_, text) || changed;
}

void ID3TextValues::Clear() {
  ClearPair(first_);
  further_.clear();
}

void ID3TextValues::Read(ID3Stream& stream, ID3Encoding encoding, bool followsText) {
  Clear();
  std::vector<ID3StringPair> values(1);
  if (followsText) {
    stream.ReadFurtherText(values.front());
  } else {
    stream.ReadText(values.front());
  }
  while (stream.BytesLeftInFrame() > 0) {
    ID3StringPair value;
    if (stream.ReadFurtherText(value) == 0) break;
    values.push_back(std::move(value));
  }
  // "A\0" is one value, not "A" and an empty one.
  if (values.size() > 1 && PairIsEmpty(values.back(), encoding)) values.pop_back();
  for (ID3StringPair& value : values) MirrorPair(value, encoding);
  first_ = std::move(values.front());
  further_.assign(values.begin() + 1, values.end());
}

void ID3TextValues::Write(ID3Stream& stream) const {
  stream.WriteText(first_);
  for (const ID3StringPair& value : further_) {
    stream.WriteTerminator();
    stream.WriteText(value);
  }
}

std::uint32_t ID3TextValues::ByteSize(ID3Encoding encoding, ID3Encoding target) const {
  std::uint32_t size = PairByteSize(first_, encoding, target);
  for (const ID3StringPair& value : further_) {
    size += TerminatorSize(target) + PairByteSize(value, encoding, target);
  }
  return size;
}

bool ID3TextValues::IsEmpty(ID3Encoding encoding) const {
  return further_.empty() && PairIsEmpty(first_, encoding);
}

bool ID3TextValues::FitsLatin1(ID3Encoding encoding) const {
  if (!PairFitsLatin1(first_, encoding)) return false;
  for (const ID3StringPair& value : further_) {
    if (!PairFitsLatin1(value, encoding)) return false;
  }
  return true;
}

}  // namespace tagvale::id3

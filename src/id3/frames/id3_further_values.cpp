/*
 * Stores the values after a text's first one as a single NUL-joined string and splits it again on
 * request. The first value appended decides whether the string is 8-bit or wide, and later values
 * are converted to that form.
 */
#include "id3/frames/id3_further_values.h"

#include <string_view>

namespace tagvale::id3 {

void ID3FurtherValues::Clear() {
  joined_.Clear();
  any_ = false;
}

void ID3FurtherValues::Append(const ID3TextString& value) {
  // any_ tells no values from one empty value, as joined_ is empty in both cases.
  if (!any_) {
    joined_ = value;
    any_ = true;
  } else if (std::u16string* wide = joined_.HeldWide()) {
    // The separator goes in even before an empty value, so appending "a" and then "" stores "a"
    // and a NUL.
    wide->push_back(u'\0');
    if (const std::u16string* valueWide = value.HeldWide()) {
      *wide += *valueWide;
    } else {
      *wide += value.Wide();
    }
  } else {
    std::string* ansi = joined_.HeldAnsi();
    ansi->push_back('\0');
    if (const std::string* valueAnsi = value.HeldAnsi()) {
      *ansi += *valueAnsi;
    } else {
      *ansi += value.Ansi();
    }
  }
}

void ID3FurtherValues::ForEach(const std::function<void(const ID3TextString&)>& action) const {
  if (!any_) return;
  if (const std::u16string* wide = joined_.HeldWide()) {
    ForEachNulSeparatedPiece(
        *wide, [&](std::u16string_view value) { action(ID3TextString(std::u16string(value))); });
  } else {
    ForEachNulSeparatedPiece(*joined_.HeldAnsi(), [&](std::string_view value) {
      action(ID3TextString(std::string(value)));
    });
  }
}

std::vector<ID3TextString> ID3FurtherValues::Values() const {
  std::vector<ID3TextString> values;
  ForEach([&](const ID3TextString& value) { values.push_back(value); });
  return values;
}

std::vector<std::string> ID3FurtherValues::Ansi() const {
  std::vector<std::string> values;
  if (any_) {
    ForEachNulSeparatedPiece(joined_.Ansi(),
                             [&](std::string_view value) { values.emplace_back(value); });
  }
  return values;
}

void ID3FurtherValues::Report(ID3FieldReport& report, const char* name,
                              const ID3TextString& first) const {
  // Without further values nothing is reported under this name; otherwise the list starts with the
  // first value, which is held outside this object.
  if (!any_) return;
  std::vector<std::string> values{first.Ansi()};
  for (std::string& value : Ansi()) values.push_back(std::move(value));
  report.Texts(name, values);
}

}  // namespace tagvale::id3

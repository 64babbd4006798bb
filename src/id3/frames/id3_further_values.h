// The values after the first of a text that holds several: ID3v2.4
// separates them by NUL, and taggers write so into ID3v2.3 and 2.2 tags too
// (TXXX with several artists). They are kept and written back as they were,
// held as one NUL-joined text, so that a body of many tiny values takes no
// more memory than its bytes. Text frames and the text that ends a frame
// body (ID3TextValues) both hold them so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "id3/id3_field_report.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

class ID3FurtherValues {
 public:
  bool Any() const { return any_; }
  void Clear();
  void Append(const ID3TextString& value);
  // Calls `action` with each value.
  void ForEach(const std::function<void(const ID3TextString&)>& action) const;
  std::vector<ID3TextString> Values() const;
  // The values in 8-bit form.
  std::vector<std::string> Ansi() const;
  // When there are any: `first` and the values, under `name`.
  void Report(ID3FieldReport& report, const char* name, const ID3TextString& first) const;

  bool operator==(const ID3FurtherValues&) const = default;

 private:
  ID3TextString joined_;
  bool any_ = false;
};

}  // namespace tagvale::id3

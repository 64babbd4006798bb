// The values after the first of a text that holds several: ID3v2.4
// separates them by NUL, and taggers write so into ID3v2.3 and 2.2 tags too
// (TXXX with several artists). They are kept and written back as they were,
// held as one NUL-joined text in both forms, so that a body of many tiny
// values takes no more memory than its bytes. Text frames and the text that
// ends a frame body (ID3TextValues) both hold them so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "id3/id3_types.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

class ID3FurtherValues {
 public:
  bool Any() const { return any_; }
  void Clear();
  // Appends a value, both members filled.
  void Append(const ID3StringPair& value);
  // Calls `action` with each value, the member that counts for `encoding`
  // filled.
  void ForEach(ID3Encoding encoding, const std::function<void(const ID3StringPair&)>& action) const;
  // The values, both members filled.
  std::vector<ID3StringPair> Pairs() const;
  // The values in 8-bit form.
  std::vector<std::string> Ansi() const;

  bool operator==(const ID3FurtherValues&) const = default;

 private:
  ID3StringPair joined_;
  bool any_ = false;
};

}  // namespace tagvale::id3

// The text that ends a frame body (the text of COMM, USLT and USER, the
// value of TXXX, the seller of OWNE). ID3v2.4 lets such a text hold several
// values separated by NUL, and taggers write so into older tags too (TXXX
// with several artists): the first value is the one the frame offers, the
// further ones are kept and written back as they were (ID3FurtherValues).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "id3/frames/id3_further_values.h"
#include "id3/id3_field_report.h"
#include "id3/id3_types.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

class ID3Stream;

class ID3TextValues {
 public:
  static constexpr bool kHoldsText = true;

  const ID3TextString& First() const { return first_; }
  // The values after the first, in 8-bit form.
  std::vector<std::string> Further() const;
  // Replaces every value with `text`; true when that changed anything.
  bool SetAnsi(const std::string& text);
  bool SetWide(const std::u16string& text);
  void Clear();
  // Adds the values of `sources` that these lack, as further values; an
  // empty text takes them whole. True when any was added.
  bool TakeNewValues(std::span<const ID3TextValues* const> sources);

  // Reads the values up to the end of the open region in the stream's source
  // encoding. `followsText` tells that a string came before in the body, so a
  // UTF-16 value without byte order mark takes the order of that string. A
  // terminator at the very end ends the last value and adds none. The values
  void Read(ID3Stream& stream, ID3Encoding encoding, bool followsText);
  // Writes the values NUL-separated, without a terminator after the last
  // unless the last is written as no bytes.
  void Write(ID3Stream& stream, ID3Encoding encoding) const;
  // The bytes Write produces for the values written in `target`.
  std::uint32_t ByteSize(ID3Encoding, ID3Encoding target) const;
  bool IsEmpty(ID3Encoding) const { return Empty(); }
  bool Empty() const;
  bool FitsLatin1(ID3Encoding encoding) const;
  // The first value under the first name; when there are more and a second
  // name is given, every value under that one.
  void Report(ID3FieldReport& report, ID3FieldNames names) const;

  bool operator==(const ID3TextValues&) const = default;

 private:
  // Whether the values, written in `target`, need a terminator after the
  // last one to read back as the same values.
  bool NeedsClosingTerminator(ID3Encoding target) const;

  ID3TextString first_;
  ID3FurtherValues further_;
};

}  // namespace tagvale::id3

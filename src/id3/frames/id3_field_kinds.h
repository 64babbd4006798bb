// The kinds of field a frame body is made of. A frame kind lists its fields
// in order (ID3FieldFrame); each field reads itself from the body being read,
// writes itself, gives the bytes it takes, and tells whether it holds
// nothing. Every kind offers
//   void Read(ID3Stream&, ID3Encoding encoding, bool followsText);
//   void Write(ID3Stream&, ID3Encoding encoding) const;
//   std::uint32_t ByteSize(ID3Encoding encoding, ID3Encoding target) const;
//   bool IsEmpty(ID3Encoding encoding) const;
//   void Report(ID3FieldReport& report, ID3FieldNames names) const;
//   static constexpr bool kHoldsText;  // text in the frame's encoding
// and a kind that holds text also FitsLatin1(encoding). `encoding` is the
// frame's encoding the text is held for, `target` the one it is written in,
// and `followsText` tells that a text in the frame's encoding came before in
// the body (a UTF-16 text without byte order mark takes the order of that
// one). A default-made field is a cleared one.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "id3/frames/id3_picture_type.h"
#include "id3/id3_field_report.h"
#include "id3/id3_types.h"
#include "id3/text/id3_date_time.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

class ID3Stream;

// The text encoding byte that starts a body with texts in the frame's
// encoding; the frame reads and writes it, as it holds the encoding.
struct ID3EncodingByte {};
inline constexpr ID3EncodingByte kEncodingByte{};

// Whether a text ends with a terminator or runs to the end of the body.
enum class ID3TextEnd { Terminated, Last };

// ISO-8859-1 text whatever the frame's encoding (URLs, e-mail addresses,
// MIME types, prices), held as 8-bit text.
template <ID3TextEnd End>
struct ID3Latin1Text {
  static constexpr bool kHoldsText = false;
  std::string Value;

  void Read(ID3Stream& stream, ID3Encoding, bool);
  void Write(ID3Stream& stream, ID3Encoding) const;
  std::uint32_t ByteSize(ID3Encoding, ID3Encoding) const {
    return AnsiByteSize(Value) + (End == ID3TextEnd::Terminated ? 1 : 0);
  }
  bool IsEmpty(ID3Encoding) const { return Value.empty(); }
  void Report(ID3FieldReport& report, ID3FieldNames names) const { report.Text(names[0], Value); }
  bool operator==(const ID3Latin1Text&) const = default;
};

// A terminated text in the frame's encoding (descriptions, file names). A
// text in the frame's encoding that ends the body is ID3TextValues.
struct ID3EncodedText {
  static constexpr bool kHoldsText = true;
  ID3TextString Value;

  void Read(ID3Stream& stream, ID3Encoding, bool followsText);
  void Write(ID3Stream& stream, ID3Encoding) const;
  std::uint32_t ByteSize(ID3Encoding, ID3Encoding target) const {
    return TextByteSize(Value, target) + TerminatorSize(target);
  }
  bool IsEmpty(ID3Encoding) const { return Value.Empty(); }
  bool FitsLatin1(ID3Encoding) const { return Value.FitsLatin1(); }
  void Report(ID3FieldReport& report, ID3FieldNames names) const {
    report.Text(names[0], Value.Ansi());
  }
  bool operator==(const ID3EncodedText&) const = default;
};

// The three-letter language code; empty when the body held none.
struct ID3LanguageField {
  static constexpr bool kHoldsText = false;
  static constexpr std::uint32_t kLength = 3;
  std::string Value;

  void Read(ID3Stream& stream, ID3Encoding, bool);
  // Raises ID3Error for a code that is not three characters.
  void Write(ID3Stream& stream, ID3Encoding) const;
  static std::uint32_t ByteSize(ID3Encoding, ID3Encoding) { return kLength; }
  bool IsEmpty(ID3Encoding) const { return Value.empty(); }
  void Report(ID3FieldReport& report, ID3FieldNames names) const { report.Text(names[0], Value); }
  bool operator==(const ID3LanguageField&) const = default;
};

// One byte (a rating); 0 when the body ends before it.
struct ID3ByteField {
  static constexpr bool kHoldsText = false;
  std::uint8_t Value = 0;

  void Read(ID3Stream& stream, ID3Encoding, bool);
  void Write(ID3Stream& stream, ID3Encoding) const;
  static std::uint32_t ByteSize(ID3Encoding, ID3Encoding) { return 1; }
  bool IsEmpty(ID3Encoding) const { return Value == 0; }
  void Report(ID3FieldReport& report, ID3FieldNames names) const { report.Number(names[0], Value); }
  bool operator==(const ID3ByteField&) const = default;
};

// The picture type of an attached picture; a byte beyond the known types
// reads as ptOther. The type alone is no content: a picture frame that holds
// nothing else is blank whatever its type.
struct ID3PictureTypeField {
  static constexpr bool kHoldsText = false;
  ID3PictureType Value = ptOther;

  void Read(ID3Stream& stream, ID3Encoding, bool);
  void Write(ID3Stream& stream, ID3Encoding) const;
  static std::uint32_t ByteSize(ID3Encoding, ID3Encoding) { return 1; }
  static bool IsEmpty(ID3Encoding) { return true; }
  void Report(ID3FieldReport& report, ID3FieldNames names) const { report.Number(names[0], Value); }
  bool operator==(const ID3PictureTypeField&) const = default;
};

// `Count` big-endian 16-bit numbers read together: when the body ends
// before all of them none is read, and reading raises ID3Error when some of
// their bytes are there, since writing would turn those bytes into numbers.
template <std::size_t Count>
struct ID3Numbers16 {
  static constexpr bool kHoldsText = false;
  std::array<std::uint16_t, Count> Values{};

  void Read(ID3Stream& stream, ID3Encoding, bool);
  void Write(ID3Stream& stream, ID3Encoding) const;
  std::uint32_t ByteSize(ID3Encoding, ID3Encoding) const { return 2 * Count; }
  bool IsEmpty(ID3Encoding) const {
    return std::ranges::all_of(Values, [](std::uint16_t value) { return value == 0; });
  }
  // One name for each number.
  void Report(ID3FieldReport& report, ID3FieldNames names) const {
    for (std::size_t i = 0; i < Count; ++i) report.Number(names[i], Values[i]);
  }
  bool operator==(const ID3Numbers16&) const = default;
};

// The bytes up to the end of the body.
struct ID3BinaryRest {
  static constexpr bool kHoldsText = false;
  std::vector<std::uint8_t> Value;

  void Read(ID3Stream& stream, ID3Encoding, bool);
  void Write(ID3Stream& stream, ID3Encoding) const;
  std::uint32_t ByteSize(ID3Encoding, ID3Encoding) const {
    return static_cast<std::uint32_t>(Value.size());
  }
  bool IsEmpty(ID3Encoding) const { return Value.empty(); }
  // The size of the bytes.
  void Report(ID3FieldReport& report, ID3FieldNames names) const {
    report.Number(names[0], static_cast<std::int64_t>(Value.size()));
  }
  bool operator==(const ID3BinaryRest&) const = default;
};

// A date of eight digits, "YYYYMMDD". Eight digits that make no date are
// kept as read and written back as they were, and a body without eight
// digits there stays without a date, until a date is set.
struct ID3Date8Field {
  static constexpr bool kHoldsText = false;
  static constexpr std::uint32_t kLength = 8;
  ID3DateTime Date;
  // What is written instead of Date: the digits read when they made no
  // date, empty when the body held none.
  std::optional<std::string> Unread;

  void Read(ID3Stream& stream, ID3Encoding, bool);
  void Write(ID3Stream& stream, ID3Encoding) const;
  std::uint32_t ByteSize(ID3Encoding, ID3Encoding) const {
    return Unread ? static_cast<std::uint32_t>(Unread->size()) : kLength;
  }
  bool IsEmpty(ID3Encoding) const { return Date.IsZero(); }
  // The date as "YYYY-MM-DD", missing while none is set.
  void Report(ID3FieldReport& report, ID3FieldNames names) const;
  bool operator==(const ID3Date8Field&) const = default;
};

}  // namespace tagvale::id3

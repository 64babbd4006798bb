/*
 * Moves the fields of a frame body between the stream and their held values, one Read and Write
 * pair per field kind. ID3FieldFrame calls them in body order, so each Read must leave the stream
 * where the next field starts, and each Write must produce as many bytes as the field's ByteSize
 * gives.
 */
#include "id3/frames/id3_field_kinds.h"

#include <algorithm>
#include <cstdio>

#include "id3/id3_error.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

template <ID3TextEnd End>
void ID3Latin1Text<End>::Read(ID3Stream& stream, ID3Encoding, bool) {
  Value = stream.ReadAnsiZ();
}

template <ID3TextEnd End>
void ID3Latin1Text<End>::Write(ID3Stream& stream, ID3Encoding) const {
  stream.WriteAnsi(Value);
  if (End == ID3TextEnd::Terminated) stream.WriteZeroByte();
}

// The template bodies live in this source file, so a further ID3TextEnd value needs its own line
// here or its users fail to link.
template struct ID3Latin1Text<ID3TextEnd::Terminated>;
template struct ID3Latin1Text<ID3TextEnd::Last>;

void ID3EncodedText::Read(ID3Stream& stream, ID3Encoding, bool followsText) {
  if (followsText) {
    stream.ReadFurtherText(Value);
  } else {
    stream.ReadText(Value);
  }
}

void ID3EncodedText::Write(ID3Stream& stream, ID3Encoding) const {
  stream.WriteText(Value);
  stream.WriteTerminator();
}

void ID3LanguageField::Read(ID3Stream& stream, ID3Encoding, bool) {
  Value = stream.ReadLanguage();
}

void ID3LanguageField::Write(ID3Stream& stream, ID3Encoding) const {
  stream.WriteLanguage(Value);
}

void ID3ByteField::Read(ID3Stream& stream, ID3Encoding, bool) {
  Value = stream.ReadByte();
}

void ID3ByteField::Write(ID3Stream& stream, ID3Encoding) const {
  stream.WriteByte(Value);
}

void ID3PictureTypeField::Read(ID3Stream& stream, ID3Encoding, bool) {
  const std::uint8_t type = stream.ReadByte();
  Value = type < kPictureTypeCount ? static_cast<ID3PictureType>(type) : ptOther;
}

void ID3PictureTypeField::Write(ID3Stream& stream, ID3Encoding) const {
  stream.WriteByte(Value);
}

template <std::size_t Count>
void ID3Numbers16<Count>::Read(ID3Stream& stream, ID3Encoding, bool) {
  // The whole group is checked before the first byte is taken, so Values is never half filled.
  // With Count 2, three bytes left raise the error, while none left keeps Values unchanged.
  if (!stream.CanRead(2 * Count)) {
    if (stream.BytesLeftInFrame() > 0) RaiseID3Error("Fields are cut short");
    return;
  }
  for (std::uint16_t& value : Values) {
    const std::uint8_t high = stream.ReadByte();
    const std::uint8_t low = stream.ReadByte();
    // High byte first: 0x01 then 0x2C gives 300.
    value = static_cast<std::uint16_t>((high << 8) | low);
  }
}

template <std::size_t Count>
void ID3Numbers16<Count>::Write(ID3Stream& stream, ID3Encoding) const {
  for (std::uint16_t value : Values) {
    stream.WriteByte(static_cast<std::uint8_t>(value >> 8));
    stream.WriteByte(static_cast<std::uint8_t>(value));
  }
}

template struct ID3Numbers16<2>;

void ID3BinaryRest::Read(ID3Stream& stream, ID3Encoding, bool) {
  std::int64_t available = stream.ReadingFrame() ? stream.BytesLeftInFrame() : stream.BytesLeft();
  // The size a frame claims may exceed what the stream holds, so it is limited before the buffer
  // is allocated; a negative count becomes 0.
  available = std::clamp<std::int64_t>(available, 0, stream.BytesLeft());
  Value.resize(static_cast<std::size_t>(available));
  if (!Value.empty()) stream.Read(Value.data(), Value.size());
}

void ID3BinaryRest::Write(ID3Stream& stream, ID3Encoding) const {
  if (!Value.empty()) stream.Write(Value.data(), Value.size());
}

void ID3Date8Field::Read(ID3Stream& stream, ID3Encoding, bool) {
  // A zero date alone does not tell bad digits from absent ones, so the start is kept to see
  // whether the position moved.
  const std::int64_t start = stream.Position();
  Date = stream.ReadDate8();
  // Write prefers Unread to Date, so a value left from an earlier read would hide the new date.
  // Code that sets Date must reset Unread too.
  Unread.reset();
  if (!Date.IsZero()) return;
  // Eight digits were consumed when the position moved.
  const bool consumed = stream.Position() != start;
  Unread = consumed ? std::string(stream.Bytes().begin() + start,
                                  stream.Bytes().begin() + start + kLength)
                    : std::string();
}

void ID3Date8Field::Write(ID3Stream& stream, ID3Encoding) const {
  // An empty Unread writes nothing, which matches the 0 that ByteSize gives for it.
  if (Unread) {
    stream.WriteAnsi(*Unread);
  } else {
    stream.WriteDate8(Date);
  }
}

void ID3Date8Field::Report(ID3FieldReport& report, ID3FieldNames names) const {
  if (Date.IsZero()) {
    report.Missing(names[0]);
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", Date.Year, Date.Month, Date.Day);
  report.Text(names[0], text);
}

}  // namespace tagvale::id3

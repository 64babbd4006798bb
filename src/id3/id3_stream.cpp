/*
 * Keeps a tag or frame in a growing memory buffer, with one position shared by reading and
 * writing. Callers load or write bytes, optionally inside a region that bounds reads or verifies
 * the length written, and the number and text methods are built on the same position. Reads past
 * the limit give short counts, zeros or empty values instead of errors. Texts are read in the
 * source encoding and written in the effective one, which is derived from the source and the
 * allowed encodings.
 */
#include "id3/id3_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "id3/id3_assert.h"
#include "id3/id3_error.h"
#include "id3/id3_file.h"
#include "id3/id3_unsynchronisation.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

// The date WriteDate8 writes for "no date" (day zero of the day count that
// starts on 30 December 1899), read back as no date.
constexpr ID3DateTime kZeroDateOnDisk{1899, 12, 30, 0, 0, 0};

}  // namespace

// Room for a usual tag from the start: a stream is written a few bytes at a
// time, and growing its buffer step by step copies it again at each step.
constexpr std::size_t kInitialCapacity = 4096;

ID3Stream::ID3Stream() {
  buffer_.reserve(kInitialCapacity);
}

// --- bytes ---

void ID3Stream::Seek(std::int64_t position) {
  // A position beyond the end is accepted: reads there return nothing, and a write fills the gap
  // with zeros.
  position_ = std::max<std::int64_t>(position, 0);
}

void ID3Stream::Clear() {
  buffer_.clear();
  position_ = 0;
}

std::int64_t ID3Stream::ReadLimit() const {
  std::int64_t limit = Size();
  // A region may claim more bytes than the buffer holds, so the smaller end counts.
  if (readingFrame_) limit = std::min(limit, regionStart_ + regionSize_);
  return limit;
}

std::size_t ID3Stream::Read(void* buffer, std::size_t count) {
  // The position can lie past the limit, which must count as nothing left rather than as a
  // negative length.
  std::int64_t available = std::max<std::int64_t>(ReadLimit() - position_, 0);
  std::size_t n = static_cast<std::size_t>(std::min(available, static_cast<std::int64_t>(count)));
  if (n > 0) std::memcpy(buffer, buffer_.data() + position_, n);
  position_ += static_cast<std::int64_t>(n);
  return n;
}

void ID3Stream::Write(const void* data, std::size_t count) {
  if (count == 0) return;
  std::size_t end = static_cast<std::size_t>(position_) + count;
  // Grows only when the data reaches past the end; writing in the middle overwrites and leaves the
  // bytes behind it alone.
  if (end > buffer_.size()) buffer_.resize(end);
  std::memcpy(buffer_.data() + position_, data, count);
  position_ = static_cast<std::int64_t>(end);
}

std::uint8_t ID3Stream::ReadByte() {
  std::uint8_t value = 0;
  Read(&value, 1);
  return value;
}

void ID3Stream::WriteByte(std::uint8_t value) {
  Write(&value, 1);
}

void ID3Stream::WriteZeros(std::int64_t count) {
  if (count <= 0) return;
  std::size_t end = static_cast<std::size_t>(position_ + count);
  if (end > buffer_.size()) buffer_.resize(end);
  std::fill(buffer_.begin() + position_, buffer_.begin() + static_cast<std::ptrdiff_t>(end), 0);
  position_ = static_cast<std::int64_t>(end);
}

// --- regions ---

void ID3Stream::OpenFrameRead(std::int64_t size) {
  if (readingFrame_) RaiseID3Error("Already reading frame");
  // Read and write regions use the same start and size fields, so a region has to be closed before
  // one of the other sort is opened.
  regionStart_ = position_;
  regionSize_ = size;
  readingFrame_ = true;
}

void ID3Stream::CloseFrameRead() {
  if (!readingFrame_) RaiseID3Error("Not reading frame");
  // Jumps to the end of the region however little was read, so a reader can leave content it does
  // not understand. With a region larger than the buffer this lies past the end.
  position_ = regionStart_ + regionSize_;
  readingFrame_ = false;
}

void ID3Stream::OpenFrameWrite(std::int64_t size) {
  if (writingFrame_) RaiseID3Error("Already writing frame");
  regionStart_ = position_;
  regionSize_ = size;
  writingFrame_ = true;
}

void ID3Stream::CloseFrameWrite() {
  if (!writingFrame_) RaiseID3Error("Not writing frame");
  // Cleared before the check, so that after the error a new region can be opened.
  writingFrame_ = false;
  if (position_ - regionStart_ != regionSize_) {
    RaiseID3Error("Frame size differs from actually amount of data written");
  }
}

bool ID3Stream::CanRead(std::int64_t count) const {
  ID3Assert(!writingFrame_, "Cannot call CanRead while writing");
  // After a jump past the end the remainder may be negative; then even a count of zero is refused.
  std::int64_t left = readingFrame_ ? BytesLeftInFrame() : BytesLeft();
  return left >= 0 && left >= count;
}

// --- numbers ---

std::uint32_t ID3Stream::ReadBE24() {
  // Zeroed because Read may deliver fewer bytes: 01 02 at the end of the data gives 0x010200.
  std::uint8_t b[3] = {};
  Read(b, 3);
  return (std::uint32_t{b[0]} << 16) | (std::uint32_t{b[1]} << 8) | b[2];
}

std::uint32_t ID3Stream::ReadBE32() {
  std::uint8_t b[4] = {};
  Read(b, 4);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         b[3];
}

void ID3Stream::WriteBE24(std::uint32_t value) {
  ID3Assert(value <= 0xFFFFFF, "Cannot write value in v2.2; too big");
  std::uint8_t b[3] = {static_cast<std::uint8_t>(value >> 16),
                       static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  Write(b, 3);
}

void ID3Stream::WriteBE32(std::uint32_t value) {
  std::uint8_t b[4] = {static_cast<std::uint8_t>(value >> 24),
                       static_cast<std::uint8_t>(value >> 16),
                       static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  Write(b, 4);
}

std::uint64_t ID3Stream::ReadSyncSafe(int count) {
  std::uint64_t value = 0;
  // Seven bits per byte, highest first, ignoring the top bit: 7F 7F gives 127 * 128 + 127 = 16383.
  for (int i = 0; i < count; ++i) value = (value << 7) | (ReadByte() & 0x7F);
  return value;
}

void ID3Stream::WriteSyncSafe(std::uint64_t value, int count) {
  // With four bytes 300 becomes 00 00 02 2C, that is 2 * 128 + 44. Bits that do not fit into
  // `count` groups of seven are lost, so callers check the range.
  for (int i = count - 1; i >= 0; --i)
    WriteByte(static_cast<std::uint8_t>((value >> (7 * i)) & 0x7F));
}

std::uint32_t ID3Stream::ReadFrameBE32() {
  if (!readingFrame_) RaiseID3Error("Not reading frame");
  // The value counts only when it is exactly the rest of the frame; otherwise the result is 0 and
  // the position stays.
  if (BytesLeftInFrame() != 4) return 0;
  return ReadBE32();
}

// --- loading and unsynchronisation ---

void ID3Stream::LoadFrom(ID3File& file, std::int64_t count) {
  Clear();
  if (count > 0) {
    buffer_.resize(static_cast<std::size_t>(count));
    file.ReadExact(buffer_.data(), buffer_.size());
  }
}

// `bytes` must not point into this stream's own buffer, which is cleared before they are copied.
void ID3Stream::LoadFromBytes(std::span<const std::uint8_t> bytes, bool resynchronise) {
  Clear();
  if (resynchronise) {
    buffer_.reserve(bytes.size());
    ID3Resynchroniser().Feed(bytes.data(), bytes.size(), buffer_);
  } else {
    buffer_.assign(bytes.begin(), bytes.end());
  }
}

void ID3Stream::LoadFromStream(ID3Stream& source, std::int64_t count, bool resynchronise) {
  // `source` has to be another stream, because this one is emptied before the source is looked at.
  Clear();
  std::int64_t available = std::max<std::int64_t>(source.ReadLimit() - source.position_, 0);
  count = std::min(count, available);
  if (count <= 0) return;
  LoadFromBytes({source.buffer_.data() + source.position_, static_cast<std::size_t>(count)},
                resynchronise);
  // Advances by the bytes taken from the source, not by the possibly smaller number left after
  // resynchronisation.
  source.position_ += count;
}

// Replaces a span of the buffer by its unsynchronised form and leaves the position right behind
// it. A span at 10 whose result has 12 bytes ends at position 22, and whatever followed the span
// moves along.
void ID3Stream::Unsynchronise(std::int64_t from, std::int64_t count) {
  from = std::clamp<std::int64_t>(from, 0, Size());
  count = std::clamp<std::int64_t>(count, 0, Size() - from);
  std::vector<std::uint8_t> result;
  // The extra eighth is just a guess at the growth, 900 bytes for a span of 800; the vector still
  // grows when more is needed.
  result.reserve(static_cast<std::size_t>(count + count / 8));
  // One object is fed all the chunks, since a 0xFF at the end of one chunk has to be judged with
  // the first byte of the next.
  ID3Unsynchroniser unsynchroniser;
  for (std::int64_t done = 0; done < count;) {
    std::int64_t step = std::min<std::int64_t>(count - done, kUnsynchroniseChunkSize);
    unsynchroniser.Feed(buffer_.data() + from + done, static_cast<std::size_t>(step), result);
    done += step;
  }
  auto spanBegin = buffer_.begin() + from;
  buffer_.erase(spanBegin, spanBegin + count);
  buffer_.insert(buffer_.begin() + from, result.begin(), result.end());
  position_ = from + static_cast<std::int64_t>(result.size());
}

// --- encodings ---

void ID3Stream::SetSourceEncoding(ID3Encoding encoding) {
  CheckEncoding(encoding);
  sourceEncoding_ = encoding;
  // This replaces an encoding set by OverrideEffectiveEncoding, so an override has to come after
  // the source and allowed encodings are set.
  RecalculateEffectiveEncoding();
}

void ID3Stream::SetAllowedEncodings(ID3Encodings encodings) {
  allowedEncodings_ = encodings;
  RecalculateEffectiveEncoding();
}

void ID3Stream::SetEncodingPolicy(ID3Version version, EncodingPolicy policy) {
  if (version != ive2_2 && version != ive2_3 && version != ive2_4) {
    RaiseID3Error("Unknown version");
  }
  // Before ID3v2.4 a text is either ISO-8859-1 or UTF-16 with a byte order mark, so the policies
  // for UTF-16BE and UTF-8 fall back to UTF-16 there.
  bool before24 = version != ive2_4;
  ID3Encodings allowed;
  switch (policy) {
    case epAuto:
      allowed = before24 ? ID3Encodings{ienISO_8859_1, ienUTF_16}
                         : ID3Encodings{ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8};
      break;
    case epISO_8859_1:
      allowed = {ienISO_8859_1};
      break;
    case epUTF_16:
      allowed = {ienUTF_16};
      break;
    case epUTF_16BE:
      allowed = before24 ? ID3Encodings{ienUTF_16} : ID3Encodings{ienUTF_16BE};
      break;
    case epUTF_8:
      allowed = before24 ? ID3Encodings{ienUTF_16} : ID3Encodings{ienUTF_8};
      break;
    default:
      RaiseID3Error("Unknown encoding");
  }
  SetAllowedEncodings(allowed);
}

// Does not ask whether the encoding is allowed, and holds until the next recalculation.
void ID3Stream::OverrideEffectiveEncoding(ID3Encoding encoding) {
  CheckEncoding(encoding);
  effectiveEncoding_ = encoding;
}

void ID3Stream::CopyEncodingsFrom(const ID3Stream& other) {
  // All three are copied as they are, without recalculating, so an override in `other` carries
  // over.
  sourceEncoding_ = other.sourceEncoding_;
  effectiveEncoding_ = other.effectiveEncoding_;
  allowedEncodings_ = other.allowedEncodings_;
}

void ID3Stream::RecalculateEffectiveEncoding() {
  ID3Assert(!allowedEncodings_.Empty(), "FAllowedEncodings is empty");
  if (allowedEncodings_.Contains(sourceEncoding_)) {
    effectiveEncoding_ = sourceEncoding_;
    return;
  }
  // The Unicode encodings come first because they can hold any text; ISO-8859-1 is the last
  // resort. A UTF-8 source with ISO-8859-1 and UTF-16 allowed is thus written as UTF-16.
  for (ID3Encoding candidate : {ienUTF_16, ienUTF_16BE, ienUTF_8, ienISO_8859_1}) {
    if (allowedEncodings_.Contains(candidate)) {
      effectiveEncoding_ = candidate;
      return;
    }
  }
  RaiseID3Error("Could not find allowable encoding");
}

// --- texts ---

std::u16string ID3Stream::ReadUnits(bool bigEndian) {
  std::u16string text;
  std::int64_t limit = ReadLimit();
  // Stops after a zero unit, which is consumed but not returned, or when fewer than two bytes are
  // left; a single odd byte stays unread.
  while (limit - position_ >= 2) {
    std::uint8_t first = buffer_[static_cast<std::size_t>(position_)];
    std::uint8_t second = buffer_[static_cast<std::size_t>(position_ + 1)];
    position_ += 2;
    char16_t unit = bigEndian ? static_cast<char16_t>((first << 8) | second)
                              : static_cast<char16_t>((second << 8) | first);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

// Reads one string up to its terminator or the read limit and returns the bytes consumed,
// including mark and terminator. In UTF-16, FF FE 41 00 00 00 gives "A" and the result 6.
std::int64_t ID3Stream::ReadTextIn(ID3TextString& text, bool further) {
  std::int64_t start = position_;
  std::int64_t limit = ReadLimit();
  switch (sourceEncoding_) {
    case ienISO_8859_1:
    case ienUTF_8: {
      std::int64_t end = position_;
      while (end < limit && buffer_[static_cast<std::size_t>(end)] != 0) ++end;
      std::string_view bytes(reinterpret_cast<const char*>(buffer_.data()) + position_,
                             static_cast<std::size_t>(std::max<std::int64_t>(end - position_, 0)));
      if (sourceEncoding_ == ienISO_8859_1) {
        text = ID3TextString(Latin1ToUtf8(bytes));
      } else if (IsAscii(bytes)) {
        text = ID3TextString(std::string(bytes));
      } else {
        // Through UTF-16, so that malformed UTF-8 reads as U+FFFD.
        text = ID3TextString(Utf8ToUtf16(bytes));
      }
      // The terminator is skipped only if there is one; a last string may simply end with the
      // frame.
      position_ = end < limit ? end + 1 : std::max(end, position_);
      break;
    }
    case ienUTF_16: {
      text = ID3TextString(std::u16string());
      // Too short for a mark: nothing is consumed and the result is 0.
      if (limit - position_ < 2) break;
      std::uint8_t first = buffer_[static_cast<std::size_t>(position_)];
      std::uint8_t second = buffer_[static_cast<std::size_t>(position_ + 1)];
      bool bigEndian;
      if (first == 0xFF && second == 0xFE) {
        bigEndian = false;
      } else if (first == 0xFE && second == 0xFF) {
        bigEndian = true;
      } else if (further) {
        // A string after the first without its own mark (written so by some
        // taggers): the byte order of the string before.
        text = ID3TextString(ReadUnits(lastUtf16BigEndian_));
        break;
      } else {
        position_ += 2;  // no byte order mark: the text is empty
        break;
      }
      position_ += 2;
      // Remembered for later strings of the same list that ReadFurtherText reads without a mark.
      lastUtf16BigEndian_ = bigEndian;
      text = ID3TextString(ReadUnits(bigEndian));
      break;
    }
    case ienUTF_16BE:
      text = ID3TextString(ReadUnits(true));
      break;
  }
  return position_ - start;
}

std::int64_t ID3Stream::ReadText(ID3TextString& text) {
  return ReadTextIn(text, false);
}

std::int64_t ID3Stream::ReadFurtherText(ID3TextString& text) {
  return ReadTextIn(text, true);
}

std::string ID3Stream::ReadAnsiZ() {
  std::int64_t limit = ReadLimit();
  std::int64_t end = position_;
  while (end < limit && buffer_[static_cast<std::size_t>(end)] != 0) ++end;
  // An empty string still uses up its terminator, so that the next field starts at the right byte.
  if (end <= position_) {
    if (end < limit) position_ = end + 1;
    return {};
  }
  std::string text =
      Latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(buffer_.data()) + position_,
                                    static_cast<std::size_t>(end - position_)));
  position_ = end < limit ? end + 1 : end;
  return text;
}

std::string ID3Stream::ReadLanguage() {
  // With fewer than three bytes left nothing is consumed.
  if (!CanRead(3)) return {};
  char bytes[3];
  if (Read(bytes, 3) != 3) return {};
  return Latin1ToUtf8(std::string_view(bytes, 3));
}

ID3DateTime ID3Stream::ReadDate8() {
  std::int64_t limit = ReadLimit();
  if (limit - position_ < 8) return {};
  int digits[8];
  // The digits are checked before the position moves, so a field that is no date leaves the stream
  // where it was. "20240315" gives year 2024, month 3 and day 15.
  for (int i = 0; i < 8; ++i) {
    std::uint8_t c = buffer_[static_cast<std::size_t>(position_ + i)];
    if (c < '0' || c > '9') return {};
    digits[i] = c - '0';
  }
  position_ += 8;
  int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  int month = digits[4] * 10 + digits[5];
  int day = digits[6] * 10 + digits[7];
  ID3DateTime date = EncodeDate(year, month, day);
  return date == kZeroDateOnDisk ? ID3DateTime{} : date;
}

// Writes no terminator; a caller that needs one adds it with WriteTerminator, which uses the same
// effective encoding.
void ID3Stream::WriteText(const ID3TextString& text) {
  std::string bytes = EncodeText(text, effectiveEncoding_);
  Write(bytes.data(), bytes.size());
}

void ID3Stream::WriteTerminator() {
  WriteZeros(TerminatorSize(effectiveEncoding_));
}

void ID3Stream::WriteAnsi(std::string_view text) {
  std::string bytes = AnsiToLatin1Bytes(text);
  Write(bytes.data(), bytes.size());
}

void ID3Stream::WriteLanguage(std::string_view language) {
  std::string bytes = AnsiToLatin1Bytes(language);
  // Measured after the conversion to Latin-1 and before writing, so a wrong length leaves the
  // stream unchanged.
  if (bytes.size() != 3) RaiseID3Error("Language is not of length 3");
  Write(bytes.data(), bytes.size());
}

void ID3Stream::WriteDate8(const ID3DateTime& date) {
  ID3DateTime written = date.IsZero() ? kZeroDateOnDisk : date;
  char text[16];
  // The remainders hold the fields to four, two and two digits, making the eight characters
  // written below; a year 12024 would come out as "2024".
  std::snprintf(text, sizeof text, "%.4d%.2d%.2d", written.Year % 10000, written.Month % 100,
                written.Day % 100);
  Write(text, 8);
}

}  // namespace tagvale::id3

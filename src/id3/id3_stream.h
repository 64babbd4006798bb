// The tag stream: a growable in-memory byte stream
// holding a tag while it is read or written, with
// - bounded regions for reading or writing one header or frame,
// - the big-endian and sync-safe numbers of the ID3v2 standards,
// - loading from a file with or without removing unsynchronisation, and
//   applying unsynchronisation to a span,
// - the text encodings of the frame being read or written (source, effective,
//   allowed) and the reading and writing of texts in the four encodings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "id3/id3_types.h"
#include "id3/text/id3_date_time.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

class ID3File;

class ID3Stream {
 public:
  ID3Stream();

  // --- bytes ---
  std::int64_t Size() const { return static_cast<std::int64_t>(buffer_.size()); }
  std::int64_t Position() const { return position_; }
  // Any position from 0 on; beyond the end reading gives nothing and writing
  // fills the gap with zeros.
  void Seek(std::int64_t position);
  const std::vector<std::uint8_t>& Bytes() const { return buffer_; }
  // Empties the stream (regions and encodings stay as they are).
  void Clear();
  // Up to `count` bytes, within the open read region and the stream; the
  // number of bytes read.
  std::size_t Read(void* buffer, std::size_t count);
  void Write(const void* data, std::size_t count);
  // One byte; 0 when none is left (callers check CanRead first).
  std::uint8_t ReadByte();
  void WriteByte(std::uint8_t value);
  void WriteZeros(std::int64_t count);

  // --- regions ---
  void OpenFrameRead(std::int64_t size);
  void CloseFrameRead();
  void OpenFrameWrite(std::int64_t size);
  void CloseFrameWrite();
  bool ReadingFrame() const { return readingFrame_; }
  bool WritingFrame() const { return writingFrame_; }
  std::int64_t BytesLeftInFrame() const { return regionStart_ + regionSize_ - position_; }
  std::int64_t BytesLeft() const { return Size() - position_; }
  // Whether `count` bytes are left in the open read region, else in the stream.
  bool CanRead(std::int64_t count) const;

  // --- numbers ---
  std::uint32_t ReadBE24();
  std::uint32_t ReadBE32();
  void WriteBE24(std::uint32_t value);
  void WriteBE32(std::uint32_t value);
  // `count` bytes, 7 bits each, big-endian; the top bits are ignored on reading
  // and written as 0.
  std::uint64_t ReadSyncSafe(int count);
  void WriteSyncSafe(std::uint64_t value, int count);
  // A 32-bit big-endian value when exactly 4 bytes are left in the read
  // region; otherwise 0 and nothing is read.
  std::uint32_t ReadFrameBE32();

  // --- loading and unsynchronisation ---
  // Empties the stream and reads exactly `count` bytes of the file into it
  // (a short read is the file layer's error); position 0.
  void LoadFrom(ID3File& file, std::int64_t count);
  // Empties the stream and copies `bytes` into it, removing
  // unsynchronisation when asked; position 0.
  void LoadFromBytes(std::span<const std::uint8_t> bytes, bool resynchronise);
  // Empties the stream and copies `count` bytes of `source` from its position
  // (which advances), removing unsynchronisation when asked; position 0.
  void LoadFromStream(ID3Stream& source, std::int64_t count, bool resynchronise);
  // Applies unsynchronisation to the span of `count` bytes at `from`; the span
  // grows in place and the position ends after it.
  void Unsynchronise(std::int64_t from, std::int64_t count);

  // --- encodings ---
  ID3Encoding SourceEncoding() const { return sourceEncoding_; }
  void SetSourceEncoding(ID3Encoding encoding);
  ID3Encoding EffectiveEncoding() const { return effectiveEncoding_; }
  ID3Encodings AllowedEncodings() const { return allowedEncodings_; }
  void SetAllowedEncodings(ID3Encodings encodings);
  // The allowed encodings for a tag version and a policy.
  void SetEncodingPolicy(ID3Version version, EncodingPolicy policy);
  // Writes in `encoding` until the source encoding or the policy is set again
  // (text that does not fit ISO-8859-1).
  void OverrideEffectiveEncoding(ID3Encoding encoding);
  void CopyEncodingsFrom(const ID3Stream& other);

  // --- texts; "the end" is the end of the open read region ---
  // One string in the source encoding up to its terminator or the end; the
  // bytes consumed. ISO-8859-1 and ASCII are held as 8-bit text, the rest as
  // wide text.
  std::int64_t ReadText(ID3TextString& text);
  // The same for a string that follows another in one frame: a UTF-16 string
  // without byte order mark is read in the byte order of the string before.
  std::int64_t ReadFurtherText(ID3TextString& text);
  std::string ReadAnsiZ();
  std::string ReadLanguage();
  ID3DateTime ReadDate8();

  // The text in the effective encoding, without terminator.
  void WriteText(const ID3TextString& text);
  void WriteTerminator();
  void WriteAnsi(std::string_view text);
  void WriteZeroByte() { WriteByte(0); }
  void WriteLanguage(std::string_view language);
  void WriteDate8(const ID3DateTime& date);

 private:
  std::int64_t ReadLimit() const;
  void RecalculateEffectiveEncoding();
  std::int64_t ReadTextIn(ID3TextString& text, bool further);
  std::u16string ReadUnits(bool bigEndian);

  std::vector<std::uint8_t> buffer_;
  std::int64_t position_ = 0;
  bool readingFrame_ = false;
  bool writingFrame_ = false;
  ID3Encoding sourceEncoding_ = ienISO_8859_1;
  ID3Encoding effectiveEncoding_ = ienISO_8859_1;
  ID3Encodings allowedEncodings_{ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8};
  std::int64_t regionStart_ = 0;
  std::int64_t regionSize_ = 0;
  bool lastUtf16BigEndian_ = false;
};

}  // namespace tagvale::id3

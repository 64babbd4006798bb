/*
 * Turns undo journal records into bytes and back. After a signature the journal is a run of
 * records, each a kind byte, a four-byte payload length, the payload and a CRC over all of these,
 * with integers stored lowest byte first. The Append functions for records share AppendRecord for
 * this frame, and ParseUndoJournal checks it before ApplyRecord reads the payload through
 * FieldReader. Parsing keeps what it read up to the first incomplete or invalid record, so a tail
 * cut off in writing does not cost the entries before it.
 */
#include "run/undo_journal_format.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "id3/id3_crc32.h"

namespace tagvale {

namespace {

constexpr std::string_view kSignature = "TagvaleUndo1\n";

enum class RecordKind : std::uint8_t {
  Entry = 'E',
  Superseded = 'S',
  Limit = 'L',
  Undone = 'U',
};

// One kind byte and four length bytes. A record without payload, such as Undone, takes 5 + 0 + 4 =
// 9 bytes.
constexpr std::size_t kRecordHeaderSize = 5;
constexpr std::size_t kCrcSize = 4;

template <class Integer>
void AppendInteger(JournalBytes& out, Integer value) {
  // The lowest byte goes first whatever the machine's order: a 32-bit 258 becomes 02 01 00 00.
  // Going through the unsigned type keeps the bit pattern of negative values.
  auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
  for (std::size_t i = 0; i < sizeof(Integer); ++i, bits >>= 8) {
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  }
}

void AppendBytes(JournalBytes& out, std::span<const std::uint8_t> bytes) {
  AppendInteger(out, static_cast<std::uint32_t>(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The length of `bytes` up to the last byte that is not zero. Most of a tag
// area is padding: it is passed over eight bytes at a time.
std::size_t LengthBeforeTrailingZeros(std::span<const std::uint8_t> bytes) {
  std::size_t length = bytes.size();
  // For 20 bytes whose last non-zero one is at index 9, the first word (12 to 19) is skipped, the
  // next (4 to 11) ends the loop, and the byte loop goes from 12 down to 10.
  for (; length >= 8; length -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + length - 8, sizeof word);
    if (word != 0) break;
  }
  while (length > 0 && bytes[length - 1] == 0) --length;
  return length;
}

// The area's length, then its bytes up to the last one that is not zero.
void AppendArea(JournalBytes& out, std::span<const std::uint8_t> area) {
  // An area of 4096 bytes with 10 before its trailing zeros takes 4 + 4 + 10 = 18 bytes.
  AppendInteger(out, static_cast<std::uint32_t>(area.size()));
  AppendBytes(out, area.first(LengthBeforeTrailingZeros(area)));
}

void AppendText(JournalBytes& out, std::string_view text) {
  AppendBytes(out, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
  id3::ID3Crc32 crc;
  crc.Update(bytes.data(), bytes.size());
  return crc.Value();
}

// Appends a record whose payload `writePayload` appends.
template <class PayloadWriter>
void AppendRecord(JournalBytes& out, RecordKind kind, PayloadWriter writePayload) {
  // An offset rather than a pointer, since appending may reallocate the buffer.
  const std::size_t start = out.size();
  out.push_back(static_cast<std::uint8_t>(kind));
  AppendInteger(out, std::uint32_t{0});  // the length, filled in below
  writePayload();
  const auto length = static_cast<std::uint32_t>(out.size() - start - kRecordHeaderSize);
  for (std::size_t i = 0; i < 4; ++i) out[start + 1 + i] = (length >> (8 * i)) & 0xFF;
  // The CRC covers kind, length and payload, so the length must be filled in before it is taken.
  AppendInteger(out, Crc(std::span(out).subspan(start)));
}

// Reads the fields of one payload; every read past its end fails.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  template <class Integer>
  std::optional<Integer> ReadInteger() {
    // position_ never passes the end, so the subtraction cannot wrap.
    if (bytes_.size() - position_ < sizeof(Integer)) return std::nullopt;
    std::make_unsigned_t<Integer> bits = 0;
    for (std::size_t i = 0; i < sizeof(Integer); ++i) {
      // Widened before the shift, as a byte promoted to a 32-bit int could not be shifted by 32 or
      // more.
      bits |= static_cast<std::make_unsigned_t<Integer>>(bytes_[position_ + i]) << (8 * i);
    }
    position_ += sizeof(Integer);
    return static_cast<Integer>(bits);
  }
  std::optional<std::span<const std::uint8_t>> ReadBytes() {
    const std::optional<std::uint32_t> length = ReadInteger<std::uint32_t>();
    if (!length || bytes_.size() - position_ < *length) return std::nullopt;
    const auto bytes = bytes_.subspan(position_, *length);
    position_ += *length;
    return bytes;
  }
  std::optional<JournalArea> ReadArea() {
    const std::optional<std::uint32_t> size = ReadInteger<std::uint32_t>();
    const auto stored = ReadBytes();
    // Bytes relies on this check: with more stored than the full size, its resize would cut bytes
    // off.
    if (!size || !stored || stored->size() > *size) return std::nullopt;
    return JournalArea{*stored, *size};
  }
  std::optional<std::string> ReadText() {
    const auto bytes = ReadBytes();
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }
  bool AtEnd() const { return position_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

std::optional<UndoEntry> ReadEntry(FieldReader& fields) {
  // Fields are read in the order AppendEntryRecord writes them. A failed read leaves a null that
  // the one check below catches, and leftover bytes fail too.
  const auto path = fields.ReadText();
  const auto size = fields.ReadInteger<std::int64_t>();
  const auto time = fields.ReadInteger<std::int64_t>();
  const auto oldArea = fields.ReadArea();
  const auto newArea = fields.ReadArea();
  if (!path || !size || !time || !oldArea || !newArea || !fields.AtEnd()) return std::nullopt;
  return UndoEntry{*path, *size, *time, *oldArea, *newArea};
}

// Applies one record to `contents`; false when its payload is malformed.
bool ApplyRecord(RecordKind kind, FieldReader& fields, UndoJournalContents& contents,
                 std::vector<bool>& superseded) {
  switch (kind) {
    case RecordKind::Entry: {
      std::optional<UndoEntry> entry = ReadEntry(fields);
      if (!entry) return false;
      contents.entries.push_back(std::move(*entry));
      superseded.push_back(false);
      return true;
    }
    case RecordKind::Superseded: {
      const auto index = fields.ReadInteger<std::uint32_t>();
      // Only an entry read earlier can be superseded; with two entries so far, index 2 fails.
      if (!index || *index >= superseded.size() || !fields.AtEnd()) return false;
      superseded[*index] = true;
      return true;
    }
    case RecordKind::Limit: {
      const auto path = fields.ReadText();
      if (!path || !fields.AtEnd()) return false;
      contents.limitReachedAt = *path;
      return true;
    }
    case RecordKind::Undone:
      contents.undone = true;
      return fields.AtEnd();
  }
  return false;
}

}  // namespace

std::vector<std::uint8_t> JournalArea::Bytes() const {
  std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
  // Puts back the zeros AppendArea left out.
  bytes.resize(size, 0);
  return bytes;
}

bool JournalArea::operator==(std::span<const std::uint8_t> bytes) const {
  // Sizes are compared first, so that taking the first stored.size() bytes stays in range.
  return bytes.size() == size && std::ranges::equal(stored, bytes.first(stored.size())) &&
         std::ranges::all_of(bytes.subspan(stored.size()),
                             [](std::uint8_t byte) { return byte == 0; });
}

void AppendSignature(JournalBytes& out) {
  out.insert(out.end(), kSignature.begin(), kSignature.end());
}

void AppendEntryRecord(JournalBytes& out, const id3::TagAreaChange& change) {
  AppendRecord(out, RecordKind::Entry, [&] {
    AppendText(out, change.path);
    AppendInteger(out, change.fileSize);
    AppendInteger(out, UnixNanoseconds(change.modificationTime));
    AppendArea(out, change.oldArea);
    AppendArea(out, change.newArea);
  });
}

void AppendSupersededRecord(JournalBytes& out, std::uint32_t entryIndex) {
  AppendRecord(out, RecordKind::Superseded, [&] { AppendInteger(out, entryIndex); });
}

void AppendLimitRecord(JournalBytes& out, std::string_view path) {
  AppendRecord(out, RecordKind::Limit, [&] { AppendText(out, path); });
}

void AppendUndoneRecord(JournalBytes& out) {
  AppendRecord(out, RecordKind::Undone, [] {});
}

UndoJournalContents ParseUndoJournal(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSignature.size() ||
      std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
    throw std::runtime_error("not an undo journal of Tagvale");
  }
  UndoJournalContents contents;
  std::vector<bool> superseded;
  std::size_t position = kSignature.size();
  // Fewer than 9 bytes left cannot hold a record.
  while (bytes.size() - position >= kRecordHeaderSize + kCrcSize) {
    FieldReader header(bytes.subspan(position, kRecordHeaderSize));
    const auto kind = static_cast<RecordKind>(*header.ReadInteger<std::uint8_t>());
    const std::uint32_t length = *header.ReadInteger<std::uint32_t>();
    // Widened before the addition, so that a length near the 32-bit limit does not wrap where
    // size_t has 64 bits.
    const std::size_t recordSize = kRecordHeaderSize + std::size_t{length};
    if (bytes.size() - position - kCrcSize < recordSize) break;
    const auto record = bytes.subspan(position, recordSize);
    FieldReader crc(bytes.subspan(position + recordSize, kCrcSize));
    if (*crc.ReadInteger<std::uint32_t>() != Crc(record)) break;
    FieldReader fields(record.subspan(kRecordHeaderSize));
    if (!ApplyRecord(kind, fields, contents, superseded)) break;
    position += recordSize + kCrcSize;
  }
  std::vector<UndoEntry> kept;
  for (std::size_t i = 0; i < contents.entries.size(); ++i) {
    // Filtered only now, because superseded records name entries by their place among all of them:
    // entries 0, 1 and 2 with 0 superseded leave 1 and 2.
    if (!superseded[i]) kept.push_back(std::move(contents.entries[i]));
  }
  contents.entries = std::move(kept);
  return contents;
}

std::int64_t UnixNanoseconds(std::filesystem::file_time_type time) {
  // The epoch of file_clock depends on the library, so the time is stored against the system
  // clock's Unix epoch.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::file_clock::to_sys(time).time_since_epoch())
      .count();
}

std::filesystem::file_time_type FileTimeOfUnixNanoseconds(std::int64_t nanoseconds) {
  return std::chrono::file_clock::from_sys(
      std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::nanoseconds(nanoseconds)));
}

}  // namespace tagvale

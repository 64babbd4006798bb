// The undo journal's file: a signature, then records, each made of its kind
// (1 byte), the length of its payload (4 bytes), the payload, and the CRC-32
// of the three (4 bytes); integers little-endian. A record cut short or
// failing its CRC ends the journal: it was being written when the process or
// the machine stopped, so the write it was to cover never began.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "id3/id3_tag_write_observer.h"

namespace tagvale {

inline constexpr char kUndoJournalFileName[] = "Tagvale.undo";

// A tag area as the journal keeps it: the zeros that end it (the padding)
// are counted, not stored, so an entry takes about what the frames take.
struct JournalArea {
  std::span<const std::uint8_t> stored;  // into the journal's bytes
  std::size_t size = 0;

  std::uint8_t operator[](std::size_t index) const {
    return index < stored.size() ? stored[index] : 0;
  }
  std::vector<std::uint8_t> Bytes() const;
  bool operator==(std::span<const std::uint8_t> bytes) const;
};

// One file's tag before and after a save of the run.
struct UndoEntry {
  std::string path;  // as the system names the file (bytes)
  std::int64_t fileSize = 0;
  std::int64_t modificationTime = 0;  // nanoseconds since 1970-01-01 UTC
  JournalArea oldArea;
  JournalArea newArea;
};

struct UndoJournalContents {
  // In the order they were written; entries a later one replaced are left out.
  std::vector<UndoEntry> entries;
  // The file from which on the run went without undo (its journal was full);
  // empty when it did not.
  std::string limitReachedAt;
  bool undone = false;
};

using JournalBytes = std::vector<std::uint8_t>;

void AppendSignature(JournalBytes& out);
void AppendEntryRecord(JournalBytes& out, const id3::TagAreaChange& change);
// The entry of number `entryIndex` (counted from 0 in the order written) was
// never written: the save found the file changed and a new entry took its place.
void AppendSupersededRecord(JournalBytes& out, std::uint32_t entryIndex);
void AppendLimitRecord(JournalBytes& out, std::string_view path);
void AppendUndoneRecord(JournalBytes& out);

// Reads a journal; the entries point into `bytes`, which must outlive them.
// std::runtime_error when the bytes do not start with the signature.
UndoJournalContents ParseUndoJournal(std::span<const std::uint8_t> bytes);

std::int64_t UnixNanoseconds(std::filesystem::file_time_type time);
std::filesystem::file_time_type FileTimeOfUnixNanoseconds(std::int64_t nanoseconds);

}  // namespace tagvale

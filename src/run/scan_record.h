// One MP3 file found by a run's scan, as the work list keeps it: a few
// numbers. The texts many records share (collection name, folder) are kept
// once per folder and the name's bytes in one store, both by the work list,
// so that memory follows the number of files lightly.
#pragma once

#include <cstdint>

namespace tagvale {

struct ScanRecord {
  std::uint32_t folder;      // the listed collection folder: WorkList::AddFolder
  std::uint32_t nameOffset;  // where the name's bytes lie in the work list's store
  std::uint32_t nameSize;
  std::int32_t trackNumber;    // 0 until numbered
  std::uint32_t lastWriteDay;  // the date of the last write at the scan, in the work
                               // list's table of dates; sorting only
  std::uint32_t scanIndex;     // the order the scan found it: its identity in the work list

  int TrackNumber() const { return trackNumber; }
};
// A run over a large library keeps one per file for its whole length.
static_assert(sizeof(ScanRecord) <= 24);

}  // namespace tagvale

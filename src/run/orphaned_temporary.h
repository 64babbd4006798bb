// Housekeeping of the new files a grown tag is written into: a run killed
// before it put them in place leaves them beside the files they were for,
// each as large as its MP3 file.
#pragma once

#include <cstdint>
#include <string_view>

namespace tagvale {

// Whether `name` is one of the program's own new files (".tagvale-", 16 hex
// digits, ".tmp").
bool IsOwnTemporaryName(std::string_view name);

// Removes the entry `name` of the open folder `folderHandle` when it is
// proven orphaned: one of the program's own new files, a regular file, not
// locked (its maker holds a lock on it until it puts it in place), and last changed
// before `beforeNs` (the start of a run that holds the data folder's lock,
// so the run that made it has ended). Anything else is left alone. Returns
// whether it was removed.
bool RemoveIfOrphanedTemporary(int folderHandle, const char* name, std::int64_t beforeNs);

}  // namespace tagvale

// Whole-file operations on the tag area at the start of an MP3 file: its
// size, the padding of a rewritten tag, growing it safely, and probing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "id3/id3_file.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3ReplacementGroup;

// Size of the tag area that starts the file (header included, footer not
// counted): the sync-safe size of an "ID3" header plus 10, else 0. Reads the
// first 10 bytes.
std::uint32_t ExistingTagSize(ID3File& file);

// The first `size` bytes of `file`: the tag area ExistingTagSize measured.
std::vector<std::uint8_t> ReadTagArea(ID3File& file, std::uint32_t size);

// Padding for a tag of `newSize` bytes replacing an area of `oldSize` bytes
// it does not fit in: the grown area ends on a 2048-byte boundary and holds
// at least 2048 bytes of padding.
std::uint32_t PaddingFor(std::uint32_t oldSize, std::uint32_t newSize);

// Replaces the tag area of `file` (its first `oldSize` bytes; the file is
// open for reading and writing, so its exclusive lock is held throughout)
// with `tagArea`, keeping every byte after the old area. When the new area
// has the old size it is written in place through `file`, which is then
// closed, and not written at all when the file holds it already (the file
// and its modification time stay as they are). Otherwise a new file is made
// beside the old one under a unique name, filled with the new area and the
// rest of the old file (ID3FileReplacement), flushed, given the old file's
// permission bits and renamed over it; until that rename the old file is
// untouched, and on any failure the new file is removed. With a `group`, the
// grown file is handed to it (with `file`) to be flushed and renamed when
// the group completes. A file another program has open is not written
// (ID3File::ClaimForSave): ID3SaveRefused, the file as it was.
void ChangeTagSize(ID3File& file, std::uint32_t oldSize, std::span<const std::uint8_t> tagArea,
                   ID3ReplacementGroup* group = nullptr);

// Reads only the first 10 bytes: whether an ID3v2 tag starts the file and,
// when one does, its version. `version` is left alone when there is none.
void ProbeTagVersion(const std::string& fileName, bool& hasTag, ID3Version& version);

}  // namespace tagvale::id3

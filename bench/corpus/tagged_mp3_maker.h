// Makes and reads simple ID3v2 tags of text frames, independently of the tag
// engine, for generated test, demo and benchmark files and for printing them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tagvale::corpus {

// A text frame: four-character identifier (ID3v2.3/2.4 names; the ID3v2.2
// name is derived) and its UTF-8 text.
using TextFrame = std::pair<std::string, std::string>;

struct ReadTag {
  int majorVersion = 0;                  // 2, 3 or 4; 0 when the file has no ID3v2 tag
  std::uint32_t size = 0;                // the tag area, header included
  std::vector<TextFrame> frames;         // text frames as read (identifiers as stored)
  std::vector<std::string> otherFrames;  // identifiers of the frames that are not text
};

// An ID3v2 tag of `majorVersion` (2, 3 or 4) holding `frames`, followed by
// `padding` zero bytes. Texts that fit ISO-8859-1 are stored so, others as
// UTF-16 with byte order mark.
std::vector<std::uint8_t> MakeTag(int majorVersion, const std::vector<TextFrame>& frames,
                                  std::size_t padding = 0);

// Writes `tag` followed by about `audioBytes` of MPEG audio to `path`.
void WriteMp3File(const std::filesystem::path& path, const std::vector<std::uint8_t>& tag,
                  std::size_t audioBytes);

// Reads the ID3v2 tag at the start of `path` (no unsynchronisation, no
// extended header, no compressed frames: what MakeTag and ordinary taggers write).
ReadTag ReadTagOf(const std::filesystem::path& path);

}  // namespace tagvale::corpus

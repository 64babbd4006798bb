// The corpus tool: generates MP3 files with tags of each ID3v2 version (or
// none) for the demo and the benchmarks, and prints files' tags.
//   tagvale_corpus_tool make DIR COUNT [--size BYTES] [--padding BYTES] [--first N]
//   tagvale_corpus_tool show FILE...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tagged_mp3_maker.h"

namespace {

namespace fs = std::filesystem;
using tagvale::corpus::TextFrame;

constexpr const char* kShows[] = {"Morning Show", "Tech Talk", "Jazz Hour", "Café Stories"};

int Usage() {
  std::fputs(
      "usage: tagvale_corpus_tool make DIR COUNT [--size BYTES] [--padding BYTES] [--first N]\n"
      "       tagvale_corpus_tool show FILE...\n",
      stderr);
  return 2;
}

// File i of a generated folder: podcast-like names, and a tag of ID3v2.2,
// 2.3, 2.4 or none in turn.
void MakeFile(const fs::path& dir, int i, std::size_t audioBytes, std::size_t padding) {
  // The show and the tag version below both follow i % 4, so "Café Stories" falls to the files
  // without a tag, and its accent turns up in file names but in no TALB frame. i must not be
  // negative, since the remainder is the index.
  const std::string show = kShows[i % 4];
  char name[160];
  switch (i % 3) {
    case 0:
      // The day stays within 1 to 28, so it is valid in every month: i = 30 gives "2024-02-03
      // {Jazz Hour} Episode 31.mp3". Each of the three patterns carries i + 1, which keeps the
      // names in a folder apart.
      std::snprintf(name, sizeof name, "2024-%02d-%02d {%s} Episode %d.mp3", i / 28 % 12 + 1,
                    i % 28 + 1, show.c_str(), i + 1);
      break;
    case 1:
      std::snprintf(name, sizeof name, "%03d - Interview with Guest %d.mp3", i + 1, i / 3 + 1);
      break;
    default:
      std::snprintf(name, sizeof name, "%s - News %d.MP3", show.c_str(), i + 1);
  }
  // Remainders 0, 1 and 2 give versions 2, 3 and 4; remainder 3 gives 0, which leaves the tag
  // empty so that the file is audio alone.
  const int version = i % 4 == 3 ? 0 : i % 4 + 2;
  std::vector<std::uint8_t> tag;
  if (version != 0) {
    const std::vector<TextFrame> frames{{"TIT2", "Episode " + std::to_string(i + 1)},
                                        {"TPE1", "Host " + std::to_string(i % 5)},
                                        {"TALB", show},
                                        {"TRCK", std::to_string(i % 30 + 1)}};
    tag = tagvale::corpus::MakeTag(version, frames, padding);
  }
  tagvale::corpus::WriteMp3File(dir / name, tag, audioBytes);
}

int Make(int argc, char* argv[]) {
  if (argc < 4) return Usage();
  const fs::path dir = argv[2];
  const int count = std::atoi(argv[3]);
  std::size_t audioBytes = 64 * 1024, padding = 0;
  int first = 0;
  // Options come as pairs of name and value, hence the step of two; a repeated option keeps its
  // last value.
  for (int a = 4; a + 1 < argc; a += 2) {
    const std::string option = argv[a];
    const unsigned long value = std::strtoul(argv[a + 1], nullptr, 10);
    if (option == "--size") {
      audioBytes = value;
    } else if (option == "--padding") {
      padding = value;
    } else if (option == "--first") {
      first = static_cast<int>(value);
    } else {
      return Usage();
    }
  }
  fs::create_directories(dir);
  // Starting at --first lets a later call extend a folder: COUNT 10 with --first 10 makes files 10
  // to 19 and leaves 0 to 9 alone.
  for (int i = first; i < first + count; ++i) MakeFile(dir, i, audioBytes, padding);
  return 0;
}

int Show(int argc, char* argv[]) {
  for (int a = 2; a < argc; ++a) {
    const tagvale::corpus::ReadTag tag = tagvale::corpus::ReadTagOf(argv[a]);
    const std::string name = fs::path(argv[a]).filename().string();
    // ReadTagOf also returns version 0 for a file it cannot open or that is shorter than a tag
    // header, so those print this line too.
    if (tag.majorVersion == 0) {
      std::printf("%s: no ID3v2 tag\n", name.c_str());
      continue;
    }
    std::printf("%s: ID3v2.%d, %u bytes\n", name.c_str(), tag.majorVersion, tag.size);
    for (const auto& [id, text] : tag.frames) std::printf("  %s: %s\n", id.c_str(), text.c_str());
    for (const std::string& id : tag.otherFrames) std::printf("  %s\n", id.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "make") return Make(argc, argv);
  if (command == "show") return Show(argc, argv);
  return Usage();
}

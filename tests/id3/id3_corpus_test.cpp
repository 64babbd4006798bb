// Every file of the shared corpus of real files (../shared/corpus): a file
// whose tag mutagen reads (per the corpus README) opens, is saved on a copy
// and reopens with the same frames, and the bytes after its tag stay as they
// were; a file broken on purpose opens or fails with ID3Error, never worse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_custom_text_frame.h"
#include "id3/id3_controller.h"
#include "id3/id3_error.h"
#include "id3/id3_frame.h"
#include "id3_test_tags.h"
#include "test_files.h"

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace tagvale::id3 {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

#ifdef _WIN32
constexpr const char* kQuiet = " >NUL 2>&1";
#else
constexpr const char* kQuiet = " >/dev/null 2>&1";
#endif
using testing::Bytes;

struct CorpusFile {
  fs::path path;
  std::string name;             // "taglib/w000.mp3"
  bool mutagenReadsTag = true;  // false when mutagen raises on the tag
};

// The files of the corpus and, from its README, whether mutagen reads each
// one's tag ("ID3: raises ..." in the last column means it does not).
std::vector<CorpusFile> CorpusFiles() {
  std::vector<CorpusFile> files;
  fs::path corpus = tagvale::test::CorpusDir();
  if (corpus.empty()) return files;
  std::map<std::string, bool> reads;
  std::ifstream readme(corpus / "README.md");
  std::string line;
  std::string section;
  while (std::getline(readme, line)) {
    if (line.rfind("### ", 0) == 0) section = line.substr(4);
    if (line.rfind("| `", 0) != 0) continue;
    std::string name = line.substr(3, line.find('`', 3) - 3);
    reads[section + name] = line.find("ID3: raises") == std::string::npos;
  }
  for (const char* folder : {"taglib", "mutagen"}) {
    if (!fs::is_directory(corpus / folder)) continue;
    for (const auto& entry : fs::directory_iterator(corpus / folder)) {
      CorpusFile file{entry.path(), std::string(folder) + "/" + entry.path().filename().string()};
      auto it = reads.find(std::string(folder) + "/" + entry.path().filename().string());
      if (it != reads.end()) file.mutagenReadsTag = it->second;
      files.push_back(file);
    }
  }
  std::sort(files.begin(), files.end(),
            [](const CorpusFile& a, const CorpusFile& b) { return a.name < b.name; });
  return files;
}

// What a frame holds, as far as its class goes.
std::string Signature(const ID3Frame& frame) {
  std::ostringstream out;
  out << frame.FrameName() << " " << frame.FrameClass().Name << " ";
  if (frame.IsRaw()) {
    out << "raw:" << std::string(frame.RawBytes().begin(), frame.RawBytes().end());
  } else if (const auto* text = dynamic_cast<const ID3CustomTextFrame*>(&frame)) {
    out << "text:" << text->GetTextString().Ansi();
    for (const auto& value : text->FurtherValues()) out << "\x1F" << value.Ansi();
  } else if (const auto* binary = dynamic_cast<const ID3BinaryFrame*>(&frame)) {
    out << "data:" << std::string(binary->Data().begin(), binary->Data().end());
  }
  return out.str();
}

std::vector<std::string> Signatures(const ID3Controller& controller) {
  std::vector<std::string> signatures;
  for (const auto& frame : controller.Frames()) signatures.push_back(Signature(*frame));
  return signatures;
}

// Where the audio (or whatever follows the tag) starts.
std::size_t TagEnd(const Bytes& file) {
  if (file.size() < 10 || file[0] != 'I' || file[1] != 'D' || file[2] != '3') return 0;
  std::size_t end = 10 + (((file[6] & 0x7Fu) << 21) | ((file[7] & 0x7Fu) << 14) |
                          ((file[8] & 0x7Fu) << 7) | (file[9] & 0x7Fu));
  if (file[3] == 4 && (file[5] & 0x10) && end + 10 <= file.size() && file[end] == '3' &&
      file[end + 1] == 'D' && file[end + 2] == 'I') {
    end += 10;
  }
  return std::min(end, file.size());
}

class ID3CorpusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = CorpusFiles();
    if (files_.empty()) GTEST_SKIP() << "no corpus";
  }
  std::vector<CorpusFile> files_;
};

TEST_F(ID3CorpusTest, ReadableTagsSurviveASave) {
  int opened = 0;
  for (const CorpusFile& corpusFile : files_) {
    SCOPED_TRACE(corpusFile.name);
    Bytes original = tagvale::test::ReadFileBytes(corpusFile.path);
    testing::TaggedFile file(original, corpusFile.path.filename().string());
    try {
      file.Open();
    } catch (const ID3Error& error) {
      EXPECT_FALSE(corpusFile.mutagenReadsTag) << "does not open: " << error.what();
      continue;
    }
    ++opened;
    if (!file.controller.TagDamage().empty()) {
      // Its sizes run past what holds them: never written over.
      EXPECT_THROW(file.controller.SaveTag(), ID3SaveRefused);
      EXPECT_TRUE(file.FileBytes() == original);
      continue;
    }
    // The frames as SaveTag will write them: blank ones purged, values
    // corrected, duplicates merged, frames the version lacks converted.
    file.controller.Frames().PurgeEmptyFrames();
    file.controller.Frames().ValidateFrames(fcaCorrect);
    file.controller.Frames().ConvertToVersion(file.controller.WritingVersion());
    std::vector<std::string> before = Signatures(file.controller);
    file.controller.SaveTag();
    file.Reopen();
    EXPECT_EQ(Signatures(file.controller), before);
    Bytes written = file.FileBytes();
    Bytes after(original.begin() + static_cast<std::ptrdiff_t>(TagEnd(original)), original.end());
    Bytes writtenAfter(written.begin() + static_cast<std::ptrdiff_t>(TagEnd(written)),
                       written.end());
    EXPECT_TRUE(after == writtenAfter) << "the bytes after the tag changed";
    // A second save writes the same bytes (and so nothing).
    file.controller.SaveTag();
    EXPECT_TRUE(file.FileBytes() == written);
  }
  EXPECT_GT(opened, 40);
}

// What mutagen, an independent reader, reads from a file's tag: one line per
// frame, sorted; empty when mutagen cannot be run.
std::vector<std::string> MutagenFrames(const fs::path& file) {
  static const std::string python = [] {
    for (const char* candidate : {"python3", "/usr/bin/python3"}) {
      std::string command = std::string(candidate) + " -c \"import mutagen\"" + kQuiet;
      if (std::system(command.c_str()) == 0) return std::string(candidate);
    }
    return std::string();
  }();
  std::vector<std::string> lines;
  if (python.empty()) return lines;
  fs::path script = fs::path(TAGVALE_SOURCE_DIR) / "tests" / "data" / "id3" / "mutagen_frames.py";
  std::string command = python + " '" + script.string() + "' '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the engine corrects on purpose in the corpus: mutagen's line for a frame
// before the save, and after it ("" when the frame is gone).
const std::map<std::string, std::vector<std::pair<std::string, std::string>>> kCorrections = {
    // TYER is no ID3v2.4 frame: a version 2.4 tag keeps the year as TDRC.
    {"mutagen/id3v1v2-combined.mp3", {{"TYER TYER(text=['2004'])", "TDRC TDRC(text=['2004'])"}}},
    // A comment's language that is no language code becomes "XXX".
    {"mutagen/bad-POPM-frame.mp3",
     {{"COMM::    COMM(lang='   ', desc='', text=['h\xC3\xA4st'])",
       "COMM::XXX COMM(lang='XXX', desc='', text=['h\xC3\xA4st'])"}}},
    {"mutagen/bad-xing.mp3",
     {{"COMM::\0\0\0 COMM(lang='\\x00\\x00\\x00', desc='', text=['Furukawa Toshio, Tominaga "
       "Miina, Ikemizu Michihiro, Gouri Daisuke'])"s,
       "COMM::XXX COMM(lang='XXX', desc='', text=['Furukawa Toshio, Tominaga Miina, Ikemizu "
       "Michihiro, Gouri Daisuke'])"}}},
    {"mutagen/vbri.mp3",
     {{"COMM::\0e\0 COMM(lang='\\x00e\\x00', desc='', text=['Ripped by THSLIVE'])"s,
       "COMM::XXX COMM(lang='XXX', desc='', text=['Ripped by THSLIVE'])"}}},
};

std::vector<std::string> Corrected(const std::string& name, std::vector<std::string> lines) {
  auto corrections = kCorrections.find(name);
  if (corrections == kCorrections.end()) return lines;
  for (const auto& [before, after] : corrections->second) {
    auto it = std::find(lines.begin(), lines.end(), before);
    if (it == lines.end()) continue;
    if (after.empty()) {
      lines.erase(it);
    } else {
      *it = after;
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST_F(ID3CorpusTest, AnIndependentReaderReadsTheSameFramesAfterASave) {
  if (MutagenFrames(files_.front().path).empty()) GTEST_SKIP() << "mutagen is not available";
  for (const CorpusFile& corpusFile : files_) {
    SCOPED_TRACE(corpusFile.name);
    std::vector<std::string> before = MutagenFrames(corpusFile.path);
    if (before.empty() || before.front() == "NOTAG" || before.front().rfind("ERROR", 0) == 0) {
      continue;
    }
    // The engine's own policy and that of the tag component of the program,
    // which reads every text as 8-bit text and writes ISO-8859-1 where it fits.
    for (EncodingPolicy policy : {epAuto, epISO_8859_1}) {
      testing::TaggedFile file(tagvale::test::ReadFileBytes(corpusFile.path),
                               corpusFile.path.filename().string());
      file.controller.SetReadEncodingPolicy(policy);
      file.controller.SetWriteEncodingPolicy(policy);
      file.Open();
      if (!file.controller.TagDamage().empty()) continue;
      file.controller.SaveTag();
      std::vector<std::string> after = MutagenFrames(file.Path());
      EXPECT_EQ(after, Corrected(corpusFile.name, before)) << "policy " << policy;
    }
  }
}

}  // namespace
}  // namespace tagvale::id3

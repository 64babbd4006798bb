// Every file of the shared corpus saved by the engine in each form a tag can
// be written in: ID3v2.2, 2.3 and 2.4, with and without unsynchronisation,
// with and without an extended header carrying a CRC. The files written (or
// the error a save raised) go to the folder named by TAGVALE_SAVE_FORMS_DIR,
// so that two builds of the engine can be compared byte for byte after a
// change to its shape; without that variable the test has nothing to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "id3/id3_controller.h"
#include "id3/id3_error.h"
#include "test_files.h"

namespace tagvale::id3 {
namespace {

namespace fs = std::filesystem;

struct SaveForm {
  std::string name;
  VersionPolicy version;
  bool unsynchronised;
  bool crc;
};

std::vector<SaveForm> SaveForms() {
  std::vector<SaveForm> forms;
  for (auto [version, versionName] : {std::pair{vp2_2, "v22"}, {vp2_3, "v23"}, {vp2_4, "v24"}}) {
    for (bool unsynchronised : {false, true}) {
      for (bool crc : {false, true}) {
        forms.push_back({std::string(versionName) + (unsynchronised ? "_unsync" : "_sync") +
                             (crc ? "_crc" : "_plain"),
                         version, unsynchronised, crc});
      }
    }
  }
  return forms;
}

std::vector<fs::path> CorpusFiles(const fs::path& corpus) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "README.md" && name != "SHA256SUMS") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Saves a copy of `source` in `form`; the message of the error a save
// raised, empty when it saved.
std::string SaveCopy(const fs::path& source, const fs::path& copy, const SaveForm& form) {
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
  try {
    ID3Controller controller;
    controller.SetFileName(copy.string());
    controller.OpenTag();
    ID3HeaderFlags flags = controller.Header().Flags();
    flags.Set(hfUnsynchronisation, form.unsynchronised);
    flags.Set(hfExtendedHeader, form.crc);
    flags.Erase(hfFooterPresent);
    controller.Header().SetFlags(flags);
    ID3HeaderExtendedFlags extended = controller.ExtendedHeader().Flags();
    extended.Set(hefCRCDataPresent, form.crc);
    controller.ExtendedHeader().SetFlagsUnchecked(extended);
    controller.SetWriteVersionPolicy(form.version);
    controller.SaveTag();
    return {};
  } catch (const ID3Error& error) {
    return error.what();
  }
}

TEST(ID3SaveFormsTest, WritesEveryCorpusFileInEachForm) {
  const char* output = std::getenv("TAGVALE_SAVE_FORMS_DIR");
  const fs::path corpus = tagvale::test::CorpusDir();
  if (output == nullptr || corpus.empty()) GTEST_SKIP() << "TAGVALE_SAVE_FORMS_DIR not set";
  const fs::path folder(output);
  fs::create_directories(folder);
  for (const fs::path& source : CorpusFiles(corpus)) {
    std::string relative = fs::relative(source, corpus).string();
    std::replace(relative.begin(), relative.end(), '/', '_');
    for (const SaveForm& form : SaveForms()) {
      const fs::path copy = folder / (relative + "." + form.name);
      const std::string error = SaveCopy(source, copy, form);
      if (!error.empty()) {
        fs::remove(copy);
        std::ofstream(copy.string() + ".error") << error << '\n';
      }
    }
  }
}

}  // namespace
}  // namespace tagvale::id3

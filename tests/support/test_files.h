// Helpers the test programs share: a temporary folder that removes itself,
// whole-file reads and writes, and where the shared corpus of real files lies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tagvale::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

Bytes ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, const Bytes& bytes);
Bytes ToBytes(std::string_view text);

// The corpus of real-world files beside the repository (../shared/corpus), or
// the folder named by TAGVALE_CORPUS; empty when neither exists.
std::filesystem::path CorpusDir();

// The built program, for end-to-end tests through the command line.
std::filesystem::path TagvaleExecutable();
// The tray program's module the built program loads (tagvale-tray.so).
std::filesystem::path TrayModule();
// A module that loads but lacks the tray program's entry.
std::filesystem::path ModuleWithoutEntry();

}  // namespace tagvale::test

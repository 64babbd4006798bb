/*
 * Gives tests a scratch folder, whole-file byte access and the paths of what they run against. A
 * folder that cannot be made, or a file that cannot be opened or written, throws, so a broken
 * setup ends the test.
 */
#include "test_files.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace tagvale::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("tagvale-test-" + std::to_string(random()));
    // create_directory returns false for a folder that already exists, so a taken number leads to
    // another try instead of a shared folder.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary test folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A folder without owner write permission could not be emptied. The error_code overloads keep
  // the destructor from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

Bytes ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

fs::path CorpusDir() {
  if (const char* env = std::getenv("TAGVALE_CORPUS"); env && *env) {
    // A set variable is final: if it names no folder the result is empty, without falling back to
    // the repository's neighbour.
    return fs::is_directory(env) ? fs::path(env) : fs::path();
  }
  fs::path dir = fs::path(TAGVALE_SOURCE_DIR) / ".." / "shared" / "corpus";
  return fs::is_directory(dir) ? fs::canonical(dir) : fs::path();
}

fs::path TagvaleExecutable() {
  return fs::path(TAGVALE_EXECUTABLE);
}

fs::path TrayModule() {
  return fs::path(TAGVALE_TRAY_MODULE);
}

fs::path ModuleWithoutEntry() {
  return fs::path(TAGVALE_MODULE_WITHOUT_ENTRY);
}

}  // namespace tagvale::test

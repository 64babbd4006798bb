// The floors the run is measured against: the least any tagger must do per
// file, with no parsing and no decision.
//   floor_tagger FOLDER...            for every .mp3 file: open it, read its
//                                     tag area, write the same bytes back, close
//   floor_tagger --durable FOLDER...  for every .mp3 file: write a copy of it
//                                     beside it; then one syncfs; then rename
//                                     each copy over its file (a tag that grows,
//                                     written crash-safe)
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::uint32_t TagAreaSize(const std::uint8_t* header) {
  if (header[0] != 'I' || header[1] != 'D' || header[2] != '3') return 0;
  return ((header[6] & 0x7Fu) << 21 | (header[7] & 0x7Fu) << 14 | (header[8] & 0x7Fu) << 7 |
          (header[9] & 0x7Fu)) +
         10;
}

bool RewriteTag(const std::filesystem::path& path, std::vector<std::uint8_t>& buffer) {
  const int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) return false;
  std::uint8_t header[10];
  bool ok = pread(fd, header, sizeof header, 0) == sizeof header;
  const std::uint32_t size = ok ? TagAreaSize(header) : 0;
  if (size > 0) {
    buffer.resize(size);
    ok = pread(fd, buffer.data(), size, 0) == static_cast<ssize_t>(size) &&
         pwrite(fd, buffer.data(), size, 0) == static_cast<ssize_t>(size);
  }
  return close(fd) == 0 && ok;
}

// Writes a copy of `path` beside it as `copy`, in large blocks.
bool WriteCopy(const std::filesystem::path& path, const std::filesystem::path& copy,
               std::vector<std::uint8_t>& buffer) {
  const int from = open(path.c_str(), O_RDONLY);
  if (from < 0) return false;
  const int to = open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  bool ok = to >= 0;
  buffer.resize(1 << 20);
  for (ssize_t got; ok && (got = read(from, buffer.data(), buffer.size())) > 0;) {
    ok = write(to, buffer.data(), static_cast<std::size_t>(got)) == got;
  }
  close(from);
  return to >= 0 && close(to) == 0 && ok;
}

std::vector<std::filesystem::path> Mp3Files(int argc, char* argv[], int first) {
  std::vector<std::filesystem::path> files;
  for (int a = first; a < argc; ++a) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[a])) {
      const std::filesystem::path& path = entry.path();
      if (path.extension() == ".mp3" || path.extension() == ".MP3") files.push_back(path);
    }
  }
  return files;
}

int Durable(const std::vector<std::filesystem::path>& files) {
  std::vector<std::uint8_t> buffer;
  int failures = 0;
  std::vector<std::filesystem::path> copies;
  for (const auto& path : files) {
    copies.push_back(path.parent_path() / ("." + path.filename().string() + ".floor"));
    if (!WriteCopy(path, copies.back(), buffer)) ++failures;
  }
  if (!files.empty()) {
    const int folder = open(files.front().parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || syncfs(folder) != 0) ++failures;
    if (folder >= 0) close(folder);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (rename(copies[i].c_str(), files[i].c_str()) != 0) ++failures;
  }
  return failures;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool durable = argc > 1 && std::strcmp(argv[1], "--durable") == 0;
  const std::vector<std::filesystem::path> files = Mp3Files(argc, argv, durable ? 2 : 1);
  int failures = 0;
  if (durable) {
    failures = Durable(files);
  } else {
    std::vector<std::uint8_t> buffer;
    for (const auto& path : files) failures += RewriteTag(path, buffer) ? 0 : 1;
  }
  std::printf("%zu files, %d failures\n", files.size(), failures);
  return failures == 0 ? 0 : 1;
}

// The floor the run is measured against: for every .mp3 file of the given
// folders, open it, read its tag area, write the same bytes back and close.
// No parsing, no decision: the least any tagger must do per file.
//   floor_tagger FOLDER...
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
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

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::uint8_t> buffer;
  int files = 0, failures = 0;
  for (int a = 1; a < argc; ++a) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[a])) {
      const std::filesystem::path& path = entry.path();
      if (path.extension() != ".mp3" && path.extension() != ".MP3") continue;
      ++files;
      if (!RewriteTag(path, buffer)) ++failures;
    }
  }
  std::printf("%d files, %d failures\n", files, failures);
  return failures == 0 ? 0 : 1;
}

// A small tagger built on TagLib, for comparison only: for every .mp3 file
// of the given folders, the same four edits the run makes (album, first
// artist, track, title from the file name), then save the ID3v2 tag.
//   taglib_tagger ALBUM ARTIST FOLDER...
#include <taglib/id3v2.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fputs("usage: taglib_tagger ALBUM ARTIST FOLDER...\n", stderr);
    return 2;
  }
  const TagLib::String album(argv[1], TagLib::String::UTF8);
  const TagLib::String artist(argv[2], TagLib::String::UTF8);
  int files = 0, failures = 0;
  for (int a = 3; a < argc; ++a) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(argv[a])) {
      const auto& path = entry.path();
      if (path.extension() == ".mp3" || path.extension() == ".MP3") paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    unsigned track = 0;
    for (const auto& path : paths) {
      ++files;
      TagLib::MPEG::File file(path.c_str(), false);
      TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
      if (!file.isValid() || tag == nullptr) {
        ++failures;
        continue;
      }
      tag->setAlbum(album);
      tag->setArtist(artist);
      tag->setTrack(++track);
      tag->setTitle(TagLib::String(path.stem().string(), TagLib::String::UTF8));
      if (!file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
                     TagLib::File::DoNotDuplicate)) {
        ++failures;
      }
    }
  }
  std::printf("%d files, %d failures\n", files, failures);
  return failures == 0 ? 0 : 1;
}

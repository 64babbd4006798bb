/*
 * Builds a folder of MP3 files and the settings that point at it, then runs the real program on
 * them. The constructor writes the files through the two Add overloads, which also record each
 * path, and then writes the settings; Snapshot later reads the recorded paths back. A test
 * therefore takes a snapshot, calls RunTagvale and takes another to see what changed.
 */
#include "generated_world.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>

#include "../settings/settings_fixture.h"
#include "tagged_mp3_maker.h"

namespace tagvale::test {

namespace {

namespace fs = std::filesystem;
using corpus::TextFrame;

constexpr std::size_t kAudioBytes = 4000;

// The rules are off by default, so a collection names just what it turns on. Designated
// initializers must follow the order of these fields.
struct CollectionXml {
  std::string name, folder;
  bool album = false, artist = false, title = false, date = false, track = false;
  std::string albumText = "New album", artistText = "New artist";
};

std::string FlagText(bool on) {
  return on ? "True" : "False";
}

// Texts go in as they are, without XML escaping, so names, folders and replacement texts have to
// do without characters such as & and <.
std::string Xml(const CollectionXml& c) {
  return "<Podcast><MP3Folder>" + c.folder + "</MP3Folder><PodcastName>" + c.name +
         "</PodcastName><MP3ArtistReplacement>" + c.artistText +
         "</MP3ArtistReplacement><OverrideMP3Artist>" + FlagText(c.artist) +
         "</OverrideMP3Artist><MP3AlbumReplacement>" + c.albumText +
         "</MP3AlbumReplacement><OverrideMP3Title>" + FlagText(c.title) +
         "</OverrideMP3Title><PrefixMP3TitleWithDate>" + FlagText(c.date) +
         "</PrefixMP3TitleWithDate><ResortTrackNo>" + FlagText(c.track) +
         "</ResortTrackNo><OverrideMP3Album>" + FlagText(c.album) + "</OverrideMP3Album></Podcast>";
}

// 12 February 2008, with nanoseconds, so that a time put back is seen to be exact.
fs::file_time_type WorldTime() {
  using namespace std::chrono;
  return file_clock::from_sys(sys_days(year(2008) / 2 / 12) + hours(12) + nanoseconds(123456789));
}

}  // namespace

// An MPEG audio file with a tag of `version` (0: none).
struct GeneratedWorld::Mp3 {
  // Version 0 makes Add write audio alone, and `frames` and `padding` are then ignored. With no
  // padding a longer text cannot fit in the old tag, so the file has to grow.
  int version;
  std::vector<corpus::TextFrame> frames;
  std::size_t padding = 0;
};

GeneratedWorld::GeneratedWorld(const fs::path& root, int filesPerKind) : root_(root) {
  const std::vector<TextFrame> old{{"TALB", "Old album"},
                                   {"TPE1", "Old artist"},
                                   {"TIT2", "Old title"},
                                   {"TRCK", "9"},
                                   {"TCOM", "Zoë Żak"}};
  // The number in each name keeps the files of one kind apart and gives the title and track rules
  // something to work on. The 600 bytes of padding leave room for a change in place.
  for (int i = 1; i <= filesPerKind; ++i) {
    const std::string n = " " + std::to_string(i) + ".mp3";
    for (int version : {2, 3, 4}) {
      const std::string v = "v2" + std::to_string(version);
      Add("show", v + " grows" + n, Mp3{version, old});
      Add("show", v + " in place" + n, Mp3{version, old, 600});
    }
    Add("show", "no tag" + n, Mp3{0, {}});
    Add("dated", "dated in place" + n, Mp3{3, old, 600});
    Add("dated", "dated grows" + n, Mp3{4, old});
    Add("shared", "shared" + n, Mp3{3, old, 600});
    Add("shared", "shared no tag" + n, Mp3{0, {}});
    // The album already equals the text that WriteSettings gives "Steady", so the run has nothing
    // to change here. Change one and the other must follow.
    Add("steady", "steady" + n, Mp3{3, {{"TALB", "Same"}}, 600});
    Add("quiet", "quiet" + n, Mp3{4, old});
  }
  static constexpr char kRiff[] = "RIFF\x24\0\0\0WAVE, not MPEG audio";
  // The size comes from sizeof less the final zero, because the text holds zeros itself: a string
  // function would stop after 5 bytes. This file is added once, whatever filesPerKind is.
  Add("show", "riff.mp3", [](const fs::path& path) {
    WriteFileBytes(path, ToBytes(std::string_view(kRiff, sizeof kRiff - 1)));
  });

  WriteSettings();
}

// Rewrites the settings alone; the MP3 files keep what they hold until the program runs again.
void GeneratedWorld::SetShowAlbum(const std::string& album) {
  showAlbum_ = album;
  WriteSettings();
}

void GeneratedWorld::WriteSettings() const {
  const auto folder = [&](const char* name) { return (root_ / name).string(); };
  // "Zulu" and "Alpha" share a folder but turn on different rules, artist against album and track,
  // so both leave a mark on the same files.
  const std::vector<CollectionXml> collections{
      {.name = "Show",
       .folder = folder("show"),
       .album = true,
       .artist = true,
       .title = true,
       .track = true,
       .albumText = showAlbum_},
      {.name = "Dated", .folder = folder("dated"), .date = true},
      {.name = "Zulu", .folder = folder("shared"), .artist = true, .artistText = "Zulu artist"},
      {.name = "Alpha",
       .folder = folder("shared"),
       .album = true,
       .track = true,
       .albumText = "Alpha album"},
      {.name = "Steady", .folder = folder("steady"), .album = true, .albumText = "Same"},
      {.name = "Quiet", .folder = folder("quiet")},
  };
  std::string xml = std::string(kDeclaration) + "<ID3Updater><Global/>";
  for (const CollectionXml& collection : collections) xml += Xml(collection);
  // Does nothing when the folder exists, so SetShowAlbum can come through here again.
  fs::create_directories(DataDir());
  WriteFileBytes(DataDir() / "DI3DedUrizezi.xml", ToBytes(xml + "</ID3Updater>"));
}

void GeneratedWorld::Add(const std::string& folder, const std::string& name, const Mp3& mp3) {
  // Capturing by reference is enough, as the other overload calls the function before it returns
  // and does not keep it.
  Add(folder, name, [&mp3](const fs::path& path) {
    corpus::WriteMp3File(
        path, mp3.version == 0 ? Bytes{} : corpus::MakeTag(mp3.version, mp3.frames, mp3.padding),
        kAudioBytes);
  });
}

void GeneratedWorld::Add(const std::string& folder, const std::string& name,
                         const std::function<void(const fs::path&)>& write) {
  fs::create_directories(root_ / folder);
  const fs::path path = root_ / folder / name;
  write(path);
  // Must come after the write, which would otherwise set the time to now. With one known time on
  // the files, a kept date can be told from a new one.
  fs::last_write_time(path, WorldTime());
  files_.push_back(path);
}

// Covers the files recorded by Add, so a file that a run creates beside them does not show up
// here.
std::map<fs::path, FileState> GeneratedWorld::Snapshot() const {
  std::map<fs::path, FileState> states;
  for (const fs::path& file : files_)
    states[file] = {ReadFileBytes(file), fs::last_write_time(file)};
  return states;
}

Outcome RunTagvale(const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromStdString(TagvaleExecutable().string()), arguments);
  // An expectation, because gtest's fatal assertions need a function that returns void. After a
  // timeout the caller still gets an Outcome, with the failure already noted.
  EXPECT_TRUE(process.waitForFinished(120000)) << arguments.join(' ').toStdString();
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace tagvale::test

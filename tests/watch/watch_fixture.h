// A collection folder watched for real: the system's folder watch, the real
// run and its engine over files in a temporary folder, a settings file that
// the store writes, and a short quiet time so that the tests take little time.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>

#include "../id3/id3_test_tags.h"
#include "../run/run_fixture.h"
#include "base/data_folder.h"
#include "run/id3_run_tag.h"
#include "run/tag_update_run.h"
#include "settings/collection_store.h"
#include "settings/settings_document.h"
#include "test_files.h"
#include "watch/arrival_watch.h"

namespace tagvale::test {

namespace fs = std::filesystem;
using id3::testing::Audio;
using id3::testing::B;
using id3::testing::Frame23;
using id3::testing::Slice;
using id3::testing::Tag;
using id3::testing::operator+;

inline constexpr std::chrono::milliseconds kQuiet{300};
inline constexpr char kNewAlbum[] = "New album";

// An episode as a feed gives it: an album the collection's rule replaces.
// Without padding a changed tag grows, so the file is replaced through a
// new file renamed over it; with padding the tag is rewritten in place.
inline Bytes Episode(std::uint32_t padding = 0) {
  return Tag(3, 0, Frame23("TALB", B("\0Feed")), padding) + Audio(20000);
}

// Whether the file holds the collection's album and the episode's audio whole.
inline bool IsTagged(const fs::path& file) {
  if (!fs::exists(file)) return false;
  const Bytes bytes = ReadFileBytes(file);
  const Bytes audio = Audio(20000);
  const std::string text(bytes.begin(), bytes.end());
  return text.find(kNewAlbum) != std::string::npos && bytes.size() > audio.size() &&
         Bytes(bytes.end() - static_cast<std::ptrdiff_t>(audio.size()), bytes.end()) == audio;
}

// Processes events until `done` holds or `timeout` has passed; returns `done()`.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeout.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Processes events for `time`.
inline void Pass(std::chrono::milliseconds time) {
  WaitUntil([] { return false; }, time);
}

// A data folder whose settings hold one collection, "Podcasts" over
// Folder() with the album rule, and the real run over it, its starts counted.
class CollectionRunFixture : public testing::Test {
 protected:
  CollectionRunFixture() {
    fs::create_directories(dataDir_);
    fs::create_directories(Folder());
    document_.OpenSettingsDocument();
    AddCollection("Podcasts", Folder());
    QObject::connect(&run_, &TagUpdateRun::Started, [this] { ++runs_; });
  }

  fs::path Folder() const { return dir_ / "podcasts"; }

  void AddCollection(const QString& name, const fs::path& folder) {
    store_.AddCollection({.PodcastName = name,
                          .MP3Folder = QPath(folder),
                          .OverrideMP3Album = true,
                          .MP3AlbumReplacement = kNewAlbum});
  }

  TempDir dir_;
  const fs::path dataDir_ = dir_ / "data";
  SettingsDocument document_{QPath(dataDir_ / kSettingsFileName)};
  CollectionStore store_{document_};
  TagUpdateRun run_{[this] { return store_.Collections(); }, &MakeId3RunTag,
                    QPath(dataDir_ / kRunLockFileName)};
  int runs_ = 0;
};

// The collection's folder watched by an arrival watch of its own.
class WatchFixture : public CollectionRunFixture {
 protected:
  // A file written whole and closed, as a copy or a finished download leaves it.
  static void Land(const fs::path& file, const Bytes& bytes = Episode()) {
    WriteFileBytes(file, bytes);
  }

  // Waits until the files are tagged. They are read only between runs: a
  // reader holding a file makes the run leave it, as a player would.
  bool WaitUntilTagged(std::initializer_list<fs::path> files) {
    return WaitUntil([&] {
      return !run_.IsRunning() && std::all_of(files.begin(), files.end(),
                                              [](const fs::path& file) { return IsTagged(file); });
    });
  }

  // Waits for the runs going on to end and the quiet time after them to pass.
  void Settle() {
    Pass(kQuiet * 3);
    WaitUntil([this] { return !run_.IsRunning(); });
    Pass(kQuiet * 3);
  }

  ArrivalWatch watch_{run_,
                      MakeFolderWatch(),
                      {[this] {
                         QStringList folders;
                         for (const CollectionRecord& record : store_.Collections()) {
                           folders.append(record.MP3Folder);
                         }
                         return folders;
                       },
                       QPath(dataDir_ / kSettingsFileName), kQuiet}};
};

}  // namespace tagvale::test

// A data folder with collections over generated MP3 files of every kind a
// run meets, for the end-to-end tests of the run, its dry run and its undo:
// tags of each version that grow or change in place, files without a tag
// that get one, a collection that keeps the files' dates, a folder two
// collections tag, files the run leaves alone (another container, rules off,
// nothing to change).
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "test_files.h"

namespace tagvale::test {

struct FileState {
  Bytes bytes;
  std::filesystem::file_time_type time;
  bool operator==(const FileState&) const = default;
};

class GeneratedWorld {
 public:
  // `filesPerKind` files of each kind.
  GeneratedWorld(const std::filesystem::path& root, int filesPerKind);

  std::filesystem::path DataDir() const { return root_ / "data"; }
  QString DataDirArgument() const { return QString::fromStdString(DataDir().string()); }
  // Every file in the collections' folders.
  const std::vector<std::filesystem::path>& Files() const { return files_; }
  std::map<std::filesystem::path, FileState> Snapshot() const;
  // Gives the collection "Show" (its own folder, every rule but the date on)
  // another album text.
  void SetShowAlbum(const std::string& album);
  static constexpr char kShowAlbum[] = "New album";

 private:
  struct Mp3;
  void Add(const std::string& folder, const std::string& name, const Mp3& mp3);
  void Add(const std::string& folder, const std::string& name,
           const std::function<void(const std::filesystem::path&)>& write);

  void WriteSettings() const;

  std::filesystem::path root_;
  std::string showAlbum_ = kShowAlbum;
  std::vector<std::filesystem::path> files_;
};

struct Outcome {
  int exitCode = -1;
  QString out, err;
};

// Runs the program with `arguments` to its end.
Outcome RunTagvale(const QStringList& arguments);

}  // namespace tagvale::test

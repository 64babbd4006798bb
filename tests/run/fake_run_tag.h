// An in-memory tag engine for the run's tests: tags are kept per path, a
// save stamps the file with the current time as a real write would, and a
// path that is not a regular file cannot be opened.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <functional>
#include <span>
#include <stdexcept>

#include "run/run_tag.h"

namespace tagvale::test {

// Frame identifier -> text; TPE1 holds the artists joined by "/".
using FakeFrames = QMap<QString, QString>;

struct FakeTagFiles {
  QHash<QString, FakeFrames> tags;  // files that have a tag
  QStringList saved;                // paths in the order they were saved
  std::function<void(const QString& path)> onOpen;
};

class FakeRunTag : public RunTag {
 public:
  explicit FakeRunTag(FakeTagFiles& files) : files_(files) {}

  void OpenTag(const QByteArray& nativePath) override {
    const QString path = QFile::decodeName(nativePath);
    if (files_.onOpen) files_.onOpen(path);
    if (!QFileInfo(path).isFile()) throw std::runtime_error("cannot open the file");
    path_ = path;
    hadTag_ = files_.tags.contains(path);
    frames_ = files_.tags.value(path);
  }
  bool HadTag() const override { return hadTag_; }
  void SetAlbum(const QString& album) override { frames_["TALB"] = album; }
  void SetFirstLeadArtist(const QString& artist) override {
    QStringList artists = frames_.value("TPE1").split('/', Qt::SkipEmptyParts);
    if (artists.isEmpty())
      artists.append(artist);
    else
      artists[0] = artist;
    frames_["TPE1"] = artists.join('/');
  }
  void SetTrackNum(const QString& track) override { frames_["TRCK"] = track; }
  void SetTitle(const QString& title) override { frames_["TIT2"] = title; }
  void PurgeEmptyFrames() override {
    frames_.removeIf([](auto it) { return it.value().isEmpty(); });
  }
  int FrameCount() const override { return static_cast<int>(frames_.size()); }
  void SaveTag() override {
    files_.tags[path_] = frames_;
    files_.saved.append(path_);
    QFile file(path_);
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime)) {
      throw std::runtime_error("cannot write the file");
    }
  }
  // A save is shown when it would change the stored frames, with the frames
  // as the areas.
  void PreviewSave(id3::TagWriteObserver& observer) override {
    const bool hadTag = files_.tags.contains(path_);
    const FakeFrames stored = files_.tags.value(path_);
    if (hadTag && stored == frames_) return;
    const QByteArray path = QFile::encodeName(path_);
    const QByteArray oldArea = AreaOf(stored), newArea = AreaOf(frames_);
    observer.BeforeTagWrite({std::string_view(path.data(), path.size()),
                             Bytes(oldArea),
                             QFileInfo(path_).size(),
                             {},
                             Bytes(newArea)});
  }
  void SetWriteObserver(id3::TagWriteObserver*) override {}
  void SetReplacementGroup(id3::ID3ReplacementGroup*) override {}

 private:
  static QByteArray AreaOf(const FakeFrames& frames) {
    QByteArray area;
    for (auto it = frames.begin(); it != frames.end(); ++it)
      area += (it.key() + '=' + it.value() + ';').toUtf8();
    return area;
  }
  static std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()),
            static_cast<std::size_t>(bytes.size())};
  }

  FakeTagFiles& files_;
  QString path_;
  bool hadTag_ = false;
  FakeFrames frames_;
};

}  // namespace tagvale::test

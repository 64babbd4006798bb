// Tags files as they arrive: watches every collection's folder and starts a
// run once the folders have been quiet for a while after an MP3 file landed
// in one (several files landing together give one run). The watch knows its
// own runs' writes by the files' identities after them, so that a run's
// writes never start another run; a file that landed while a run went on and
// that the run did not write (it came too late for its listing, or its
// writer still had it open) starts the next one.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "run/tag_update_run.h"
#include "watch/folder_watch.h"

namespace tagvale {

class RunFiles;

class ArrivalWatch : public QObject {
  Q_OBJECT

 public:
  // Long enough for a program that closes a file and opens it again at once
  // (a downloader writing the tag after the audio) to be done.
  static constexpr std::chrono::milliseconds kQuietTime{5000};

  struct Setup {
    // The collections' folders, asked for again whenever the settings file
    // changes (a collection added, changed or deleted).
    std::function<QStringList()> folders;
    QString settingsPath;
    std::chrono::milliseconds quietTime = kQuietTime;
  };

  ArrivalWatch(TagUpdateRun& run, std::unique_ptr<FolderWatch> watch, Setup setup,
               QObject* parent = nullptr);
  ~ArrivalWatch() override;

  // On: watches the collections' folders. Off: watches nothing and starts no run.
  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled_; }
  // Asks for the collections' folders again and watches them.
  void RefreshFolders();
  // Starts a run now; when another run holds the data folder, once the
  // folders have been quiet again.
  void StartRun();

  // Whether the run whose start step is going on is being started by this watch.
  bool StartingRun() const { return starting_; }
  // Whether the run going on (its start step done), or the last one, was
  // started by this watch.
  bool RunIsWatched() const { return watchedRun_; }
  // How many files the run going on, or the last one, wrote.
  int FilesWritten() const;

 signals:
  // A collection's folder whose arrivals may not be seen; told once.
  void FolderNotWatched(const QString& folder, const QString& reason);

 private:
  void OnFileLanded(const QString& folder, const QByteArray& nativeName);
  void OnFolderAppeared(const QString& folder);
  void OnEventsLost();
  void OnRunStarted();
  void OnRunFinished();
  // Something may need tagging: a run once the folders are quiet, or after
  // the run going on.
  void Arrived(const QByteArray& nativePath);
  // Whether a file that landed while a run went on needs another run.
  bool NeedsRun(const QByteArray& nativePath) const;
  bool IsCollectionFolder(const QString& folder) const;

  TagUpdateRun& run_;
  std::unique_ptr<FolderWatch> watch_;
  Setup setup_;
  QString settingsFolder_;
  QString settingsName_;
  QStringList folders_;
  QTimer quiet_;
  bool enabled_ = false;
  bool runGoing_ = false;
  bool starting_ = false;  // within this watch's own start request
  bool watchedRun_ = false;
  // Filled on the run's worker; shared, so that a worker still going when the
  // watch is released writes into something alive.
  std::shared_ptr<RunFiles> files_;
  // What landed while a run went on, decided when it has finished.
  QSet<QByteArray> landedDuringRun_;
  bool lostDuringRun_ = false;
};

}  // namespace tagvale

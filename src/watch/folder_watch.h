// Watching folders for files that landed in them: closed after writing, or
// moved in. A file still open by its writer has not landed. Behind this
// interface so that each system gives its own events; where it gives none,
// every folder is reported as not watched.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace tagvale {

class FolderWatch : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Watches exactly `folders` from now on. A folder that does not exist yet
  // is watched once it appears; one that goes away, once it is back.
  virtual void SetFolders(const QStringList& folders) = 0;
  // Hands on, before it returns, every event the system holds now.
  virtual void Drain() = 0;

 signals:
  // A file named `nativeName` in `folder` (as given to SetFolders) was closed
  // after writing, or moved into it.
  void FileLanded(const QString& folder, const QByteArray& nativeName);
  // The system dropped events: any file may have landed.
  void EventsLost();
  // A folder that was missing is there now and watched.
  void FolderAppeared(const QString& folder);
  // Files landing in `folder` may not be seen, for `reason`. Told once per
  // folder for the watch's life.
  void FolderNotWatched(const QString& folder, const QString& reason);
};

// The watch of this system.
std::unique_ptr<FolderWatch> MakeFolderWatch();

}  // namespace tagvale

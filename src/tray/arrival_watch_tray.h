// The tray program's side of tagging files as they arrive: the checkable
// menu item "Tag new files as they arrive" kept in the INI file, the watch it
// switches on and off, and a balloon for a folder that cannot be watched. A
// run the watch started tells only what it changed: no start balloon, and no
// alert when it wrote nothing.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "run/tag_update_run.h"
#include "settings/collection_store.h"
#include "tray/system_tray.h"
#include "watch/arrival_watch.h"

namespace tagvale {

class ArrivalWatchTray : public QObject {
  Q_OBJECT

 public:
  // The switch is kept in the INI file at `iniPath`; the collections' folders
  // are read again when the settings file at `settingsPath` changes.
  ArrivalWatchTray(SystemTray& tray, TagUpdateRun& run, CollectionStore& store, QString iniPath,
                   const QString& settingsPath,
                   std::chrono::milliseconds quietTime = ArrivalWatch::kQuietTime);

  ArrivalWatch& Watch() { return watch_; }
  // Whether the run being started shows the balloon that it started (asked
  // from its start step).
  bool ShowsStart() const;
  // Whether the finished run shows its alert.
  bool ShowsFinish(const RunReport& report) const;

 private:
  void Switch(bool on);

  SystemTray& tray_;
  QString iniPath_;
  ArrivalWatch watch_;
};

}  // namespace tagvale

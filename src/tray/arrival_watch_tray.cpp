/*
 * Connects a checkable menu item to an ArrivalWatch. The stored switch sets the tick at start, and
 * later toggles go to the watch and to the INI file through Switch.
 */
#include "tray/arrival_watch_tray.h"

#include <QAction>
#include <utility>

#include "settings/ini_settings.h"
#include "tray/widgets/error_display.h"

namespace tagvale {

namespace {

QStringList CollectionFolders(CollectionStore& store) {
  QStringList folders;
  for (const CollectionRecord& collection : store.Collections()) {
    folders.append(collection.MP3Folder);
  }
  return folders;
}

}  // namespace

// The folder callback keeps a reference to the store and asks it afresh at each call, so the
// store, like the tray, must outlive this object.
ArrivalWatchTray::ArrivalWatchTray(SystemTray& tray, TagUpdateRun& run, CollectionStore& store,
                                   QString iniPath, const QString& settingsPath,
                                   std::chrono::milliseconds quietTime)
    : tray_(tray),
      iniPath_(std::move(iniPath)),
      watch_(run, MakeFolderWatch(),
             {[&store] { return CollectionFolders(store); }, settingsPath, quietTime}) {
  connect(&watch_, &ArrivalWatch::FolderNotWatched, this,
          [this](const QString& folder, const QString& reason) {
            tray_.ShowBalloon(QStringLiteral("Tagvale"),
                              QStringLiteral("New files in %1 are not tagged as they arrive: %2. "
                                             "The schedule still tags them.")
                                  .arg(folder, reason));
          });
  QAction* item = tray_.Menu().TagOnArrivalAction();
  item->setCheckable(true);
  bool on = false;
  // If reading throws, the error is shown and `on` stays false, so watching starts switched off.
  ShowErrors([&] { on = ReadIniSwitch(iniPath_, kTagOnArrivalKey); });
  // Set before toggled is connected; otherwise restoring the tick would run Switch and write the
  // value straight back.
  item->setChecked(on);
  connect(item, &QAction::toggled, this, &ArrivalWatchTray::Switch);
  // Once the main window has opened the settings, whose folders it watches.
  QMetaObject::invokeMethod(
      this, [this, item] { watch_.SetEnabled(item->isChecked()); }, Qt::QueuedConnection);
}

bool ArrivalWatchTray::ShowsStart() const {
  return !watch_.StartingRun();
}

bool ArrivalWatchTray::ShowsFinish(const RunReport& report) const {
  return !watch_.RunIsWatched() || watch_.FilesWritten() > 0 || !report.Error.isEmpty();
}

// The watch is switched first, so when the INI file cannot be written the user sees the error but
// the choice still holds for this session.
void ArrivalWatchTray::Switch(bool on) {
  watch_.SetEnabled(on);
  ShowErrors([&] { WriteIniSwitch(iniPath_, kTagOnArrivalKey, on); });
}

}  // namespace tagvale

// The program's owner of everything that lives as long as it does, never
// shown: the settings document and its store, the schedule evaluation, the
// tag update run, the tray icon with its menu, and the desktop alerts. They
// are declared in this order, so that they are released in reverse: the run
// (which waits for its worker) goes before the store and the document its
// worker reads.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "run/tag_update_run.h"
#include "schedule/schedule_evaluation.h"
#include "settings/collection_store.h"
#include "settings/settings_document.h"
#include "settings/welcome_show.h"
#include "tray/arrival_watch_tray.h"
#include "tray/desktop_alert.h"
#include "tray/system_tray.h"

namespace tagvale {

class MainWindow : public QObject {
  Q_OBJECT

 public:
  // The windows the shell opens. Empty members are the program's own; tests
  // put recorders in.
  struct Dialogs {
    // The welcome page (asked for only when not switched off).
    std::function<void(WelcomeShow& store, const QUrl& webAddress)> welcomePage;
    std::function<void(CollectionStore& store)> scheduleDialog;
    std::function<void(CollectionStore& store)> collectionsDialog;
    std::function<void(const QUrl& address)> openUrl;
  };

  struct Setup {
    QString dataFolder;  // the settings file and the run lock, ending with "/"
    QString iniPath;
    TagUpdateRun::TagFactory tags;
    Dialogs dialogs;
    ScheduleEvaluation::Clock clock;  // empty: the system's local time
  };

  // Creation steps 1 to 4; steps 5 and 6 (welcome page, first-start schedule
  // dialog, schedule timer set-up) follow once the event loop runs.
  explicit MainWindow(Setup setup, QObject* parent = nullptr);

  SystemTray& Tray() { return tray_; }
  ScheduleEvaluation& Schedule() { return schedule_; }
  const TagUpdateRun& Run() const { return run_; }
  const AlertStack& Alerts() const { return alerts_; }

 private:
  // The menu's commands.
  void OpenScheduleDialog();
  void OpenCollectionsDialog();
  void RunNow();
  void OpenHelp();
  void ShutDown();

  void StartUp();
  void FinishStartUp();
  // Runs a command that may open a dialog, unless one is open already: that
  // one is brought to the front instead.
  template <typename Command>
  void RunDialogCommand(Command&& command);
  void OnRunStarted();
  void OnRunFinished(const RunReport& report);

  const QString iniPath_;
  Dialogs dialogs_;
  WelcomeShow welcomeShow_;
  SettingsDocument settings_;
  CollectionStore store_;
  ScheduleEvaluation schedule_;
  TagUpdateRun run_;
  SystemTray tray_;
  ArrivalWatchTray arrivals_;
  AlertStack alerts_;
  bool dialogOpen_ = false;
  bool closing_ = false;
};

}  // namespace tagvale

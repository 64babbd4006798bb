#include "tray/main_window.h"

#include <QApplication>
#include <QFileInfo>

#include "base/app_folder.h"
#include "base/data_folder.h"
#include "run/id3_run_tag.h"
#include "settings/web_addresses.h"
#include "tray/collections_dialog.h"
#include "tray/help_page.h"
#include "tray/schedule_dialog.h"
#include "tray/welcome_dialog.h"
#include "tray/widgets/error_display.h"
#include "tray/widgets/message_box.h"

namespace tagvale {

namespace {

constexpr char kTitle[] = "Tagvale";

MainWindow::Dialogs WithProgramDialogs(MainWindow::Dialogs dialogs) {
  if (!dialogs.welcomePage) {
    dialogs.welcomePage = [](WelcomeShow& store, const QUrl& address) {
      ShowWelcomePage(store, address);
    };
  }
  if (!dialogs.scheduleDialog) {
    dialogs.scheduleDialog = [](PodcastStore& store) { ShowScheduleDialog(store); };
  }
  if (!dialogs.collectionsDialog) {
    dialogs.collectionsDialog = [](PodcastStore& store) {
      ShowPodcastEditor(store, QString::fromLatin1(kTitle));
    };
  }
  if (!dialogs.openUrl) dialogs.openUrl = [](const QUrl& url) { OpenHelpPage(url); };
  return dialogs;
}

}  // namespace

MainWindow::MainWindow(Setup setup, QObject* parent)
    : QObject(parent),
      iniPath_(setup.iniPath),
      dialogs_(WithProgramDialogs(std::move(setup.dialogs))),
      welcomeShow_(setup.iniPath),
      XMLDocument_(setup.dataFolder + kSettingsFileName),
      store_(XMLDocument_),
      schedule_(store_, nullptr, std::move(setup.clock)),
      run_([this] { return store_.GetPodcastRecords(); },
           setup.tags ? std::move(setup.tags) : TagUpdateRun::TagFactory(&MakeId3RunTag),
           setup.dataFolder + kRunLockFileName),
      arrivals_(tray_, run_, store_, setup.iniPath, setup.dataFolder + kSettingsFileName) {
  connect(&run_, &TagUpdateRun::Started, this, &MainWindow::schedulerThreadBegin);
  ConnectScheduleToRun(schedule_, run_,
                       [this](const RunReport& report) { schedulerThreadFinish(report); });
  connect(&schedule_, &ScheduleEvaluation::ErrorRaised, this, &ShowErrorMessage);

  TrayMenu& menu = tray_.Menu();
  const auto onClick = [&](const char* item, void (MainWindow::*handler)()) {
    connect(menu.Item(item), &QAction::triggered, this, handler);
  };
  onClick("mnuPreference", &MainWindow::mnuPreferenceClick);
  onClick("mnuCreatePodcast", &MainWindow::mnuCreatePodcastClick);
  onClick("mnuRunNow", &MainWindow::mnuRunNowClick);
  onClick("mnuHelp", &MainWindow::mnuHelpClick);
  onClick("mnuClose", &MainWindow::mnuCloseClick);
  connect(&tray_, &SystemTray::CloseRequested, this, &MainWindow::mnuCloseClick);

  FormCreate();
}

void MainWindow::FormCreate() {
  // 1. The settings document; on failure the file is left as it is.
  if (!XMLDocument_.OpenSettingsDocument()) {
    ShowMessageBox(QString::fromLatin1(kTitle), XMLDocument_.OpenFailureMessage(),
                   MessageKind::Error);
  }
  // 2. The run's stopwatch belongs to the run. 3. The tray and its balloon.
  tray_.Show();
  tray_.ShowBalloon(QString::fromLatin1(kTitle), QStringLiteral("Tagvale Staterd"));
  // 4. The version of the running executable's own file.
  tray_.Menu()
      .Item("mnuVersion")
      ->setText(QStringLiteral("Version ") +
                GetFileVersionText(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
  // 5 and 6 once the event loop runs, so that "Shut Down" ends the program
  // while their dialogs are open.
  QMetaObject::invokeMethod(this, &MainWindow::FinishStartUp, Qt::QueuedConnection);
}

void MainWindow::FinishStartUp() {
  dialogOpen_ = true;
  ShowErrors([this] {
    if (!welcomeShow_.ReadDontShow()) {
      dialogs_.welcomePage(welcomeShow_, ReadWebAddress(iniPath_, kWelcomeAddressKey));
    }
  });
  if (!closing_ && XMLDocument_.State() != DocumentState::Closed) {
    ShowErrors([this] {
      if (!XMLDocument_.SettingsFileExists()) dialogs_.scheduleDialog(store_);
    });
    if (!closing_) ShowErrors([this] { schedule_.SetupScheduleTimer(); });
  }
  dialogOpen_ = false;
}

template <typename Command>
void MainWindow::RunDialogCommand(Command&& command) {
  if (dialogOpen_) {
    if (QWidget* open = QApplication::activeModalWidget()) {
      open->raise();
      open->activateWindow();
    }
    return;
  }
  dialogOpen_ = true;
  ShowErrors(std::forward<Command>(command));
  dialogOpen_ = false;
}

void MainWindow::mnuPreferenceClick() {
  RunDialogCommand([this] { dialogs_.scheduleDialog(store_); });
}

void MainWindow::mnuCreatePodcastClick() {
  RunDialogCommand([this] { dialogs_.collectionsDialog(store_); });
}

void MainWindow::mnuRunNowClick() {
  ShowErrors([this] {
    if (store_.GetPodcastRecords().empty()) {
      RunDialogCommand([] {
        ShowMessageBox(QString::fromLatin1(kNoCollectionCaption),
                       QString::fromLatin1(kNoCollectionText), MessageKind::Warning);
      });
      return;
    }
    // A run starts while a dialog is open too. A run going on here or in
    // another process drops the request silently.
    run_.Start();
  });
}

void MainWindow::mnuHelpClick() {
  ShowErrors([this] {
    const QUrl address = HelpAddress(iniPath_);
    if (!address.isEmpty()) dialogs_.openUrl(address);
  });
}

void MainWindow::mnuCloseClick() {
  if (closing_) return;
  closing_ = true;
  // Leaves every event loop, the modal dialogs' too; the run's worker is
  // waited for when this object is released.
  QCoreApplication::quit();
}

void MainWindow::schedulerThreadBegin() {
  if (!arrivals_.ShowsStart()) return;
  ShowErrors([this] {
    tray_.ShowBalloon(QString::fromLatin1(kTitle),
                      QStringLiteral("Tagvale Processing now, please wait..."));
  });
}

void MainWindow::schedulerThreadFinish(const RunReport& report) {
  if (!arrivals_.ShowsFinish(report)) return;
  ShowErrors([&] {
    if (!report.Error.isEmpty()) {
      ShowMessageBox(QStringLiteral("Application Error"), report.Error, MessageKind::Error);
    }
    tray_.HideBalloon();
    alerts_.Show(report);
  });
  // The schedule timer is switched on after this, by the hand-over.
}

}  // namespace tagvale

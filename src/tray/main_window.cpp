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
    dialogs.scheduleDialog = [](CollectionStore& store) { ShowScheduleDialog(store); };
  }
  if (!dialogs.collectionsDialog) {
    dialogs.collectionsDialog = [](CollectionStore& store) {
      ShowCollectionsDialog(store, QString::fromLatin1(kTitle));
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
      settings_(setup.dataFolder + kSettingsFileName),
      store_(settings_),
      schedule_(store_, nullptr, std::move(setup.clock)),
      run_([this] { return store_.Collections(); },
           setup.tags ? std::move(setup.tags) : TagUpdateRun::TagFactory(&MakeId3RunTag),
           setup.dataFolder + kRunLockFileName),
      arrivals_(tray_, run_, store_, setup.iniPath, setup.dataFolder + kSettingsFileName) {
  connect(&run_, &TagUpdateRun::Started, this, &MainWindow::OnRunStarted);
  ConnectScheduleToRun(schedule_, run_, [this](const RunReport& report) { OnRunFinished(report); });
  connect(&schedule_, &ScheduleEvaluation::ErrorRaised, this, &ShowErrorMessage);

  const TrayMenu& menu = tray_.Menu();
  connect(menu.ScheduleAction(), &QAction::triggered, this, &MainWindow::OpenScheduleDialog);
  connect(menu.CollectionsAction(), &QAction::triggered, this, &MainWindow::OpenCollectionsDialog);
  connect(menu.RunNowAction(), &QAction::triggered, this, &MainWindow::RunNow);
  connect(menu.HelpAction(), &QAction::triggered, this, &MainWindow::OpenHelp);
  connect(menu.ShutDownAction(), &QAction::triggered, this, &MainWindow::ShutDown);
  connect(&tray_, &SystemTray::CloseRequested, this, &MainWindow::ShutDown);

  StartUp();
}

void MainWindow::StartUp() {
  // 1. The settings document; on failure the file is left as it is.
  if (!settings_.OpenSettingsDocument()) {
    ShowMessageBox(QString::fromLatin1(kTitle), settings_.OpenFailureMessage(), MessageKind::Error);
  }
  // 2. The run's stopwatch belongs to the run. 3. The tray and its balloon.
  tray_.Show();
  tray_.ShowBalloon(QString::fromLatin1(kTitle), QStringLiteral("Tagvale Staterd"));
  // 4. The version of the running executable's own file.
  tray_.Menu().VersionAction()->setText(
      QStringLiteral("Version ") +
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
  if (!closing_ && settings_.State() != DocumentState::Closed) {
    ShowErrors([this] {
      if (!settings_.SettingsFileExists()) dialogs_.scheduleDialog(store_);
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

void MainWindow::OpenScheduleDialog() {
  RunDialogCommand([this] { dialogs_.scheduleDialog(store_); });
}

void MainWindow::OpenCollectionsDialog() {
  RunDialogCommand([this] { dialogs_.collectionsDialog(store_); });
}

void MainWindow::RunNow() {
  ShowErrors([this] {
    if (store_.Collections().empty()) {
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

void MainWindow::OpenHelp() {
  ShowErrors([this] {
    const QUrl address = HelpAddress(iniPath_);
    if (!address.isEmpty()) dialogs_.openUrl(address);
  });
}

void MainWindow::ShutDown() {
  if (closing_) return;
  closing_ = true;
  // Leaves every event loop, the modal dialogs' too; the run's worker is
  // waited for when this object is released.
  QCoreApplication::quit();
}

void MainWindow::OnRunStarted() {
  if (!arrivals_.ShowsStart()) return;
  ShowErrors([this] {
    tray_.ShowBalloon(QString::fromLatin1(kTitle),
                      QStringLiteral("Tagvale Processing now, please wait..."));
  });
}

void MainWindow::OnRunFinished(const RunReport& report) {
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

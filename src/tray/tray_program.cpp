#include "tray/tray_program.h"

#include <QApplication>
#include <cstdio>

#include "activity/activity_log.h"
#include "base/data_folder.h"
#include "base/desktop_id.h"
#include "base/single_instance.h"
#include "tray/main_window.h"

namespace tagvale {

namespace {

void PrintError(const QString& text) {
  std::fprintf(stderr, "tagvale: %s\n", text.toUtf8().constData());
}

}  // namespace

bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

int RunTrayProgram(int& argc, char** argv, const QString& dataDir) {
  if (!DisplayAvailable()) {
    PrintError(QStringLiteral("no display: use tagvale --run-now for a run without windows"));
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tagvale"));
  QApplication::setApplicationVersion(QStringLiteral(TAGVALE_VERSION_TEXT));
  // Ties the windows and the tray icon to the installed desktop entry (its
  // name and icon), as Wayland compositors and StatusNotifierItem hosts ask.
  QApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  // The program lives in the tray: closing its last message box must not end it.
  QApplication::setQuitOnLastWindowClosed(false);

  SingleInstance instance(SingleInstanceFolder());
  switch (instance.TryAcquire()) {
    case SingleInstance::Outcome::Acquired:
      break;
    case SingleInstance::Outcome::HeldElsewhere:
      return 0;
    case SingleInstance::Outcome::Failed:
      PrintError(QStringLiteral("cannot create the lock ") + instance.FilePath());
      return 1;
  }

  if (!DataFolder::Select(dataDir)) {
    PrintError(QStringLiteral("cannot create the data folder ") + dataDir);
    return 1;
  }
  // A damaged activity file is named on standard error and otherwise ignored.
  ActivityLog activityLog;
  activityLog.Load();

  MainWindow window({DataFolder::Path(), DataFolder::IniPath(), {}, {}, {}});
  return QApplication::exec();
}

}  // namespace tagvale

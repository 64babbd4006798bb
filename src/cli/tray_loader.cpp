#include "cli/tray_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

#include "base/tray_entry.h"

namespace tagvale {

namespace {

void PrintError(const QString& text) {
  std::fprintf(stderr, "tagvale: %s\n", text.toUtf8().constData());
}

// The folder of the running program's file, its links resolved; there is no
// application object yet to ask.
QString ExecutableFolder() {
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

// The installed place when the module is there, else the build tree's; a
// missing module is reported at the installed place.
QString TrayModulePath() {
  const QString folder = ExecutableFolder();
  QString installed =
      QDir::cleanPath(folder + QStringLiteral("/" TAGVALE_TRAY_MODULE_DIR_FROM_BIN "/") +
                      QLatin1String(kTrayModuleFileName));
  QString beside = folder + QLatin1Char('/') + QLatin1String(kTrayModuleFileName);
  if (!QFileInfo::exists(installed) && QFileInfo::exists(beside)) return beside;
  return installed;
}

}  // namespace

int StartTrayProgram(int& argc, char** argv, const QString& dataDir) {
  // Never unloaded: the tray program's objects live until the process ends.
  QLibrary module(TrayModulePath());
  if (!module.load()) {
    PrintError(QStringLiteral("cannot start the tray program: ") + module.errorString());
    return 1;
  }
  const auto entry = reinterpret_cast<TrayProgramEntry>(module.resolve(kTrayProgramEntryName));
  if (entry == nullptr) {
    // QLibrary says no more than "Unknown error" here: the module and the
    // entry are named instead.
    PrintError(QStringLiteral("cannot start the tray program: %1 offers no %2")
                   .arg(module.fileName(), QLatin1String(kTrayProgramEntryName)));
    return 1;
  }
  return entry(&argc, argv, dataDir.toUtf8().constData());
}

}  // namespace tagvale

#include "base/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/app_folder.h"

namespace tagvale {

namespace {

QString& ChosenFolder() {
  static QString folder;
  return folder;
}

QString WithTrailingSlash(const QString& folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

QString DataFolder::Choose(const QString& requested, const QString& programFolder,
                           const QString& configFolder) {
  if (!requested.isEmpty()) return requested;
  // Only a portable copy keeps its data beside the executable. Whether that
  // folder is writable says nothing: root, or a prefix in the home folder,
  // may write into an installed program's folder.
  if (QFileInfo(QDir(programFolder).filePath(kSettingsFileName)).isFile()) return programFolder;
  return configFolder;
}

bool DataFolder::Select(const QString& requested) {
  const QString folder =
      Choose(requested, GetAppFolder(),
             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
  if (!QDir().mkpath(folder)) return false;
  Set(folder);
  return true;
}

void DataFolder::Set(const QString& folder) {
  ChosenFolder() = WithTrailingSlash(QDir(folder).absolutePath());
}

QString DataFolder::Path() {
  return ChosenFolder().isEmpty() ? GetAppFolder() : ChosenFolder();
}

QString DataFolder::IniPath() {
  return Path() + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
         QStringLiteral(".INI");
}

}  // namespace tagvale

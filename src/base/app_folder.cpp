/*
 * Finds the executable's folder and answers version questions about the executable alone. Both go
 * through applicationFilePath, so the application object must exist first.
 */
#include "base/app_folder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "base/text_fields.h"

namespace tagvale {

namespace {

bool IsOwnExecutable(const QString& fileName) {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  if (!fileName.contains(u'/') && !fileName.contains(u'\\')) {
    return fileName == executable.fileName();
  }
  // canonicalFilePath is empty for a missing file; without that test two missing paths would
  // compare as equal.
  const QString canonical = QFileInfo(fileName).canonicalFilePath();
  return !canonical.isEmpty() && canonical == executable.canonicalFilePath();
}

}  // namespace

QString GetAppFolder() {
  const QFileInfo executable(QCoreApplication::applicationFilePath());
  QString folder = executable.canonicalPath();
  // The canonical path is empty when the executable no longer exists on disk, for example after
  // being replaced while running.
  if (folder.isEmpty()) folder = executable.absolutePath();
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString GetFileVersionText(const QString& fileName) {
  if (fileName.isEmpty() || !IsOwnExecutable(fileName)) return {};
  return FormatVersionText(QStringLiteral(TAGVALE_VERSION_TEXT));
}

QString FormatVersionText(const QString& versionText) {
  return QStringLiteral("%1.%2.%3")
      .arg(GetDelimitedField(versionText, 0, "."), GetDelimitedField(versionText, 1, "."),
           GetDelimitedField(versionText, 3, "."));
}

}  // namespace tagvale

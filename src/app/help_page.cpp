/*
 * Picks the address of the help page from three sources, stopping at the first that has one. Only
 * the last source writes to disk, and it does so again only when the cached bytes differ from the
 * compiled-in page.
 */
#include "app/help_page.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "settings/web_addresses.h"
#include "ui/program_resources.h"

namespace tagvale {

namespace {

// Writes the compiled-in page unless the copy already holds it.
QUrl CopyOfBundledPage() {
  InitProgramResources();
  QFile bundled(QString::fromLatin1(kHelpPageResource));
  if (!bundled.open(QIODevice::ReadOnly)) return {};
  const QByteArray page = bundled.readAll();

  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
  const QString path = folder + QStringLiteral("/index.html");
  QFile existing(path);
  // Compares contents, so a page that changed with the program replaces the old copy. A missing
  // copy fails to open and is written below.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == page) {
    return QUrl::fromLocalFile(path);
  }
  QSaveFile copy(path);
  // The folder must exist before the file is opened in it. QSaveFile replaces the old copy only on
  // commit, so a failed write leaves that copy intact.
  if (!QDir().mkpath(folder) || !copy.open(QIODevice::WriteOnly) ||
      copy.write(page) != page.size() || !copy.commit()) {
    return {};
  }
  return QUrl::fromLocalFile(path);
}

}  // namespace

QUrl HelpAddress(const QString& iniPath) {
  const QUrl web = ReadWebAddress(iniPath, kHelpAddressKey);
  if (!web.isEmpty()) return web;
  const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   QString::fromLatin1(kInstalledHelpPage));
  if (!installed.isEmpty()) return QUrl::fromLocalFile(installed);
  return CopyOfBundledPage();
}

}  // namespace tagvale

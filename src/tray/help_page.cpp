/*
 * Works out where the help page is and gets it in front of the user. HelpAddress tries its sources
 * in order and returns at the first hit, so CopyOfBundledPage touches the disk only when neither
 * the INI file nor an installation offers a page. OpenHelpPage is separate: it takes a ready
 * address and reports a failed opening by message box, not by an exception.
 */
#include "tray/help_page.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

#include "settings/web_addresses.h"
#include "tray/widgets/message_box.h"
#include "tray/widgets/program_resources.h"

namespace tagvale {

namespace {

// Writes the compiled-in page unless the copy already holds it.
QUrl CopyOfBundledPage() {
  InitProgramResources();
  QFile bundled(QString::fromLatin1(kHelpPageResource));
  if (!bundled.open(QIODevice::ReadOnly))
    throw std::logic_error("the help page is not compiled in");
  const QByteArray page = bundled.readAll();

  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
  const QString path = folder + QStringLiteral("/index.html");
  QFile existing(path);
  // The comparison covers every byte, so a copy that differs in any way is replaced. A missing or
  // unreadable file simply falls through to the writing below.
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == page) {
    return QUrl::fromLocalFile(path);
  }
  // Ends in a throw each time, so no code after a call to it runs.
  const auto fail = [&path](const QString& reason) {
    throw std::runtime_error(QStringLiteral("The help page cannot be written to %1: %2")
                                 .arg(path, reason)
                                 .toStdString());
  };
  if (!QDir().mkpath(folder)) fail(QStringLiteral("the folder cannot be created"));
  QSaveFile copy(path);
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
  // leaves an earlier copy intact.
  if (!copy.open(QIODevice::WriteOnly) || copy.write(page) != page.size() || !copy.commit()) {
    fail(copy.errorString());
  }
  return QUrl::fromLocalFile(path);
}

}  // namespace

QUrl HelpAddress(const QString& iniPath) {
  QUrl web = ReadWebAddress(iniPath, kHelpAddressKey);
  if (!web.isEmpty()) return web;
  const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   QString::fromLatin1(kInstalledHelpPage));
  if (!installed.isEmpty()) return QUrl::fromLocalFile(installed);
  return CopyOfBundledPage();
}

void OpenHelpPage(const QUrl& address, const AddressOpener& open) {
  // An empty `open` selects the desktop's own opener.
  const bool opened = open ? open(address) : QDesktopServices::openUrl(address);
  if (opened) return;
  // A local page is named as a plain path, without the file scheme, so it can be pasted into a
  // file manager.
  const QString where = address.isLocalFile() ? address.toLocalFile() : address.toString();
  ShowMessageBox(QStringLiteral("Tagvale"),
                 QStringLiteral("No browser could be started to show the help page. You can open "
                                "it yourself: %1")
                     .arg(where),
                 MessageKind::Information);
}

}  // namespace tagvale

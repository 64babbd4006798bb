// The address "Help" opens: a web address from the INI file, else the help
// page installed with the program, else the copy compiled into it; and
// opening it where the desktop may have no browser to start.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace tagvale {

// Where an installation puts the help page, under a data folder of the
// system (/usr/share, /usr/local/share, ~/.local/share, ...).
inline constexpr char kInstalledHelpPage[] = "tagvale/help/index.html";

// The INI's http or https address; else the installed page; else the
// compiled-in page written to the user's cache folder (a browser cannot open
// the program's resources). Throws std::runtime_error naming the page's path
// when that copy cannot be written.
QUrl HelpAddress(const QString& iniPath);

// Hands `address` to `open` (the desktop's opener of addresses). When that
// fails (no browser, no opener on the desktop) a message box names the
// page's path, or its web address, so that the user can open it by hand.
using AddressOpener = std::function<bool(const QUrl&)>;
void OpenHelpPage(const QUrl& address, const AddressOpener& open = {});

}  // namespace tagvale

// The address "Help" opens: a web address from the INI file, else the help
// page installed with the program, else the copy compiled into it.
#pragma once

#include <QString>
#include <QUrl>

namespace tagvale {

// Where an installation puts the help page, under a data folder of the
// system (/usr/share, /usr/local/share, ~/.local/share, ...).
inline constexpr char kInstalledHelpPage[] = "tagvale/help/index.html";

// The INI's http or https address; else the installed page; else the
// compiled-in page written to the user's cache folder (a browser cannot open
// the program's resources). An empty URL when that copy cannot be written.
QUrl HelpAddress(const QString& iniPath);

}  // namespace tagvale

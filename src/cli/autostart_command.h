// `tagvale --autostart [on|off]`: starting the tray program with the desktop
// session, through a desktop entry in the user's XDG autostart folder.
#pragma once

#include <QString>

namespace tagvale {

// XDG_CONFIG_HOME/autostart/org.tagvale.Tagvale.desktop (named after the
// program's desktop id), or ~/.config/autostart/... when XDG_CONFIG_HOME is
// not set.
QString AutostartEntryPath();

// XDG_CONFIG_HOME/autostart/tagvale.desktop: where versions before the
// desktop id wrote the entry. A user's entry there still starts the program
// after an upgrade, so the command finds it, and replaces or removes it.
QString EarlierAutostartEntryPath();

// The desktop entry that starts `program` (an absolute path), with
// `--data-dir dataDir` when `dataDir` is not empty.
QString AutostartEntryText(const QString& program, const QString& dataDir);

// Whether the entry at `path` exists and the desktop has not switched it off
// (Hidden=true, or GNOME's X-GNOME-Autostart-enabled=false).
bool IsAutostartEntryOn(const QString& path);

// `setting` "on" writes the entry for the running program and removes one
// under the earlier name (the session would start the program twice), "off"
// removes both, empty only asks. Prints the state that results ("on: PATH"
// or "off"; an entry under the earlier name counts while there is no other)
// and returns the exit code: 0, or 1 when an entry cannot be written or
// removed. Needs the application object.
int AutostartCommand(const QString& setting, const QString& dataDir);

}  // namespace tagvale

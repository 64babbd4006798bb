// `tagvale --autostart [on|off]`: starting the tray program with the desktop
// session, through a desktop entry in the user's XDG autostart folder.
#pragma once

#include <QString>

namespace tagvale {

// XDG_CONFIG_HOME/autostart/tagvale.desktop, or ~/.config/autostart/... when
// XDG_CONFIG_HOME is not set.
QString AutostartEntryPath();

// The desktop entry that starts `program` (an absolute path), with
// `--data-dir dataDir` when `dataDir` is not empty.
QString AutostartEntryText(const QString& program, const QString& dataDir);

// Whether the entry at `path` exists and the desktop has not switched it off
// (Hidden=true, or GNOME's X-GNOME-Autostart-enabled=false).
bool IsAutostartEntryOn(const QString& path);

// `setting` "on" writes the entry for the running program, "off" removes it,
// empty only asks. Prints the state that results ("on: PATH" or "off") and
// returns the exit code: 0, or 1 when the entry cannot be written or removed.
// Needs the application object.
int AutostartCommand(const QString& setting, const QString& dataDir);

}  // namespace tagvale

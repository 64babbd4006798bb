// `tagvale` without a command: the tray program. It is built into the module
// tagvale-tray.so (see tray_main.cpp), which `tagvale` loads only for it.
#pragma once

#include <QString>

namespace tagvale {

// Whether a window system can be reached: an X11 or Wayland display, or a
// platform chosen through QT_QPA_PLATFORM. Always true off Linux and BSD.
bool DisplayAvailable();

// Runs the tray program on the data folder `dataDir` (chosen as usual when
// empty) until "Shut Down"; returns the exit code. Without a display it says
// so on standard error and returns 1; when another copy runs for this user it
// returns 0 at once, silently. Creates the application object itself.
int RunTrayProgram(int& argc, char** argv, const QString& dataDir);

}  // namespace tagvale

// Starts the tray program from its module. The module carries everything that
// needs a window system (QtWidgets, QtGui, QtNetwork, QtDBus), so the commands
// without windows start without loading or relocating any of it.
#pragma once

#include <QString>

namespace tagvale {

// Loads tagvale-tray.so and runs the tray program in it on the data folder
// `dataDir` (empty: chosen as usual); returns its exit code. The module is
// looked for where it is installed (the program's ../lib/tagvale, as set at
// build time) and else beside the program, as in the build tree. When it
// cannot be loaded, says which file and why on standard error and returns 1.
int StartTrayProgram(int& argc, char** argv, const QString& dataDir);

}  // namespace tagvale

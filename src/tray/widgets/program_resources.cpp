/*
 * Registers the compiled-in resources once and builds the program's icon from them.
 */
#include "tray/widgets/program_resources.h"

// Q_INIT_RESOURCE names a function in the global namespace.
static void InitTagvaleQrc() {
  Q_INIT_RESOURCE(tagvale);
}

namespace tagvale {

void InitProgramResources() {
  // The static's initialiser runs only on the first call, so later calls register nothing again.
  static const bool initialised = [] {
    InitTagvaleQrc();
    return true;
  }();
  (void)initialised;
}

QIcon ProgramIcon() {
  InitProgramResources();
  QIcon icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/tagvale-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace tagvale

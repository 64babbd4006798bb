// The module's side of the tray program's entry point. Built into
// tagvale-tray.so only; its symbols from the static libraries stay hidden, so
// this function is all the module exports.
#include <QString>

#include "base/tray_entry.h"
#include "tray/tray_program.h"

extern "C" Q_DECL_EXPORT int tagvale_run_tray_program(int* argc, char** argv, const char* dataDir) {
  return tagvale::RunTrayProgram(*argc, argv, QString::fromUtf8(dataDir));
}

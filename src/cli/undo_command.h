// `tagvale --undo-last-run [--data-dir DIR]`: puts back the tags the last run
// of the data folder changed.
#pragma once

#include <QString>

namespace tagvale {

// Holds the data folder's run lock while it works. Prints each file restored
// to standard output and each file left alone or failed to standard error,
// then a summary line. Returns 0 when every file the run changed has its old
// tag again (or there is nothing to undo), else 1.
int UndoLastRunCommand(const QString& dataDir);

}  // namespace tagvale

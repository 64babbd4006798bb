// `tagvale --watch`: tagging files as they arrive, without any window, for a
// service of the user's session.
#pragma once

#include <QString>

#include "run/tag_update_run.h"

namespace tagvale {

// Runs once over the collections of the data folder `dataDir` (chosen as at
// start when empty), then watches their folders and runs whenever MP3 files
// have landed, until SIGTERM or SIGINT: a run going on then ends after its
// current file. Follows the collections as the settings file changes. Prints
// the first run's report and each later one's that wrote a file or met an
// error as --run-now does, warnings as they come. Returns 0 when ended by a
// signal, 1 when the settings cannot be loaded. Needs the application object.
int WatchCommand(const QString& dataDir, TagUpdateRun::TagFactory tags);

}  // namespace tagvale

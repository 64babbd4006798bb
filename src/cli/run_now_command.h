// `tagvale --run-now`: one tag update run without any window.
#pragma once

#include <QString>

#include "run/tag_update_run.h"

namespace tagvale {

// Runs once over the collections of the data folder `dataDir` (chosen as at
// start when empty). Prints the report's header and message lines to
// standard output, warnings and errors to standard error, and a progress
// line to standard error when that is a terminal. Returns the exit code: 0
// when the run went to its end; 1 when the settings cannot be loaded, there
// is no collection, another run holds the data folder, or an error ended the
// run. Needs the application object. `readEveryFile`: --full, no file is
// taken as known right.
int RunNowCommand(const QString& dataDir, TagUpdateRun::TagFactory tags,
                  bool readEveryFile = false);

// Prints a run's report as RunNowCommand does: the error on standard error,
// the header and message lines on standard output. Returns 0, or 1 when an
// error ended the run.
int PrintRunReport(const RunReport& report);

}  // namespace tagvale

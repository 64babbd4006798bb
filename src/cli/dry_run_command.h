// `tagvale --run-now --dry-run [--json]`: the scan, numbering and rules of a
// run, showing what it would change and writing nothing.
#pragma once

#include <QString>

#include "run/run_tag.h"

namespace tagvale {

// Prints the dry run's report of the collections of the data folder `dataDir`
// (chosen as at start when empty) to standard output, as text or JSON; an
// error that would end the run also on standard error. Takes no lock: it
// writes nothing. A file the last run's state knows right is not read, unless
// `readEveryFile`. Returns 0, or 1 as RunNowCommand would.
int DryRunCommand(const QString& dataDir, bool json, RunTagFactory tags,
                  bool readEveryFile = false);

}  // namespace tagvale

// What `tagvale --run-now --dry-run` tells: every file whose tag the run
// would change with its changes, the files the run would leave alone, the
// statistics lines, and the error that would end the run. Text for people,
// JSON for programs (described in docs/json-format.md).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "app/tag_change.h"
#include "run/run_report.h"

namespace tagvale {

struct DryRunReport {
  // In the order the run would write them.
  std::vector<TagChange> changes;
  RunReport run;
};

// Per file: its path, a line for the tag header and one per identifier
// ("  TIT2 (text) text=\"Old\" -> (text) text=\"New\""); then the warnings, how
// many files were not read, and the run's message lines.
QString DryRunText(const DryRunReport& report);

// One JSON object, indented, ending in a newline.
QByteArray DryRunJson(const DryRunReport& report);

}  // namespace tagvale

// The work of one run, done on its worker thread: scan every collection's
// folder, number each collection's files, and tag each file by the rules of
// its collection.
#pragma once

#include <QHash>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <vector>

#include "run/run_report.h"
#include "run/run_tag.h"
#include "run/work_list.h"
#include "settings/podcast_record.h"

namespace tagvale {

class RunWork {
 public:
  struct Listener {
    // Told after the first file, then at most every 100 ms, and after the last.
    std::function<void(int done, int total)> progress;
    std::function<void(const QString& warning)> warning;
  };

  // Every collection with its rule values, read at one moment: the view of
  // the settings the whole run works from.
  using CollectionSource = std::function<std::vector<PodcastRecord>()>;

  RunWork(CollectionSource collections, RunTag& tag, Listener listener = {});
  RunWork(const RunWork&) = delete;
  RunWork& operator=(const RunWork&) = delete;

  // Reads the collections once, then runs the three phases. An error ends the work at once; it is
  // kept in the report with the file it concerns, beside the statistics gathered so far.
  void Execute();

  const RunReport& Report() const { return report_; }

 private:
  void ReadCollections();
  void Scan();
  void NumberTracks();
  void TagFiles();
  void TagFile(const ScanRecord& record);
  void ApplyRules(const PodcastRecord& rules, const ScanRecord& record);
  // `path` names the file in a warning; `nativePath` is opened.
  bool ShouldWrite(const QString& path, const QByteArray& nativePath);
  // Keeps the warning in the report and tells the listener.
  void Warn(const QString& warning);
  const PodcastRecord& RulesFor(const QString& collectionName) const;

  CollectionSource source_;
  std::vector<PodcastRecord> collections_;
  // Each name's rules: those of the last collection carrying it.
  QHash<QString, const PodcastRecord*> rulesByName_;
  RunTag& tag_;
  Listener listener_;
  WorkList workList_;
  QTimeZone localZone_;  // taken once per run for the date stamps
  QString dateText_;     // the last date stamp taken for a dated collection
  QString currentFile_;  // named in an error
  RunReport report_;
};

}  // namespace tagvale

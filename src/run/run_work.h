// The work of one run, done on its worker thread: scan every collection's
// folder, number each collection's files, and tag each file by the rules of
// its collection.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/zone_dates.h"
#include "id3/id3_error.h"
#include "id3/id3_replacement_group.h"
#include "run/kept_modification_time.h"
#include "run/run_report.h"
#include "run/run_tag.h"
#include "run/undo_journal.h"
#include "run/work_list.h"
#include "settings/podcast_record.h"

namespace tagvale {

class RunWork {
 public:
  struct Listener {
    // Told after the first group of files, then at most every 100 ms, and
    // after the last.
    std::function<void(int done, int total)> progress;
    std::function<void(const QString& warning)> warning;
  };

  // Every collection with its rule values, read at one moment: the view of
  // the settings the whole run works from.
  using CollectionSource = std::function<std::vector<PodcastRecord>()>;

  // With an undo journal the files are tagged in groups: each group's entries
  // are flushed once, before any of its files is written. A group holds at
  // most this many files (each with its tag in memory).
  static constexpr std::size_t kGroupFiles = 256;

  RunWork(CollectionSource collections, RunTagFactory tags, Listener listener = {},
          const UndoJournalOptions& undo = {});
  RunWork(const RunWork&) = delete;
  RunWork& operator=(const RunWork&) = delete;

  // Reads the collections once, then runs the three phases. An error ends the work at once; it is
  // kept in the report with the file it concerns, beside the statistics gathered so far.
  void Execute();

  const RunReport& Report() const { return report_; }

 private:
  // A file whose tag is to be saved, read and changed by the rules.
  struct PendingSave {
    const ScanRecord* record;
    QByteArray nativePath;
    RunTag* tag;
    bool keepTime;  // the date prefix: the file keeps its modification time
  };

  void ReadCollections();
  void Scan();
  void NumberTracks();
  void TagFiles();
  // Opens and changes the files from `next` on until the group is full;
  // returns the position after the last file taken.
  std::size_t PrepareGroup(const std::vector<ScanRecord>& records, std::size_t next);
  // Whether the file's changed tag is to be saved.
  bool PrepareFile(const ScanRecord& record, const PodcastRecord& rules,
                   const QByteArray& nativePath, RunTag& tag);
  bool GroupHasRoom() const;
  // Flushes the journal of the group, then saves each of its files.
  void SaveGroup();
  void SaveFile(const PendingSave& save);
  // Puts the grown files saved so far in place, then the kept times back;
  // raises the first error that is not a refusal.
  void CompleteReplacements();
  RunTag& PooledTag(std::size_t index);
  void ApplyRules(const PodcastRecord& rules, const ScanRecord& record, RunTag& tag);
  bool ShouldWrite(const ScanRecord& record, const QByteArray& nativePath, const RunTag& tag);
  void WarnRefused(const ScanRecord& record, const id3::ID3SaveRefused& refused);
  const PodcastRecord& RulesFor(const QString& collectionName) const;
  void Warn(const QString& warning);

  CollectionSource source_;
  std::vector<PodcastRecord> collections_;
  // Each name's rules: those of the last collection carrying it.
  QHash<QString, const PodcastRecord*> rulesByName_;
  RunTagFactory tagFactory_;
  // One tag per file of a group; reused by the next group.
  std::vector<std::unique_ptr<RunTag>> tags_;
  std::vector<PendingSave> group_;
  // Grown files of the group, flushed together before they replace their
  // originals; and the times to set back once they are in place.
  id3::ID3ReplacementGroup replacements_;
  std::vector<KeptModificationTime> keptTimes_;
  Listener listener_;
  std::unique_ptr<UndoJournal> journal_;
  WorkList workList_;
  ZoneDates localDates_{QTimeZone()};        // in the system zone, taken once per run
  QString dateText_;                         // the last date stamp taken for a dated collection
  const ScanRecord* currentFile_ = nullptr;  // named in an error
  RunReport report_;
};

}  // namespace tagvale

// The work of one run, done on its worker thread: scan every collection's
// folder, number each collection's files, and tag each file by the rules of
// its collection.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/zone_dates.h"
#include "id3/id3_error.h"
#include "id3/id3_replacement_group.h"
#include "run/kept_modification_time.h"
#include "run/run_report.h"
#include "run/run_state.h"
#include "run/run_tag.h"
#include "run/undo_journal.h"
#include "run/work_list.h"
#include "settings/collection_record.h"

namespace tagvale {

// How a run uses what the last run knew of its files (RunState).
struct RunStateOptions {
  // The state file; empty: the run keeps none and reads every file.
  QString path;
  // The data folder the state belongs to; a state of another is not used.
  QString dataFolder;
  // false: every file is read, as if nothing were known (and a fresh state is written).
  bool readsState = true;
  // false (a dry run): no state is written and nothing is cleaned up.
  bool writesState = true;
  // Part of every file's digest: another version may tag differently.
  QByteArray programVersion = TAGVALE_VERSION_TEXT;
  // The moment now, in nanoseconds since the epoch; the system's clock when empty.
  std::function<std::int64_t()> now;
};

class RunWork {
 public:
  struct Listener {
    // Told after the first group of files, then at most every 100 ms, and
    // after the last.
    std::function<void(int done, int total)> progress;
    std::function<void(const QString& warning)> warning;
  };

  // Told on the worker of the files saved, as soon as the run is done with
  // each: a watch of the folders knows its own writes by them.
  struct SaveListener {
    // A file whose new tag is in place (its time put back).
    std::function<void(const QByteArray& nativePath)> written;
    // A file a save left untouched (another program had it open, it changed
    // meanwhile, or its tag is damaged).
    std::function<void(const QByteArray& nativePath)> refused;
  };

  // Every collection with its rule values, read at one moment: the view of
  // the settings the whole run works from.
  using CollectionSource = std::function<std::vector<CollectionRecord>()>;

  // With an undo journal the files are tagged in groups: each group's entries
  // are flushed once, before any of its files is written. A group holds at
  // most this many files (each with its tag in memory).
  static constexpr std::size_t kGroupFiles = 256;

  // With a state (RunStateOptions::path), a file the last run left right is
  // counted but not opened when its identity and the digest of its rules'
  // outcome are the same again; the state is written when the run ends, and
  // new files a killed run left beside grown ones are removed.
  RunWork(CollectionSource collections, RunTagFactory tags, Listener listener = {},
          const UndoJournalOptions& undo = {}, RunStateOptions state = {});
  RunWork(const RunWork&) = delete;
  RunWork& operator=(const RunWork&) = delete;

  // Reads the collections once, then runs the three phases. An error ends the work at once; it is
  // kept in the report with the file it concerns, beside the statistics gathered so far.
  void Execute();

  const RunReport& Report() const { return report_; }

  // Before Execute.
  void SetSaveListener(SaveListener listener) { saveListener_ = std::move(listener); }

  // Asks the work to end after the file being saved; from any thread. The
  // files after it are left for the next run, and a warning says so.
  void RequestStop() { stopRequested_ = true; }

 private:
  // A file whose tag is to be saved, read and changed by the rules.
  struct PendingSave {
    const ScanRecord* record;
    QByteArray nativePath;
    RunTag* tag;
    bool keepTime;  // the date prefix: the file keeps its modification time
  };

  // What became of a file's record in this run, for the state.
  enum class FileOutcome : std::uint8_t {
    NotReached,  // not tagged (an error ended the run first)
    Skipped,     // known right: not opened
    Right,       // read and found as the rules want it
    Changed,     // written, or left alone with a warning
  };
  // What PrepareFile decided.
  enum class Prepared { Save, Right, LeftAlone };

  // The error text: the file the run was at, then what went wrong.
  QString ErrorText(const std::string& message) const;
  void ReadCollections();
  void LoadState();
  void Scan();
  void NumberTracks();
  // Gives each file its digest and decides which files need no reading.
  void PlanReads();
  void TagFiles();
  // Writes what this run knows, unless it is what the last state held.
  void SaveState();
  // Calls `visit(begin, end)` for each file: the positions in byIdentity_ of
  // its records.
  template <typename Visit>
  void ForEachFile(Visit visit) const;
  // The digest of what a record's rules make of it, or nothing when its
  // collection's rules cannot be read.
  std::optional<std::uint64_t> RecordDigest(
      const ScanRecord& record, const std::vector<std::optional<std::uint64_t>>& folderDigests);
  // The date of the last write the listing saw, in the system zone.
  QDate ListedDate(const ScanRecord& record);
  // Whether the file of the records at byIdentity_ [begin, end) may be recorded as right.
  bool LeftRight(std::size_t begin, std::size_t end) const;
  RunState::Entry EntryOf(std::size_t begin) const;
  // Whether every listing of the file of the records at byIdentity_ [begin,
  // end) saw it alike: one that changed between two looks is not known.
  bool SameLookEveryTime(std::size_t begin, std::size_t end) const;
  // Opens and changes the files from `next` on until the group is full;
  // returns the position after the last file taken.
  std::size_t PrepareGroup(const std::vector<ScanRecord>& records, std::size_t next);
  // Reads the file and applies the rules: whether its changed tag is to be saved.
  Prepared PrepareFile(const ScanRecord& record, const CollectionRecord& rules,
                       const QByteArray& nativePath, RunTag& tag);
  void SetOutcome(std::size_t position, FileOutcome outcome);
  bool GroupHasRoom() const;
  // Flushes the journal of the group, then saves each of its files; returns
  // the first file a stop left unsaved, or null.
  const ScanRecord* SaveGroup();
  void SaveFile(const PendingSave& save);
  // Puts the grown files saved so far in place, then the kept times back;
  // raises the first error that is not a refusal.
  void CompleteReplacements();
  RunTag& PooledTag(std::size_t index);
  void ApplyRules(const CollectionRecord& rules, const ScanRecord& record, RunTag& tag);
  // Whether a file without a tag may get one; warns when not.
  bool MayGetTag(const ScanRecord& record, const QByteArray& nativePath);
  void WarnRefused(const ScanRecord& record, const id3::ID3SaveRefused& refused);
  // Tells the listener of the first `saved` files of the group, those refused aside.
  void TellWritten(std::size_t saved) const;
  const CollectionRecord& RulesFor(const QString& collectionName) const;
  void Warn(const QString& warning);

  CollectionSource source_;
  std::vector<CollectionRecord> collections_;
  // Each name's rules: those of the last collection carrying it.
  QHash<QString, const CollectionRecord*> rulesByName_;
  RunTagFactory tagFactory_;
  // One tag per file of a group; reused by the next group.
  std::vector<std::unique_ptr<RunTag>> tags_;
  std::vector<PendingSave> group_;
  QSet<QByteArray> refusedInGroup_;
  // Grown files of the group, flushed together before they replace their
  // originals; and the times to set back once they are in place.
  id3::ID3ReplacementGroup replacements_;
  std::vector<KeptModificationTime> keptTimes_;
  Listener listener_;
  SaveListener saveListener_;
  std::unique_ptr<UndoJournal> journal_;
  WorkList workList_;
  ZoneDates localDates_{QTimeZone()};  // in the system zone, taken once per run
  QString dateText_;                   // the last date stamp taken for a dated collection
  bool dateFellBack_ = false;  // dateText_ is not the file's own: its time could not be read
  const ScanRecord* currentFile_ = nullptr;  // named in an error
  RunReport report_;
  std::atomic<bool> stopRequested_ = false;

  RunStateOptions stateOptions_;
  RunState lastState_;
  RunState::Loaded loaded_ = RunState::Loaded::Missing;
  std::int64_t lookedNs_ = 0;  // when the run first looked at its files
  bool planned_ = false;
  // By a record's position in the work list: the digest over every record
  // of its file, and what became of it.
  std::vector<std::uint64_t> digests_;
  std::vector<FileOutcome> outcomes_;
  // Record positions in the order of their files' device and inode.
  std::vector<std::uint32_t> byIdentity_;
};

}  // namespace tagvale

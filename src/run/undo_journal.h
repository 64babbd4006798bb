// The undo journal a run writes in the data folder: before a file's tag is
// written, the file's old tag area, size and modification time and the area
// about to replace it are on disk, so that a crash at any moment leaves a
// journal that restores every file written before it. The entries of a group
// of files are gathered from previews and flushed once for the group; a save
// that was not previewed as it happens is journalled and flushed on its own.
// The journal of the last run is replaced when this run flushes its first
// entry, so a run that changes nothing keeps it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "id3/id3_file.h"
#include "id3/id3_tag_write_observer.h"
#include "run/undo_journal_format.h"

namespace tagvale {

// Beyond this the run goes on without undo: the journal holds two tag areas
// per file changed, and must not fill the data folder's disk.
inline constexpr std::int64_t kUndoJournalLimit = std::int64_t{256} << 20;

// Where a run keeps its undo journal; an empty path: it keeps none.
struct UndoJournalOptions {
  QString path;
  std::int64_t limitBytes = kUndoJournalLimit;
};

class UndoJournal : public id3::TagWriteObserver {
 public:
  // Told (on the thread using the journal) when the run goes on without undo.
  using Warn = std::function<void(const QString& warning)>;

  UndoJournal(const QString& path, std::int64_t limitBytes, Warn warn);
  UndoJournal(const UndoJournal&) = delete;
  UndoJournal& operator=(const UndoJournal&) = delete;

  // Takes what a previewed save would change; it waits for Flush.
  id3::TagWriteObserver& Planner() { return planner_; }
  // Bytes gathered since the last flush.
  std::size_t WaitingBytes() const { return waiting_.size(); }
  // Puts the gathered entries on disk.
  void Flush();
  // A save is about to write: done when Flush put this very change on disk;
  // otherwise it is journalled and flushed now.
  void BeforeTagWrite(const id3::TagAreaChange& change) override;

 private:
  class PlanObserver : public id3::TagWriteObserver {
   public:
    explicit PlanObserver(UndoJournal& journal) : journal_(journal) {}
    void BeforeTagWrite(const id3::TagAreaChange& change) override { journal_.Add(change); }

   private:
    UndoJournal& journal_;
  };
  // An entry record within `waiting_` or `flushed_`.
  struct EntryPlace {
    std::uint32_t index;
    std::string path;
    std::size_t offset;
    std::size_t size;
  };

  void Add(const id3::TagAreaChange& change);
  // Writes and flushes `waiting_`; the first time in a new file put in the
  // place of the last run's journal.
  void WriteWaiting();
  void Create();
  void Stop(const QString& warning);

  std::string path_;
  std::int64_t limit_;
  Warn warn_;
  PlanObserver planner_{*this};
  bool stopped_ = false;
  std::optional<id3::ID3File> file_;  // once created
  std::int64_t written_ = 0;
  std::uint32_t entryCount_ = 0;
  JournalBytes waiting_;
  std::vector<EntryPlace> waitingEntries_;
  // The entries of the last flush whose saves have not come yet.
  JournalBytes flushed_;
  std::vector<EntryPlace> flushedEntries_;
};

}  // namespace tagvale

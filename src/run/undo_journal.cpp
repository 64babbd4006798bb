/*
 * Gathers entry records in memory and puts them on disk ahead of the tag writes they cover.
 * Planned changes go through Add into waiting_, and Flush writes them and keeps them in flushed_.
 * BeforeTagWrite then compares the real change with what was flushed and journals it anew if it
 * differs or is absent. Reaching the size limit or failing to write ends journalling through Stop,
 * after which Add, Flush and BeforeTagWrite return at once.
 */
#include "run/undo_journal.h"

#include <QFile>
#include <algorithm>
#include <filesystem>

namespace tagvale {

namespace {

std::span<const std::uint8_t> Place(const JournalBytes& bytes, std::size_t offset,
                                    std::size_t size) {
  return std::span(bytes).subspan(offset, size);
}

}  // namespace

UndoJournal::UndoJournal(const QString& path, std::int64_t limitBytes, Warn warn)
    : path_(QFile::encodeName(path).toStdString()), limit_(limitBytes), warn_(std::move(warn)) {}

void UndoJournal::Add(const id3::TagAreaChange& change) {
  if (stopped_) return;
  JournalBytes record;
  AppendEntryRecord(record, change);
  // With 100 bytes written, 50 waiting and a record of 20, a limit of 170 still takes it and 169
  // does not.
  if (written_ + static_cast<std::int64_t>(waiting_.size() + record.size()) > limit_) {
    // What was gathered before still covers its files.
    AppendLimitRecord(waiting_, change.path);
    Flush();
    // If that write failed, Flush has already stopped the journal and warned.
    if (stopped_) return;
    Stop(QStringLiteral("%1: the undo journal is full (%2 MiB); the run goes on without undo "
                        "from this file on")
             .arg(QFile::decodeName(
                 QByteArray(change.path.data(), static_cast<qsizetype>(change.path.size()))))
             .arg(limit_ >> 20));
    return;
  }
  // Taken before the record is inserted, the size of waiting_ is the record's offset. The index
  // counts entries over the whole journal, as superseded records name them.
  waitingEntries_.push_back(
      {entryCount_++, std::string(change.path), waiting_.size(), record.size()});
  waiting_.insert(waiting_.end(), record.begin(), record.end());
}

void UndoJournal::Flush() {
  if (stopped_ || waiting_.empty()) return;
  try {
    WriteWaiting();
  } catch (const std::exception& error) {
    Stop(QStringLiteral("the undo journal %1 cannot be written (%2); the run goes on without undo")
             .arg(QFile::decodeName(QByteArray::fromStdString(path_)), error.what()));
    return;
  }
  // Bytes and places move together, so the offsets stay valid; the clear calls bring the
  // moved-from vectors to a known empty state.
  flushed_ = std::move(waiting_);
  flushedEntries_ = std::move(waitingEntries_);
  waiting_.clear();
  waitingEntries_.clear();
}

void UndoJournal::BeforeTagWrite(const id3::TagAreaChange& change) {
  if (stopped_) return;
  const auto flushed =
      std::find_if(flushedEntries_.begin(), flushedEntries_.end(),
                   [&](const EntryPlace& place) { return place.path == change.path; });
  if (flushed != flushedEntries_.end()) {
    JournalBytes record;
    AppendEntryRecord(record, change);
    const bool covered =
        std::ranges::equal(record, Place(flushed_, flushed->offset, flushed->size));
    // Erasing invalidates the iterator, so the index is copied first.
    const std::uint32_t index = flushed->index;
    flushedEntries_.erase(flushed);
    if (covered) return;
    // The file changed after its preview: that entry was never written.
    AppendSupersededRecord(waiting_, index);
  }
  Add(change);
  Flush();
}

void UndoJournal::WriteWaiting() {
  if (!file_) {
    Create();
    return;
  }
  file_->Seek(written_);
  file_->Write(waiting_.data(), waiting_.size());
  file_->FlushToDisk();
  // Advanced only after the flush, this is also the offset where the next write starts.
  written_ += static_cast<std::int64_t>(waiting_.size());
}

void UndoJournal::Create() {
  JournalBytes start;
  AppendSignature(start);
  id3::ID3File temporary = id3::ID3File::CreateUniqueBeside(path_);
  try {
    temporary.Write(start.data(), start.size());
    temporary.Write(waiting_.data(), waiting_.size());
    temporary.FlushToDisk();
    temporary.Close();
    // The old journal stays in place until its successor is complete on disk.
    id3::ReplaceFile(temporary.Path(), path_);
  } catch (...) {
    id3::RemoveFileQuietly(temporary.Path());
    throw;
  }
  // The journal's new name must be on disk before any file it covers changes.
  std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (folder.empty()) folder = ".";
  id3::ID3File(folder.string(), id3::ID3File::Access::Read).FlushToDisk();
  file_.emplace(path_, id3::ID3File::Access::ReadWrite);
  written_ = static_cast<std::int64_t>(start.size() + waiting_.size());
}

void UndoJournal::Stop(const QString& warning) {
  stopped_ = true;
  file_.reset();
  waiting_.clear();
  waitingEntries_.clear();
  flushedEntries_.clear();
  if (warn_) warn_(warning);
}

}  // namespace tagvale

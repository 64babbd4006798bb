#include "run/undo_last_run.h"

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "id3/id3_file.h"
#include "id3/id3_tag_file.h"
#include "run/kept_modification_time.h"
#include "run/undo_journal_format.h"

namespace tagvale {

namespace {

QString ShownPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

JournalBytes ReadJournal(const std::string& path) {
  id3::ID3File file(path, id3::ID3File::Access::Read);
  JournalBytes bytes(static_cast<std::size_t>(file.Size()));
  file.ReadExact(bytes.data(), bytes.size());
  return bytes;
}

bool StartsWith(id3::ID3File& file, const JournalArea& area) {
  return area == id3::ReadTagArea(file, static_cast<std::uint32_t>(area.size));
}

void RestoreModificationTime(const UndoEntry& entry) {
  SetModificationTimeIfDifferent(entry.path, FileTimeOfUnixNanoseconds(entry.modificationTime));
}

// Whether the file's first bytes are the area the run wrote. An area written
// in place may hold only a first part of it (a write cut off by a kill or a
// power loss): every byte is then the new or the old one at its place.
bool HoldsRunsArea(id3::ID3File& file, const UndoEntry& entry) {
  const std::vector<std::uint8_t> area =
      id3::ReadTagArea(file, static_cast<std::uint32_t>(entry.newArea.size));
  if (entry.oldArea.size != entry.newArea.size) return entry.newArea == area;
  for (std::size_t i = 0; i < area.size(); ++i) {
    if (area[i] != entry.newArea[i] && area[i] != entry.oldArea[i]) return false;
  }
  return !(entry.oldArea == area);
}

UndoneFile::Outcome Restore(const UndoEntry& entry) {
  id3::ID3File file(entry.path, id3::ID3File::Access::ReadWrite);
  const std::int64_t size = file.Size();
  const auto oldSize = static_cast<std::int64_t>(entry.oldArea.size);
  const auto newSize = static_cast<std::int64_t>(entry.newArea.size);
  if (size == entry.fileSize - oldSize + newSize && HoldsRunsArea(file, entry)) {
    // In place when the areas have one size, else through the engine's
    // crash-safe replacement; the audio is copied as it is.
    id3::ChangeTagSize(file, static_cast<std::uint32_t>(newSize), entry.oldArea.Bytes());
    RestoreModificationTime(entry);
    return UndoneFile::Outcome::Restored;
  }
  if (size == entry.fileSize && StartsWith(file, entry.oldArea)) {
    file.Close();
    // An undo stopped between a file's tag and its time leaves the time to do.
    RestoreModificationTime(entry);
    return UndoneFile::Outcome::AsBefore;
  }
  return UndoneFile::Outcome::ChangedSince;
}

UndoneFile Undo(const UndoEntry& entry) {
  UndoneFile file{ShownPath(entry.path), entry.path, UndoneFile::Outcome::Failed, {}};
  try {
    file.outcome = Restore(entry);
  } catch (const std::system_error& error) {
    file.reason = QString::fromStdString(error.code().message());
  } catch (const std::exception& error) {
    file.reason = QString::fromUtf8(error.what());
  }
  return file;
}

// Last entry first, so that a file the run tagged twice goes back step by
// step; once a step fails the file's earlier steps are not tried. One result
// per file, in the order the run first wrote them.
std::vector<UndoneFile> UndoEntries(const std::vector<UndoEntry>& entries) {
  std::vector<std::pair<std::size_t, UndoneFile>> files;  // by the file's first entry
  std::map<std::string, std::size_t> place;
  for (std::size_t index = entries.size(); index-- > 0;) {
    const UndoEntry& entry = entries[index];
    const auto [found, added] = place.try_emplace(entry.path, files.size());
    if (added) {
      files.emplace_back(index, Undo(entry));
      continue;
    }
    auto& [first, file] = files[found->second];
    first = index;
    if (!file.HasOldTag()) continue;
    UndoneFile step = Undo(entry);
    if (step.outcome != UndoneFile::Outcome::AsBefore) file = std::move(step);
  }
  std::ranges::sort(files, {}, &std::pair<std::size_t, UndoneFile>::first);
  std::vector<UndoneFile> result;
  result.reserve(files.size());
  for (auto& [first, file] : files) result.push_back(std::move(file));
  return result;
}

void MarkUndone(const std::string& path) {
  id3::ID3File file(path, id3::ID3File::Access::ReadWrite);
  JournalBytes record;
  AppendUndoneRecord(record);
  file.Seek(file.Size());
  file.Write(record.data(), record.size());
  file.FlushToDisk();
}

}  // namespace

bool UndoneFile::HasOldTag() const {
  return outcome == Outcome::Restored || outcome == Outcome::AsBefore;
}

bool UndoResult::Complete() const {
  return limitReachedAt.isEmpty() &&
         std::ranges::all_of(files, [](const UndoneFile& file) { return file.HasOldTag(); });
}

UndoResult UndoLastRun(const QString& journalPath) {
  UndoResult result;
  const std::string path = QFile::encodeName(journalPath).toStdString();
  if (!std::filesystem::exists(path)) return result;
  const JournalBytes bytes = ReadJournal(path);
  const UndoJournalContents contents = ParseUndoJournal(bytes);
  if (contents.undone) {
    result.journal = UndoResult::Journal::UndoneBefore;
    return result;
  }
  result.journal = UndoResult::Journal::Undone;
  result.limitReachedAt = ShownPath(contents.limitReachedAt);
  result.files = UndoEntries(contents.entries);
  const bool failed = std::ranges::any_of(result.files, [](const UndoneFile& file) {
    return file.outcome == UndoneFile::Outcome::Failed;
  });
  // A file that failed may be restored by trying again.
  if (!failed) MarkUndone(path);
  return result;
}

}  // namespace tagvale

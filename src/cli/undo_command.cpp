/*
 * Restores the files named in the undo journal while holding the folder's run lock, then removes
 * them from the run state and prints the outcome. The lock is taken before the journal is read, so
 * that no other holder of it works on the same folder meanwhile. ReportUndo comes last and turns
 * the journal's status and the outcome of each file into lines and the exit code.
 */
#include "cli/undo_command.h"

#include <QDir>

#include "base/data_folder.h"
#include "base/file_lock.h"
#include "cli/run_settings.h"
#include "run/run_state.h"
#include "run/tag_update_run.h"
#include "run/undo_journal_format.h"
#include "run/undo_last_run.h"

namespace tagvale {

namespace {

void PrintFile(const UndoneFile& file) {
  switch (file.outcome) {
    case UndoneFile::Outcome::Restored:
      PrintLine(stdout, "restored: " + file.path);
      break;
    case UndoneFile::Outcome::AsBefore:
      PrintLine(stdout, "already as before the run: " + file.path);
      break;
    case UndoneFile::Outcome::ChangedSince:
      PrintLine(stderr, "tagvale: " + file.path + ": changed since the run, left as it is");
      break;
    case UndoneFile::Outcome::Failed:
      PrintLine(stderr, "tagvale: " + file.path + ": cannot be restored: " + file.reason);
      break;
  }
}

int ReportUndo(const UndoResult& result) {
  switch (result.journal) {
    case UndoResult::Journal::None:
      PrintLine(stdout, "Nothing to undo: no run has changed a file in this data folder.");
      return 0;
    case UndoResult::Journal::UndoneBefore:
      PrintLine(stdout, "Nothing to undo: the last run was undone already.");
      return 0;
    case UndoResult::Journal::Undone:
      break;
  }
  int restored = 0;
  for (const UndoneFile& file : result.files) {
    PrintFile(file);
    // Adds 1 for a file that has its old tag and 0 for any other: five files with two left alone
    // give "3 of 5". UndoLastRunCommand uses the same test to choose what to forget.
    restored += file.HasOldTag();
  }
  if (!result.limitReachedAt.isEmpty()) {
    PrintLine(stderr, "tagvale: the run went on without undo from " + result.limitReachedAt +
                          " on (its undo journal was full); the files it changed from there on "
                          "keep their new tags");
  }
  PrintLine(stdout, QStringLiteral("Undo of the last run: %1 of %2 file(s) restored.")
                        .arg(restored)
                        .arg(result.files.size()));
  return result.Complete() ? 0 : 1;
}

}  // namespace

int UndoLastRunCommand(const QString& dataDir) {
  if (!DataFolder::Select(dataDir)) {
    PrintLine(stderr, "tagvale: cannot create the data folder " + dataDir);
    return 1;
  }
  // Lives until the function returns, so it covers the state update and the report as well as the
  // restoring. Without the lock the command ends before it touches the journal.
  FileLock lock(DataFolder::Path() + kRunLockFileName);
  if (!lock.TryLock()) {
    PrintLine(stderr,
              "tagvale: a run or an undo is going on in the data folder " + DataFolder::Path());
    return 1;
  }
  try {
    const UndoResult result = UndoLastRun(DataFolder::Path() + kUndoJournalFileName);
    std::vector<std::string> putBack;
    for (const UndoneFile& file : result.files) {
      // Files that did not get their old tag back are left out, so the call below does not name
      // them.
      if (file.HasOldTag()) putBack.push_back(file.nativePath);
    }
    // What the state knew of these files is the run's tag, not the old one.
    ForgetInRunState(DataFolder::Path() + kRunStateFileName,
                     QDir(DataFolder::Path()).absolutePath(), putBack);
    return ReportUndo(result);
  } catch (const std::exception& error) {
    PrintLine(stderr, QStringLiteral("tagvale: the undo journal cannot be read: %1")
                          .arg(QString::fromUtf8(error.what())));
    return 1;
  }
}

}  // namespace tagvale

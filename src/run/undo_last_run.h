// Takes the last run back: puts the old tag area into every file of the undo
// journal whose tag is still the one the run wrote, with its modification
// time, and leaves alone every file changed since by anything else.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace tagvale {

struct UndoneFile {
  enum class Outcome {
    Restored,      // the run's tag was replaced by the old one
    AsBefore,      // the file held its old tag already (the run never reached it)
    ChangedSince,  // something else changed the file after the run: left alone
    Failed,        // it could not be read or written
  };
  QString path;
  std::string nativePath;  // as the system names the file (bytes)
  Outcome outcome;
  QString reason;  // for Failed

  // Restored or AsBefore: the file is as before the run.
  bool HasOldTag() const;
};

struct UndoResult {
  enum class Journal { Undone, None, UndoneBefore };
  Journal journal = Journal::None;
  // One per file the run changed, in the order it first wrote them.
  std::vector<UndoneFile> files;
  // The file from which on the run went without undo; empty when it did not.
  QString limitReachedAt;

  // Whether every file the run changed has its old tag again.
  bool Complete() const;
};

// The caller holds the data folder's run lock. A journal that cannot be read
// raises std::exception. Unless a file failed, the journal is marked undone,
// so that undoing again does nothing.
UndoResult UndoLastRun(const QString& journalPath);

}  // namespace tagvale

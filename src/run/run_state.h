// What the last run knows of the files it left right: for each, its identity
// as the listing saw it and a digest of everything the rules' outcome
// depended on. A file whose identity and digest are the same again needs no
// reading. Kept in one file of the data folder, written whole when a run
// ends; a missing, damaged or foreign file means nothing is known.
//
// The file: a signature, the format version and the data folder it belongs
// to, the moment the run first looked at its files, the entries sorted by
// device and inode, then their count and the CRC-32 of everything before it;
// integers little-endian.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run/file_identity.h"

namespace tagvale {

class RunState {
 public:
  struct Entry {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::uint64_t digest = 0;

    bool operator==(const Entry&) const = default;
  };

  enum class Loaded { Known, Missing, Damaged, Foreign };

  // A change made in the same clock tick as a run's look at a file leaves
  // its change time as it was: a file changed this shortly before the run
  // looked is not known right.
  static constexpr std::int64_t kChangeMarginNs = 2'000'000'000;

  // Nothing known.
  RunState() = default;

  // The state at `path` when it belongs to the data folder `dataFolder`;
  // else nothing known, and `loaded` tells why. Never throws for the file's
  // contents.
  static RunState Load(const QString& path, const QString& dataFolder, Loaded& loaded);

  // Whether the file of `identity`, whose rules now give `digest`, is as the
  // last run left it right.
  bool KnowsRight(const FileIdentity& identity, std::uint64_t digest) const;

  const std::vector<Entry>& Entries() const { return entries_; }
  std::int64_t TakenNs() const { return takenNs_; }

  // Removes the entries of the files with these identities' device and inode.
  void Forget(const std::vector<FileIdentity>& files);

 private:
  friend class RunStateWriter;

  std::int64_t takenNs_ = 0;
  std::vector<Entry> entries_;
};

// Writes a state file whole: in a new file beside it, renamed over the old
// one on Commit, so that a reader sees the old state or the new one.
class RunStateWriter {
 public:
  // `takenNs`: the moment the run first looked at its files.
  RunStateWriter(const QString& path, const QString& dataFolder, std::int64_t takenNs);
  ~RunStateWriter();
  RunStateWriter(const RunStateWriter&) = delete;
  RunStateWriter& operator=(const RunStateWriter&) = delete;

  // Entries come sorted by device and inode, each file once.
  void Add(const RunState::Entry& entry);
  // Puts the state in place; throws std::runtime_error when it cannot.
  void Commit();

 private:
  class Output;
  std::unique_ptr<Output> output_;
};

// Writes `state` as the data folder's state at `path`.
void SaveRunState(const QString& path, const QString& dataFolder, const RunState& state);

// Makes the next run read the files at `nativePaths` (bytes), whatever the
// state at `path` knew of them; a state that cannot be written so is removed.
void ForgetInRunState(const QString& path, const QString& dataFolder,
                      const std::vector<std::string>& nativePaths);

}  // namespace tagvale

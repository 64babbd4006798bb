/*
 * Collects finished replacements and completes them in two phases, one common flush and then the
 * individual renames. Add keeps the running byte total that Full compares with its limit.
 */
#include "id3/id3_replacement_group.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tagvale::id3 {

void ID3ReplacementGroup::Add(ID3FileReplacement replacement) {
  bytes_ += replacement.Size();
  waiting_.push_back(std::move(replacement));
}

bool ID3ReplacementGroup::Full() const {
  return waiting_.size() >= kMaxFiles || bytes_ >= kMaxBytes;
}

bool ID3ReplacementGroup::Holds(const std::string& path) const {
  // Spares the file lookup when nothing waits.
  if (waiting_.empty()) return false;
  const std::optional<ID3File::Identity> identity = IdentityOf(path);
  return identity &&
         std::any_of(waiting_.begin(), waiting_.end(), [&](const ID3FileReplacement& replacement) {
           return replacement.OriginalIdentity() == *identity;
         });
}

std::vector<ID3ReplacementGroup::Failure> ID3ReplacementGroup::Complete() {
  // Emptying the group first means that it is empty even when the flush throws; the local vector
  // then drops the replacements.
  std::vector<ID3FileReplacement> waiting = std::exchange(waiting_, {});
  bytes_ = 0;
  std::vector<ID3File*> newFiles;
  newFiles.reserve(waiting.size());
  for (ID3FileReplacement& replacement : waiting) newFiles.push_back(&replacement.NewFile());
  FlushAllToDisk(newFiles);

  std::vector<Failure> failures;
  for (ID3FileReplacement& replacement : waiting) {
    // Caught per file, so that one failure does not stop the rest.
    try {
      replacement.PutInPlace();
    } catch (...) {
      failures.push_back({replacement.Original().Path(), std::current_exception()});
    }
  }
  return failures;
}

}  // namespace tagvale::id3

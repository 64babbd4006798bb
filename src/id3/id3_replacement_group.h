// Grown files of many saves, put in place together: their new files are
// written one after another, flushed to disk together, and only then renamed
// over their originals one by one. A flush per file would cost a journal
// commit and a device cache flush each; a crash at any moment still leaves
// every file either old or new, whole, since no rename comes before the
// flush of the file it moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "id3/id3_file_replacement.h"

namespace tagvale::id3 {

class ID3ReplacementGroup {
 public:
  // Each waiting file holds two open files (original and new), and its new
  // bytes wait in the system's cache until the flush: a group is completed
  // before it holds more.
  static constexpr std::size_t kMaxFiles = 64;
  static constexpr std::int64_t kMaxBytes = std::int64_t{256} << 20;

  ID3ReplacementGroup() = default;
  ID3ReplacementGroup(const ID3ReplacementGroup&) = delete;
  ID3ReplacementGroup& operator=(const ID3ReplacementGroup&) = delete;
  // Replacements never completed are dropped: their originals stay.
  ~ID3ReplacementGroup() = default;

  void Add(ID3FileReplacement replacement);
  bool Empty() const { return waiting_.empty(); }
  // Whether it should be completed before another file is added.
  bool Full() const;
  // Whether one of the waiting originals is the file `path` names, by this
  // name or another: that file must not be opened again before its
  // replacement is in place (opening it would break the claim on it).
  bool Holds(const std::string& path) const;

  struct Failure {
    std::string path;  // the original as opened
    std::exception_ptr error;
  };
  // Flushes every new file, then puts each in its original's place, in the
  // order they were added; the group is empty afterwards. When the flush
  // fails, every original stays as it was and the error is raised. A file
  // that cannot be put in place (ID3SaveRefused when another program opened
  // it meanwhile) stays as it was, is returned, and the others go on.
  std::vector<Failure> Complete();

 private:
  std::vector<ID3FileReplacement> waiting_;
  std::int64_t bytes_ = 0;
};

}  // namespace tagvale::id3

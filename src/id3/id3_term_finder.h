// The engine's one process-wide lookup object: frame ID texts of both ID
// lengths and the language codes, each kept as a sorted list that is built
// on first use and searched by bisection. Every term has at most four bytes,
// so each is kept as one number: a tag read looks up every frame's ID.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "id3/id3_frame_ids.h"

namespace tagvale::id3 {

class ID3TermFinder {
 public:
  // The one instance; safe to call from several threads at once.
  static const ID3TermFinder& Instance();

  ID3TermFinder(const ID3TermFinder&) = delete;
  ID3TermFinder& operator=(const ID3TermFinder&) = delete;

  // The identifier whose three- or four-character ID is `id` exactly;
  // fiUnknownFrame when the table has none.
  ID3FrameID FrameIDOf(std::string_view id) const;

  // Position of the lower-case form of `code` in the language-code table,
  // -1 when it is not there.
  int LanguageIndex(std::string_view code) const;

 private:
  using Entries = std::vector<std::pair<std::string, int>>;

  // A sorted list of distinct terms with a value each, built once from its
  // source on the first lookup (also when two threads look up at once).
  class SortedTerms {
   public:
    explicit SortedTerms(Entries (*source)()) : source_(source) {}
    // The value of `term`, -1 when absent.
    int Find(std::string_view term) const;

   private:
    Entries (*source_)();
    mutable std::once_flag built_;
    // Each term as its length and bytes in one number, in order of that number.
    mutable std::vector<std::pair<std::uint64_t, int>> entries_;
  };

  ID3TermFinder();

  SortedTerms ids2_3_;
  SortedTerms ids2_2_;
  SortedTerms languages_;
};

// True when `code` has exactly three characters and its lower-case form is
// in the language-code table.
bool IsLanguageCode(std::string_view code);

}  // namespace tagvale::id3

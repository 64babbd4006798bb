#include "id3/id3_term_finder.h"

#include <algorithm>
#include <optional>

#include "id3/id3_assert.h"
#include "id3/text/id3_language_codes.h"

namespace tagvale::id3 {

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

Entries FrameIDsOfLength(int length) {
  Entries entries;
  for (int id = 0; id < kFrameIDCount; ++id) {
    std::string text = FrameIDToText(static_cast<ID3FrameID>(id), length);
    if (!text.empty()) entries.emplace_back(std::move(text), id);
  }
  return entries;
}

Entries FourCharacterFrameIDs() {
  return FrameIDsOfLength(4);
}
Entries ThreeCharacterFrameIDs() {
  return FrameIDsOfLength(3);
}

Entries LanguageCodeEntries() {
  Entries entries;
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    entries.emplace_back(std::string(kLanguageCodes[i]), static_cast<int>(i));
  }
  return entries;
}

// The table holds ASCII codes only, so ASCII lower-casing is all a match needs.
std::string AsciiLowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

constexpr std::size_t kMaxTermLength = 4;

// The length above the bytes, so that a shorter term never equals a longer
// one ending in NUL bytes; nothing for a term longer than any in the tables.
std::optional<std::uint64_t> TermNumber(std::string_view term) {
  if (term.size() > kMaxTermLength) return std::nullopt;
  std::uint64_t number = term.size();
  for (char c : term) number = (number << 8) | static_cast<unsigned char>(c);
  return number;
}

bool TermLess(const std::pair<std::uint64_t, int>& entry, std::uint64_t term) {
  return entry.first < term;
}

}  // namespace

int ID3TermFinder::SortedTerms::Find(std::string_view term) const {
  std::call_once(built_, [this] {
    // Built by walking the source in order; a term already present keeps
    // its first value.
    for (const auto& [text, value] : source_()) {
      const std::optional<std::uint64_t> number = TermNumber(text);
      ID3Assert(number.has_value(), "Term too long for the lookup table");
      auto at = std::lower_bound(entries_.begin(), entries_.end(), *number, TermLess);
      if (at == entries_.end() || at->first != *number) entries_.emplace(at, *number, value);
    }
  });
  const std::optional<std::uint64_t> number = TermNumber(term);
  if (!number) return -1;
  auto at = std::lower_bound(entries_.begin(), entries_.end(), *number, TermLess);
  return at != entries_.end() && at->first == *number ? at->second : -1;
}

ID3TermFinder::ID3TermFinder()
    : ids2_3_(FourCharacterFrameIDs),
      ids2_2_(ThreeCharacterFrameIDs),
      languages_(LanguageCodeEntries) {}

const ID3TermFinder& ID3TermFinder::Instance() {
  // Initialised exactly once, even when threads ask at the same moment.
  static const ID3TermFinder instance;
  return instance;
}

ID3FrameID ID3TermFinder::FrameIDOf(std::string_view id) const {
  int found = -1;
  if (id.size() == 4) found = ids2_3_.Find(id);
  if (id.size() == 3) found = ids2_2_.Find(id);
  return found < 0 ? fiUnknownFrame : static_cast<ID3FrameID>(found);
}

int ID3TermFinder::LanguageIndex(std::string_view code) const {
  return languages_.Find(AsciiLowerCase(code));
}

bool IsLanguageCode(std::string_view code) {
  return code.size() == 3 && ID3TermFinder::Instance().LanguageIndex(code) >= 0;
}

}  // namespace tagvale::id3

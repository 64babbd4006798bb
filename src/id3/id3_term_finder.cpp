#include "id3/id3_term_finder.h"

#include <algorithm>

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

bool TermLess(const std::pair<std::string, int>& entry, std::string_view term) {
  return entry.first < term;
}

}  // namespace

int ID3TermFinder::SortedTerms::Find(std::string_view term) const {
  std::call_once(built_, [this] {
    // Built by walking the source in order; a term already present keeps
    // its first value.
    for (auto& [text, value] : source_()) {
      auto at = std::lower_bound(entries_.begin(), entries_.end(), text, TermLess);
      if (at == entries_.end() || at->first != text) entries_.emplace(at, std::move(text), value);
    }
  });
  auto at = std::lower_bound(entries_.begin(), entries_.end(), term, TermLess);
  return at != entries_.end() && at->first == term ? at->second : -1;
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

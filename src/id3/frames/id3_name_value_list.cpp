/*
 * Turns a body of paired, terminated texts into "name=value" entries and back. Read joins each
 * pair into one entry; Write and ByteSize both walk the entries through ForEachText, which splits
 * them again, so the size is counted over the same texts that are written.
 */
#include "id3/frames/id3_name_value_list.h"

#include <algorithm>
#include <vector>

#include "id3/id3_stream.h"
#include "id3/text/id3_text_codec.h"
#include "id3/text/id3_text_string.h"

namespace tagvale::id3 {

namespace {

constexpr char kEntrySeparator = '=';

// The bytes an empty name and value take: their two terminators.
std::int64_t EmptyEntrySize(ID3Encoding encoding) {
  // 2 bytes with one-byte terminators, 4 with two-byte ones.
  return std::int64_t{2} * TerminatorSize(encoding);
}

// Calls `action` with the name and then the value of every entry.
template <typename Action>
void ForEachText(const ID3StringList& entries, Action action) {
  for (const std::string& entry : entries) {
    auto [name, value] = ID3NameValueList::SplitEntry(entry);
    action(ID3TextString(std::move(name)));
    action(ID3TextString(std::move(value)));
  }
}

}  // namespace

std::pair<std::string, std::string> ID3NameValueList::SplitEntry(const std::string& entry) {
  std::size_t separator = entry.find(kEntrySeparator);
  if (separator == std::string::npos) return {entry, std::string()};
  // Only the first "=" splits: "mix=Ann=Bob" gives "mix" and "Ann=Bob".
  return {entry.substr(0, separator), entry.substr(separator + 1)};
}

void ID3NameValueList::Read(ID3Stream& stream, ID3Encoding encoding, bool followsText) {
  std::vector<std::string> entries;
  bool first = !followsText;
  while (stream.BytesLeftInFrame() > EmptyEntrySize(encoding)) {
    ID3TextString name;
    ID3TextString value;
    if (first) {
      stream.ReadText(name);
    } else {
      stream.ReadFurtherText(name);
    }
    stream.ReadFurtherText(value);
    // Cleared before the check for an empty pair, so a skipped first pair still counts as the text
    // that came first.
    first = false;
    // Stray terminators hold no entry (and a body of them no long list).
    if (name.Empty() && value.Empty()) continue;
    entries.push_back(name.Ansi() + kEntrySeparator + value.Ansi());
  }
  // The list is replaced only after the loop, so an exception while reading leaves the old
  // entries.
  Entries.AssignSilently(std::move(entries));
}

void ID3NameValueList::Write(ID3Stream& stream, ID3Encoding) const {
  ForEachText(Entries, [&](const ID3TextString& text) {
    stream.WriteText(text);
    stream.WriteTerminator();
  });
}

std::uint32_t ID3NameValueList::ByteSize(ID3Encoding, ID3Encoding target) const {
  std::uint32_t size = 0;
  ForEachText(Entries, [&](const ID3TextString& text) {
    // With one byte a character and a terminator, "mix=Ann" takes 3 + 1 + 3 + 1 = 8 bytes.
    size += TextByteSize(text, target) + TerminatorSize(target);
  });
  return size;
}

bool ID3NameValueList::IsEmpty(ID3Encoding) const {
  return Entries.Empty() || (Entries.Count() == 1 && Entries[0].empty());
}

void ID3NameValueList::Report(ID3FieldReport& report, ID3FieldNames names) const {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(Entries.Items().size());
  for (const std::string& entry : Entries) entries.push_back(SplitEntry(entry));
  report.Entries(names[0], entries);
}

bool ID3NameValueList::FitsLatin1(ID3Encoding) const {
  // An entry can be tested whole, because the joining "=" is itself in Latin-1.
  return std::ranges::all_of(Entries,
                             [](const std::string& entry) { return id3::FitsLatin1(entry); });
}

}  // namespace tagvale::id3

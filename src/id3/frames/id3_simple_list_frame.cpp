/*
 * Keeps a text frame's content as a list of items and converts it from and to one joined text or
 * several separate values. ReadValues and SetValues collect items and hand them to TakeItems,
 * which stores them as they are or passes a lone text to SetTextString for splitting by the
 * identifier's layout. ForEachValue gives them out again, joined or one by one. The joined text is
 * cached, so a change of the items has to clear it.
 */
#include "id3/frames/id3_simple_list_frame.h"

#include <unordered_set>

#include "id3/frames/id3_text_frame_rules.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_stream.h"
#include "id3/id3_term_finder.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

constexpr char kSeparator = '/';
constexpr std::size_t kLanguageLength = 3;
constexpr std::size_t kMaxListItems = 1024;

}  // namespace

ID3SimpleListFrame::ID3SimpleListFrame(ID3FrameOwner* controller, ID3FrameID id)
    : ID3FrameBase(controller, id) {
  // List() hands out a mutable reference, so edits can bypass this class's own methods; this
  // callback drops the stale joined text and reports the new size, except while the controller is
  // reading.
  list_.SetOnChange([this] {
    joined_.reset();
    if (Controller() == nullptr || !Controller()->Reading()) SizeChanged();
  });
}

// Leaves the size to the caller: ValidateFrame, for one, calls RecalcSize afterwards.
void ID3SimpleListFrame::StoreItems(std::vector<std::string> items) {
  joined_.reset();
  list_.AssignSilently(std::move(items));
}

ID3TextString ID3SimpleListFrame::GetTextString() const {
  return JoinedText();
}

const ID3TextString& ID3SimpleListFrame::JoinedText() const {
  // The separator follows the identifier, which a conversion may change.
  const bool slash = FrameRow(FrameID()).List == ID3ListLayout::Separator || nulSeparated_;
  // The separator is part of the cache key because it can change while the items stay: "eng" and
  // "deu" join to "engdeu" or to "eng/deu".
  if (!joined_ || joined_->withSeparator != slash) {
    std::string text;
    for (int i = 0; i < List().Count(); ++i) {
      if (i > 0 && slash) text.push_back(kSeparator);
      text += List()[i];
    }
    joined_ = Joined{slash, ID3TextString(std::move(text))};
  }
  return joined_->text;
}

void ID3SimpleListFrame::SetTextString(const ID3TextString& text) {
  const std::string ansi = text.Ansi();
  std::vector<std::string> items;
  switch (FrameRow(FrameID()).List) {
    case ID3ListLayout::Separator:
      if (!ansi.empty()) {
        std::size_t start = 0;
        for (;;) {
          std::size_t end = ansi.find(kSeparator, start);
          // "A/" gives "A" and an empty item. At the last item end is npos, and substr cuts the
          // oversized count down to the rest of the text.
          items.push_back(ansi.substr(start, end - start));
          if (end == std::string::npos) break;
          start = end + 1;
        }
      }
      break;
    case ID3ListLayout::FixedLength: {
      // Three characters per code; a shorter rest is dropped.
      const std::u16string wide = text.Wide();
      // "engde" gives "eng" alone.
      for (std::size_t i = 0; i + kLanguageLength <= wide.size(); i += kLanguageLength) {
        items.push_back(Utf16ToUtf8(wide.substr(i, kLanguageLength)));
      }
      break;
    }
    default:
      if (!ansi.empty()) items.push_back(ansi);
      break;
  }
  // One text carries no NUL-separated values, so the layout of the identifier decides again.
  nulSeparated_ = false;
  StoreItems(std::move(items));
}

void ID3SimpleListFrame::ForEachValue(const ValueAction& action) const {
  // An empty list still gives one empty text on this path, but no value at all in the loop below.
  if (!nulSeparated_ && !TerminatesEveryValue()) {
    VisitTextString(action);
    return;
  }
  for (const auto& item : List()) action(ID3TextString(item));
}

void ID3SimpleListFrame::ReadValues(ID3Stream& stream) {
  ClearFurtherValues();
  std::vector<std::string> items;
  ID3TextString first;
  stream.ReadText(first);
  items.push_back(first.Ansi());
  // As for every text frame: "A\0" is one value, "A\0\0" two.
  while (stream.BytesLeftInFrame() > 0) {
    ID3TextString value;
    if (stream.ReadFurtherText(value) == 0) break;
    items.push_back(value.Ansi());
    // A list held as items costs far more than its bytes: a longer one (no
    // real tag has it) is kept as stored instead.
    if (items.size() > kMaxListItems) FrameError("Too many list items");
  }
  TakeItems(std::move(items));
}

void ID3SimpleListFrame::SetValues(const std::vector<ID3TextString>& values) {
  ClearFurtherValues();
  std::vector<std::string> items;
  items.reserve(values.size());
  for (const ID3TextString& value : values) items.push_back(value.Ansi());
  // TakeItems reads the front item, so it must get at least one.
  if (items.empty()) items.emplace_back();
  TakeItems(std::move(items));
}

// A lone "A/B" in a "/" list is split into two items, while "A/B" and "C" read as two values stay
// two items.
void ID3SimpleListFrame::TakeItems(std::vector<std::string> items) {
  if (TerminatesEveryValue() || items.size() > 1) {
    // TCON: an empty text read is no item.
    if (items.size() == 1 && items.front().empty()) items.clear();
    StoreItems(std::move(items));
    nulSeparated_ = !TerminatesEveryValue();
    return;
  }
  SetTextString(ID3TextString(std::move(items.front())));
}

void ID3SimpleListFrame::ReportValues(ID3FieldReport& report, ID3FieldNames) const {
  report.Texts("items", List().Items());
}

bool ID3SimpleListFrame::TerminatesEveryValue() const {
  return FrameRow(FrameID()).List == ID3ListLayout::Terminated;
}

// Works on a copy of the items, so nothing in the frame changes unless a correction is stored at
// the end.
bool ID3SimpleListFrame::ValidateFrame(FrameCheckAction action) {
  ID3TextCheck check = FrameRow(FrameID()).Check;
  std::vector<std::string> items = List().Items();
  bool corrected = false;
  for (std::string& item : items) {
    if (check == ID3TextCheck::Language) {
      if (item == "XXX" || IsLanguageCode(item)) continue;
      if (action == fcaRaise) FrameError("'" + item + "' is an invalid language value");
      if (action == fcaReport) return false;
      item = "XXX";
      corrected = true;
    } else if (check == ID3TextCheck::ListItems && !nulSeparated_) {
      if (item.find(kSeparator) == std::string::npos) continue;
      if (action == fcaRaise) {
        FrameError("Invalid char '" + std::string(1, kSeparator) + "' in string '" + item +
                   "' in list");
      }
      if (action == fcaReport) return false;
      // "AC/DC" becomes "ACDC": the item stays one item.
      std::erase(item, kSeparator);
      corrected = true;
    }
  }
  if (corrected) {
    StoreItems(std::move(items));
    RecalcSize();
  }
  return true;
}

// Items are compared as exact text and added in the order met: "A", "B" with a duplicate's "B",
// "C", "C" gives "A", "B", "C".
void ID3SimpleListFrame::TakeValuesOf(std::span<const ID3Frame* const> duplicates) {
  std::vector<std::string> items = List().Items();
  std::unordered_set<std::string> held(items.begin(), items.end());
  const std::size_t before = items.size();
  for (const ID3Frame* duplicate : duplicates) {
    const auto* other = dynamic_cast<const ID3SimpleListFrame*>(duplicate);
    if (other == nullptr) continue;
    for (const std::string& item : other->List()) {
      if (held.insert(item).second) items.push_back(item);
    }
  }
  // With nothing added, the frame keeps its present separator too.
  if (items.size() == before) return;
  // NUL-separated, an item holding "/" stays one item.
  nulSeparated_ = !TerminatesEveryValue();
  // Assigned after the flag is set, so that a size taken on the list's change already counts the
  // new separator.
  List().Assign(std::move(items));
}

}  // namespace tagvale::id3

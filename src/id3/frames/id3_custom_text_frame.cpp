/*
 * Reads, measures, writes and merges the values of a text frame. The first value passes through
 * the virtual text methods and the rest sit in `further_`; ForEachValue joins them in writing
 * order. Write and ByteSize count separators by the same rules and share NeedsClosingTerminator,
 * so a change to one needs the matching change in the other, or the size would no longer fit the
 * bytes written.
 */
#include "id3/frames/id3_custom_text_frame.h"

#include <unordered_set>

#include "id3/frames/id3_text_frame_rules.h"
#include "id3/id3_frame_owner.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

bool ID3CustomTextFrame::AcceptsNewFrame(const ID3FrameOwner& controller, ID3FrameID id) {
  return !controller.HasFrameOf(id);
}

void ID3CustomTextFrame::ForEachValue(const ValueAction& action) const {
  VisitTextString(action);
  further_.ForEach(action);
}

std::vector<ID3TextString> ID3CustomTextFrame::CollectValues() const {
  std::vector<ID3TextString> values;
  ForEachValue([&](const ID3TextString& value) { values.push_back(value); });
  return values;
}

void ID3CustomTextFrame::SetValues(const std::vector<ID3TextString>& values) {
  // An empty list still stores an empty text, so the previous first value does not linger.
  SetTextString(values.empty() ? ID3TextString{} : values.front());
  further_.Clear();
  for (std::size_t i = 1; i < values.size(); ++i) further_.Append(values[i]);
}

void ID3CustomTextFrame::ReadValues(ID3Stream& stream) {
  further_.Clear();
  ID3TextString first;
  stream.ReadText(first);
  SetTextString(first);
  // A terminator at the very end closes the last value and starts none
  // ("A\0" is one value): the loop ends there. An empty value after it
  // ("A\0\0") is a value of its own.
  while (stream.BytesLeftInFrame() > 0) {
    ID3TextString value;
    if (stream.ReadFurtherText(value) == 0) break;
    further_.Append(value);
  }
}

void ID3CustomTextFrame::Values::Write(ID3Stream& stream, ID3Encoding) const {
  const bool terminated = Seen().TerminatesEveryValue();
  std::uint32_t count = 0;
  std::uint32_t lastSize = 0;
  Seen().ForEachValue([&](const ID3TextString& value) {
    // "A" and "B" become A, NUL, B here; when every value is terminated, the NUL after each value
    // takes the separator's place.
    if (count > 0 && !terminated) stream.WriteTerminator();
    const std::int64_t before = stream.Position();
    stream.WriteText(value);
    // Taken from the stream position, so a byte order mark counts and an empty value that has one
    // is not treated as zero bytes.
    lastSize = static_cast<std::uint32_t>(stream.Position() - before);
    if (terminated) stream.WriteTerminator();
    ++count;
  });
  if (NeedsClosingTerminator(count, lastSize)) stream.WriteTerminator();
}

// In Latin-1, "A" and an empty value would end as A, NUL and read back as "A" alone; a second NUL
// keeps both. A single value has no separator before it and needs none.
bool ID3CustomTextFrame::Values::NeedsClosingTerminator(std::uint32_t count,
                                                        std::uint32_t lastSize) const {
  // A last value written as no bytes at all would leave the body ending with
  // the separator before it, which a reader takes as closing the value before.
  return !Seen().TerminatesEveryValue() && count > 1 && lastSize == 0;
}

std::uint32_t ID3CustomTextFrame::Values::ByteSize(ID3Encoding, ID3Encoding target) const {
  std::uint32_t size = 0;
  std::uint32_t count = 0;
  std::uint32_t lastSize = 0;
  Seen().ForEachValue([&](const ID3TextString& value) {
    lastSize = TextByteSize(value, target);
    size += lastSize;
    ++count;
  });
  // The test for 0 keeps the unsigned `count - 1` from wrapping. In Latin-1, "A", "BC" and an
  // empty value take 3 bytes of text, 2 separators and 1 closing terminator, 6 in all.
  std::uint32_t terminators = Seen().TerminatesEveryValue() ? count : (count == 0 ? 0 : count - 1);
  if (NeedsClosingTerminator(count, lastSize)) ++terminators;
  return size + terminators * TerminatorSize(target);
}

bool ID3CustomTextFrame::Values::IsEmpty(ID3Encoding) const {
  // The text is empty, in every encoding: an empty UTF-16 text still takes
  // its byte order mark, which is no content.
  std::uint32_t count = 0;
  bool empty = true;
  Seen().ForEachValue([&](const ID3TextString& value) {
    ++count;
    empty = empty && value.Empty();
  });
  // Two empty values do not count as empty, since their number is content too.
  return count == 0 || (count == 1 && empty);
}

bool ID3CustomTextFrame::Values::FitsLatin1(ID3Encoding) const {
  bool fits = true;
  Seen().ForEachValue([&](const ID3TextString& value) { fits = fits && value.FitsLatin1(); });
  return fits;
}

// Can be const because the text and further values belong to the frame, not to this object.
void ID3CustomTextFrame::Values::Clear() const {
  Changed().SetTextString(ID3TextString{});
  Changed().further_.Clear();
}

void ID3CustomTextFrame::ReportValues(ID3FieldReport& report, ID3FieldNames names) const {
  report.Text(names[0], GetTextString().Ansi());
  ReportFurtherValues(report, names);
}

void ID3CustomTextFrame::ReportFurtherValues(ID3FieldReport& report, ID3FieldNames names) const {
  further_.Report(report, names[1], GetTextString());
}

std::optional<ID3DuplicateKey> ID3CustomTextFrame::DuplicateKey() const {
  return ID3DuplicateKey{};
}

void ID3CustomTextFrame::TakeValuesOf(std::span<const ID3Frame* const> duplicates) {
  std::vector<ID3TextString> values;
  // A blank frame starts from an empty list, so its own empty text does not end up ahead of the
  // values taken over.
  if (!IsBlank()) values = CollectValues();
  std::unordered_set<std::string> held;
  // Values with the same Ansi form count as equal, and the first one met is kept.
  for (const ID3TextString& value : values) held.insert(value.Ansi());
  const std::size_t before = values.size();
  for (const ID3Frame* duplicate : duplicates) {
    const auto* other = dynamic_cast<const ID3CustomTextFrame*>(duplicate);
    if (other == nullptr) continue;
    for (const ID3TextString& value : other->CollectValues()) {
      // The set grows along the way, so repeats among the duplicates drop out too: "Rock" merged
      // with "Jazz" and "Jazz" gives "Rock", "Jazz".
      if (held.insert(value.Ansi()).second) values.push_back(value);
    }
  }
  // Values are only ever appended, so an equal count means nothing new and the frame stays
  // untouched, without a notification.
  if (values.size() == before) return;
  SetValues(values);
  SizeChanged();
}

}  // namespace tagvale::id3

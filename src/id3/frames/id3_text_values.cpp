#include "id3/frames/id3_text_values.h"

#include <unordered_set>

#include "id3/frames/id3_frame_fields.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

std::vector<std::string> ID3TextValues::Further() const {
  return further_.Ansi();
}

bool ID3TextValues::SetAnsi(const std::string& text) {
  bool changed = further_.Any();
  further_.Clear();
  return StoreText(first_, text) || changed;
}

bool ID3TextValues::SetWide(const std::u16string& text) {
  bool changed = further_.Any();
  further_.Clear();
  return StoreText(first_, text) || changed;
}

void ID3TextValues::Clear() {
  first_.Clear();
  further_.Clear();
}

bool ID3TextValues::TakeNewValues(std::span<const ID3TextValues* const> sources) {
  std::unordered_set<std::string> held;
  if (!Empty()) {
    held.insert(first_.Ansi());
    further_.ForEach([&](const ID3TextString& value) { held.insert(value.Ansi()); });
  }
  const bool wasEmpty = held.empty();
  bool added = false;
  for (const ID3TextValues* source : sources) {
    auto take = [&](const ID3TextString& value) {
      if (!held.insert(value.Ansi()).second) return;
      if (wasEmpty && !added) {
        first_ = value;
      } else {
        further_.Append(value);
      }
      added = true;
    };
    take(source->first_);
    source->further_.ForEach(take);
  }
  return added;
}

void ID3TextValues::Read(ID3Stream& stream, ID3Encoding, bool followsText) {
  Clear();
  if (followsText) {
    stream.ReadFurtherText(first_);
  } else {
    stream.ReadText(first_);
  }
  // A terminator at the very end closes the last value and starts none
  // ("A\0" is one value): the loop ends there. An empty value after it
  // ("A\0\0") is a value of its own.
  while (stream.BytesLeftInFrame() > 0) {
    ID3TextString value;
    if (stream.ReadFurtherText(value) == 0) break;
    further_.Append(value);
  }
}

void ID3TextValues::Write(ID3Stream& stream, ID3Encoding) const {
  stream.WriteText(first_);
  further_.ForEach([&](const ID3TextString& value) {
    stream.WriteTerminator();
    stream.WriteText(value);
  });
  if (NeedsClosingTerminator(stream.EffectiveEncoding())) stream.WriteTerminator();
}

bool ID3TextValues::NeedsClosingTerminator(ID3Encoding target) const {
  // A last value written as no bytes at all would make the body end with the
  // separator before it, which a reader takes as closing the value before.
  if (!further_.Any()) return false;
  std::uint32_t lastSize = 0;
  further_.ForEach([&](const ID3TextString& value) { lastSize = TextByteSize(value, target); });
  return lastSize == 0;
}

std::uint32_t ID3TextValues::ByteSize(ID3Encoding, ID3Encoding target) const {
  std::uint32_t size = TextByteSize(first_, target);
  further_.ForEach([&](const ID3TextString& value) {
    size += TerminatorSize(target) + TextByteSize(value, target);
  });
  if (NeedsClosingTerminator(target)) size += TerminatorSize(target);
  return size;
}

bool ID3TextValues::Empty() const {
  return !further_.Any() && first_.Empty();
}

void ID3TextValues::Report(ID3FieldReport& report, ID3FieldNames names) const {
  report.Text(names[0], first_.Ansi());
  if (names.size() > 1) further_.Report(report, names[1], first_);
}

bool ID3TextValues::FitsLatin1(ID3Encoding) const {
  bool fits = first_.FitsLatin1();
  further_.ForEach([&](const ID3TextString& value) { fits = fits && value.FitsLatin1(); });
  return fits;
}

}  // namespace tagvale::id3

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
  return StorePairAnsi(first_, text) || changed;
}

bool ID3TextValues::SetWide(const std::u16string& text) {
  bool changed = further_.Any();
  further_.Clear();
  return StorePairWide(first_, text) || changed;
}

void ID3TextValues::Clear() {
  ClearPair(first_);
  further_.Clear();
}

bool ID3TextValues::TakeNewValues(ID3Encoding encoding, std::span<const Source> sources) {
  std::unordered_set<std::string> held;
  if (!IsEmpty(encoding)) {
    held.insert(PairToAnsi(first_, encoding));
    further_.ForEach(encoding,
                     [&](const ID3StringPair& value) { held.insert(PairToAnsi(value, encoding)); });
  }
  const bool wasEmpty = held.empty();
  bool added = false;
  for (const Source& source : sources) {
    auto take = [&](const ID3StringPair& value) {
      if (!held.insert(PairToAnsi(value, source.encoding)).second) return;
      ID3StringPair pair = Mirrored(value, source.encoding);
      if (wasEmpty && !added) {
        first_ = std::move(pair);
      } else {
        further_.Append(pair);
      }
      added = true;
    };
    take(source.values->first_);
    source.values->further_.ForEach(source.encoding, take);
  }
  return added;
}

void ID3TextValues::Read(ID3Stream& stream, ID3Encoding encoding, bool followsText) {
  Clear();
  if (followsText) {
    stream.ReadFurtherText(first_);
  } else {
    stream.ReadText(first_);
  }
  MirrorPair(first_, encoding);
  // A terminator at the very end closes the last value and starts none
  // ("A\0" is one value): the loop ends there. An empty value after it
  // ("A\0\0") is a value of its own.
  while (stream.BytesLeftInFrame() > 0) {
    ID3StringPair value;
    if (stream.ReadFurtherText(value) == 0) break;
    further_.Append(Mirrored(std::move(value), encoding));
  }
}

void ID3TextValues::Write(ID3Stream& stream, ID3Encoding encoding) const {
  stream.WriteText(first_);
  further_.ForEach(encoding, [&](const ID3StringPair& value) {
    stream.WriteTerminator();
    stream.WriteText(value);
  });
  if (NeedsClosingTerminator(encoding, stream.EffectiveEncoding())) stream.WriteTerminator();
}

bool ID3TextValues::NeedsClosingTerminator(ID3Encoding encoding, ID3Encoding target) const {
  // A last value written as no bytes at all would make the body end with the
  // separator before it, which a reader takes as closing the value before.
  if (!further_.Any()) return false;
  std::uint32_t lastSize = 0;
  further_.ForEach(encoding, [&](const ID3StringPair& value) {
    lastSize = PairByteSize(value, encoding, target);
  });
  return lastSize == 0;
}

std::uint32_t ID3TextValues::ByteSize(ID3Encoding encoding, ID3Encoding target) const {
  std::uint32_t size = PairByteSize(first_, encoding, target);
  further_.ForEach(encoding, [&](const ID3StringPair& value) {
    size += TerminatorSize(target) + PairByteSize(value, encoding, target);
  });
  if (NeedsClosingTerminator(encoding, target)) size += TerminatorSize(target);
  return size;
}

bool ID3TextValues::IsEmpty(ID3Encoding encoding) const {
  return !further_.Any() && PairIsEmpty(first_, encoding);
}

bool ID3TextValues::FitsLatin1(ID3Encoding encoding) const {
  bool fits = PairFitsLatin1(first_, encoding);
  further_.ForEach(encoding, [&](const ID3StringPair& value) {
    fits = fits && PairFitsLatin1(value, encoding);
  });
  return fits;
}

}  // namespace tagvale::id3

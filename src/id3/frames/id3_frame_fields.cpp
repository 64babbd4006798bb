/*
 * Keeps the 8-bit and wide forms of a text pair in step and shortens a pair without splitting a
 * surrogate pair.
 */
#include "id3/frames/id3_frame_fields.h"

#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

bool StorePairAnsi(ID3StringPair& pair, const std::string& text) {
  // Both forms are compared, so a pair whose wide side differs is still rewritten and counts as
  // changed.
  if (pair.AnsiText == text && pair.WideText == Utf8ToUtf16(text)) return false;
  pair.AnsiText = text;
  pair.WideText = Utf8ToUtf16(text);
  return true;
}

bool StorePairWide(ID3StringPair& pair, const std::u16string& text) {
  if (pair.WideText == text && pair.AnsiText == Utf16ToUtf8(text)) return false;
  pair.WideText = text;
  pair.AnsiText = Utf16ToUtf8(text);
  return true;
}

ID3StringPair Mirrored(ID3StringPair pair, ID3Encoding encoding) {
  MirrorPair(pair, encoding);
  return pair;
}

bool CutPair(ID3StringPair& pair, ID3Encoding encoding, std::size_t count) {
  if (PairLength(pair, encoding) <= count) return false;
  if (encoding == ienISO_8859_1) {
    std::u16string wide = Utf8ToUtf16(pair.AnsiText);
    std::size_t units = 0;
    for (std::size_t taken = 0; taken < count && units < wide.size(); ++taken) {
      // A surrogate pair counts as one character: with count 2, one letter followed by an emoji
      // keeps three units.
      units += IsHighSurrogate(wide[units]) && units + 1 < wide.size() ? 2 : 1;
    }
    pair.AnsiText = Utf16ToUtf8(wide.substr(0, units));
  } else {
    std::size_t units = count;
    // Here count is in UTF-16 units, so a cut between two surrogates drops the first one and keeps
    // count - 1 units.
    if (units > 0 && IsHighSurrogate(pair.WideText[units - 1])) --units;
    pair.WideText.resize(units);
  }
  MirrorPair(pair, encoding);
  return true;
}

}  // namespace tagvale::id3

/*
 * Works on text pairs that hold UTF-8 in AnsiText and UTF-16 in WideText. The encoding passed
 * along says which side counts: AnsiText for ISO-8859-1, WideText for every other encoding, UTF-8
 * included. Writing a text sets just that side, so the other may be out of date until ConvertPair
 * or MirrorPair fills it. EncodeText turns the side that counts into the bytes of a target
 * encoding, and the size functions must agree with it.
 */
#include "id3/text/id3_string_pair.h"

#include <algorithm>

#include "id3/id3_error.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

bool IsAscii(std::string_view text) {
  // The cast matters where char is signed: bytes from 0x80 up would be negative and pass the test.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsWide(ID3Encoding encoding) {
  return encoding != ienISO_8859_1;
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// One byte per character of UTF-16 text; '?' where a character has none.
std::string WideToLatin1Bytes(std::u16string_view wide) {
  std::string bytes;
  bytes.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char16_t unit = wide[i];
    if (unit < 0x100) {
      bytes.push_back(static_cast<char>(unit));
    } else {
      // A surrogate pair is one character, so its second unit is skipped: D83D DE00 gives one '?'.
      // A lone surrogate also gives one.
      if (IsHighSurrogate(unit) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) ++i;
      bytes.push_back('?');
    }
  }
  return bytes;
}

// The unit 0x20AC becomes 20 AC in big-endian order and AC 20 otherwise.
void AppendUnits(std::string& bytes, std::u16string_view wide, bool bigEndian) {
  for (char16_t unit : wide) {
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    if (bigEndian) {
      bytes.push_back(high);
      bytes.push_back(low);
    } else {
      bytes.push_back(low);
      bytes.push_back(high);
    }
  }
}

// Simple case folding for the comparison of descriptions: ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic capitals.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 0x20;
  if (c < 0x80) return c;
  // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign 0xF7.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // In this block a capital is directly followed by its small letter; the excluded characters have
  // no such neighbour.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {
    // Which parity is the capital changes within the block: 0x100 folds to 0x101, but 0x141 to
    // 0x142.
    bool evenIsCapital = (c < 0x139) || (c >= 0x14A && c < 0x178);
    bool isCapital = evenIsCapital ? (c % 2 == 0) : (c % 2 == 1);
    // The small form of this letter lies in Latin-1, not beside it.
    if (c == 0x178) return 0xFF;
    return isCapital ? c + 1 : c;
  }
  // 0x3A2 is unassigned, a gap among the Greek capitals.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  // These Cyrillic capitals lie 0x50 below their small letters: 0x401 folds to 0x451.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

}  // namespace

void CheckEncoding(ID3Encoding encoding) {
  // As unsigned, a negative value becomes huge and fails too. The test relies on ienUTF_8 being
  // the highest valid value.
  if (static_cast<unsigned>(encoding) > static_cast<unsigned>(ienUTF_8)) {
    RaiseID3Error("Unknown encoding");
  }
}

std::string PairToAnsi(const ID3StringPair& pair, ID3Encoding encoding) {
  CheckEncoding(encoding);
  if (!IsWide(encoding)) return pair.AnsiText;
  return Utf16ToUtf8(pair.WideText);
}

std::u16string PairToWide(const ID3StringPair& pair, ID3Encoding encoding) {
  CheckEncoding(encoding);
  if (IsWide(encoding)) return pair.WideText;
  return Utf8ToUtf16(pair.AnsiText);
}

void SetPairFromAnsi(ID3StringPair& pair, ID3Encoding encoding, std::string_view text) {
  CheckEncoding(encoding);
  if (!IsWide(encoding)) {
    pair.AnsiText = std::string(text);
  } else {
    pair.WideText = Utf8ToUtf16(text);
  }
}

// Between two wide encodings, such as UTF-16 and UTF-8, nothing is converted, since both use
// WideText. The source side keeps its text.
void ConvertPair(ID3StringPair& pair, ID3Encoding from, ID3Encoding to) {
  CheckEncoding(from);
  CheckEncoding(to);
  if (!IsWide(from) && IsWide(to)) {
    pair.WideText = Utf8ToUtf16(pair.AnsiText);
  } else if (IsWide(from) && !IsWide(to)) {
    pair.AnsiText = Utf16ToUtf8(pair.WideText);
  }
}

// Overwrites the side that `encoding` does not use with a conversion of the one it does.
void MirrorPair(ID3StringPair& pair, ID3Encoding encoding) {
  CheckEncoding(encoding);
  if (IsWide(encoding)) {
    pair.AnsiText = Utf16ToUtf8(pair.WideText);
  } else {
    pair.WideText = Utf8ToUtf16(pair.AnsiText);
  }
}

// Wide text is counted in UTF-16 units, so a surrogate pair counts as 2; 8-bit text is counted in
// characters, not bytes.
std::size_t PairLength(const ID3StringPair& pair, ID3Encoding encoding) {
  CheckEncoding(encoding);
  if (IsWide(encoding)) return pair.WideText.size();
  return IsAscii(pair.AnsiText) ? pair.AnsiText.size() : Utf8CharCount(pair.AnsiText);
}

bool PairIsEmpty(const ID3StringPair& pair, ID3Encoding encoding) {
  CheckEncoding(encoding);
  return IsWide(encoding) ? pair.WideText.empty() : pair.AnsiText.empty();
}

std::string EncodeText(const ID3StringPair& pair, ID3Encoding encoding, ID3Encoding target) {
  CheckEncoding(encoding);
  CheckEncoding(target);
  switch (target) {
    case ienISO_8859_1:
      if (!IsWide(encoding)) return AnsiToLatin1Bytes(pair.AnsiText);
      return WideToLatin1Bytes(pair.WideText);
    case ienUTF_8:
      if (!IsWide(encoding)) {
        if (IsAscii(pair.AnsiText)) return pair.AnsiText;
        return Utf16ToUtf8(Utf8ToUtf16(pair.AnsiText));
      }
      return Utf16ToUtf8(pair.WideText);
    case ienUTF_16:
    case ienUTF_16BE: {
      std::u16string wide = PairToWide(pair, encoding);
      std::string bytes;
      bytes.reserve(2 * wide.size() + 2);
      // The byte order mark FF FE announces little-endian units, so it must match the order
      // AppendUnits is given. "A" becomes FF FE 41 00 here, and 00 41 without a mark as UTF-16BE.
      if (target == ienUTF_16) bytes.append("\xFF\xFE", 2);
      AppendUnits(bytes, wide, target == ienUTF_16BE);
      return bytes;
    }
  }
  return {};
}

// Counts the byte order mark but no terminator: "A" as UTF-16 takes 4 bytes. ASCII text skips the
// encoding, as each character is one byte.
std::uint32_t PairByteSize(const ID3StringPair& pair, ID3Encoding encoding, ID3Encoding target) {
  if (target == ienISO_8859_1 && !IsWide(encoding) && IsAscii(pair.AnsiText)) {
    return static_cast<std::uint32_t>(pair.AnsiText.size());
  }
  return static_cast<std::uint32_t>(EncodeText(pair, encoding, target).size());
}

std::uint32_t TerminatorSize(ID3Encoding encoding) {
  CheckEncoding(encoding);
  return encoding == ienUTF_16 || encoding == ienUTF_16BE ? 2 : 1;
}

bool PairFitsLatin1(const ID3StringPair& pair, ID3Encoding encoding) {
  CheckEncoding(encoding);
  if (IsWide(encoding)) {
    return std::all_of(pair.WideText.begin(), pair.WideText.end(),
                       [](char16_t unit) { return unit < 0x100; });
  }
  return IsAscii(pair.AnsiText) || FitsLatin1(pair.AnsiText);
}

bool PairsEqual(const ID3StringPair& a, ID3Encoding encodingA, const ID3StringPair& b,
                ID3Encoding encodingB) {
  // Two ISO-8859-1 pairs are compared exactly, case included; with a wide pair on either side,
  // both are compared as folded UTF-16.
  if (encodingA == ienISO_8859_1 && encodingB == ienISO_8859_1) {
    return a.AnsiText == b.AnsiText;
  }
  std::u16string wideA = PairToWide(a, encodingA);
  std::u16string wideB = PairToWide(b, encodingB);
  return std::equal(wideA.begin(), wideA.end(), wideB.begin(), wideB.end(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

// Folds unit by unit, so the length stays the same.
std::u16string CaseFolded(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = FoldCase(c);
  return folded;
}

void ClearPair(ID3StringPair& pair) {
  pair.AnsiText.clear();
  pair.WideText.clear();
}

void CopyPair(ID3StringPair& target, const ID3StringPair& source) {
  target = source;
}

// Tries the cheapest way first: ASCII is copied, text that fits Latin-1 is converted, and the rest
// goes through UTF-16 with '?' for characters that do not fit.
std::string AnsiToLatin1Bytes(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string latin1;
  if (Utf8ToLatin1(text, latin1)) return latin1;
  return WideToLatin1Bytes(Utf8ToUtf16(text));
}

// Gives the size of what AnsiToLatin1Bytes returns: "é" is two bytes in UTF-8 but counts 1.
std::uint32_t AnsiByteSize(std::string_view text) {
  if (IsAscii(text)) return static_cast<std::uint32_t>(text.size());
  return static_cast<std::uint32_t>(AnsiToLatin1Bytes(text).size());
}

}  // namespace tagvale::id3

/*
 * Measures, cuts, compares and encodes a tag text that is held in one form, UTF-8 or UTF-16. The
 * methods look at which form is held and go through the codec when the other is needed, so a
 * conversion is made anew on each request. EncodeText produces the bytes for a tag, and
 * TextByteSize gives their number, with a shortcut for ASCII. CutText relies on TextLength, while
 * TextsEqual and CaseFolded share FoldCase.
 */
#include "id3/text/id3_text_string.h"

#include <algorithm>

#include "id3/id3_error.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {

namespace {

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
      // A surrogate pair is one character, so its second half is skipped and one '?' stands for
      // both: D83D DE00 gives one byte.
      if (IsHighSurrogate(unit) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) ++i;
      bytes.push_back('?');
    }
  }
  return bytes;
}

void AppendUnits(std::string& bytes, std::u16string_view wide, bool bigEndian) {
  for (char16_t unit : wide) {
    // Shifting keeps the output independent of the machine's byte order: U+0141 gives 41 01, or 01
    // 41 when big-endian.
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
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x17F) {
    // Capitals and small letters alternate here, but the parity of the capital changes: U+0100
    // folds to U+0101, while from U+0139 the odd one is the capital, until U+014A turns it back.
    // The code points excluded above break the alternation.
    bool evenIsCapital = (c < 0x139) || (c >= 0x14A && c < 0x178);
    bool isCapital = evenIsCapital ? (c % 2 == 0) : (c % 2 == 1);
    if (c == 0x178) return 0xFF;
    return isCapital ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

}  // namespace

std::string ID3TextString::Ansi() const {
  if (const std::string* ansi = HeldAnsi()) return *ansi;
  return Utf16ToUtf8(*HeldWide());
}

std::u16string ID3TextString::Wide() const {
  if (const std::u16string* wide = HeldWide()) return *wide;
  return Utf8ToUtf16(*HeldAnsi());
}

bool ID3TextString::Empty() const {
  return std::visit([](const auto& text) { return text.empty(); }, text_);
}

bool ID3TextString::FitsLatin1() const {
  if (const std::u16string* wide = HeldWide()) {
    return std::all_of(wide->begin(), wide->end(), [](char16_t unit) { return unit < 0x100; });
  }
  // The qualifier is needed because inside the class the plain name finds this member, not the
  // codec function.
  return IsAscii(*HeldAnsi()) || id3::FitsLatin1(*HeldAnsi());
}

bool ID3TextString::EqualsAnsi(std::string_view text) const {
  if (const std::string* ansi = HeldAnsi()) return *ansi == text;
  return Utf16ToUtf8(*HeldWide()) == text;
}

bool ID3TextString::EqualsWide(std::u16string_view text) const {
  if (const std::u16string* wide = HeldWide()) return *wide == text;
  return Utf8ToUtf16(*HeldAnsi()) == text;
}

bool ID3TextString::operator==(const ID3TextString& other) const {
  // An 8-bit text of the single byte FF reads as U+FFFD in wide form, yet a wide U+FFFD gives EF
  // BF BD, so the two are unequal.
  if (text_.index() == other.text_.index()) return text_ == other.text_;
  // A conversion is not always undone by the one back (malformed UTF-8, a
  // lone surrogate): the same text is the same in both forms.
  return EqualsAnsi(other.Ansi()) && EqualsWide(other.Wide());
}

void CheckEncoding(ID3Encoding encoding) {
  // A negative value becomes a large unsigned one, so a single comparison rejects both ends.
  if (static_cast<unsigned>(encoding) > static_cast<unsigned>(ienUTF_8)) {
    RaiseID3Error("Unknown encoding");
  }
}

std::size_t TextLength(const ID3TextString& text, ID3Encoding encoding) {
  CheckEncoding(encoding);
  if (encoding != ienISO_8859_1) {
    if (const std::u16string* wide = text.HeldWide()) return wide->size();
    return text.Wide().size();
  }
  if (const std::string* ansi = text.HeldAnsi()) {
    return IsAscii(*ansi) ? ansi->size() : Utf8CharCount(*ansi);
  }
  return Utf8CharCount(text.Ansi());
}

bool CutText(ID3TextString& text, ID3Encoding encoding, std::size_t count) {
  if (TextLength(text, encoding) <= count) return false;
  std::u16string wide = text.Wide();
  std::size_t units = 0;
  if (encoding == ienISO_8859_1) {
    for (std::size_t taken = 0; taken < count && units < wide.size(); ++taken) {
      // Here `count` means code points, so a pair advances two units for one character: "A", a
      // pair and "B" cut to 2 keeps three units.
      units += IsHighSurrogate(wide[units]) && units + 1 < wide.size() ? 2 : 1;
    }
    text = ID3TextString(Utf16ToUtf8(std::u16string_view(wide).substr(0, units)));
  } else {
    units = count;
    // Here `count` means units. A cut inside a pair drops its first half too, so the result can be
    // one shorter than `count`: the same text cut to 2 keeps just "A".
    if (units > 0 && IsHighSurrogate(wide[units - 1])) --units;
    wide.resize(units);
    text = ID3TextString(std::move(wide));
  }
  return true;
}

std::string EncodeText(const ID3TextString& text, ID3Encoding target) {
  CheckEncoding(target);
  const std::string* ansi = text.HeldAnsi();
  switch (target) {
    case ienISO_8859_1:
      return ansi != nullptr ? AnsiToLatin1Bytes(*ansi) : WideToLatin1Bytes(*text.HeldWide());
    case ienUTF_8:
      if (ansi != nullptr && IsAscii(*ansi)) return *ansi;
      // Through UTF-16, so that malformed 8-bit text is written well-formed.
      return ansi != nullptr ? Utf16ToUtf8(Utf8ToUtf16(*ansi)) : Utf16ToUtf8(*text.HeldWide());
    case ienUTF_16:
    case ienUTF_16BE: {
      std::u16string converted;
      const std::u16string* wide = text.HeldWide();
      if (wide == nullptr) {
        converted = Utf8ToUtf16(*ansi);
        wide = &converted;
      }
      std::string bytes;
      bytes.reserve(2 * wide->size() + 2);
      // The mark is written for an empty text too, so its size in ienUTF_16 is 2, not 0.
      if (target == ienUTF_16) bytes.append("\xFF\xFE", 2);
      AppendUnits(bytes, *wide, target == ienUTF_16BE);
      return bytes;
    }
  }
  return {};
}

std::uint32_t TextByteSize(const ID3TextString& text, ID3Encoding target) {
  const std::string* ansi = text.HeldAnsi();
  if (ansi != nullptr && (target == ienISO_8859_1 || target == ienUTF_8) && IsAscii(*ansi)) {
    return static_cast<std::uint32_t>(ansi->size());
  }
  return static_cast<std::uint32_t>(EncodeText(text, target).size());
}

std::uint32_t TerminatorSize(ID3Encoding encoding) {
  CheckEncoding(encoding);
  return encoding == ienUTF_16 || encoding == ienUTF_16BE ? 2 : 1;
}

bool TextsEqual(const ID3TextString& a, ID3Encoding encodingA, const ID3TextString& b,
                ID3Encoding encodingB) {
  // Case counts only here: "Cover" and "COVER" differ when both are ISO-8859-1 but match once
  // either side has another encoding.
  if (encodingA == ienISO_8859_1 && encodingB == ienISO_8859_1) {
    const std::string* ansiB = b.HeldAnsi();
    return ansiB != nullptr ? a.EqualsAnsi(*ansiB) : a.EqualsAnsi(b.Ansi());
  }
  CheckEncoding(encodingA);
  CheckEncoding(encodingB);
  std::u16string wideA = a.Wide();
  std::u16string wideB = b.Wide();
  return std::equal(wideA.begin(), wideA.end(), wideB.begin(), wideB.end(),
                    [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::u16string CaseFolded(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = FoldCase(c);
  return folded;
}

std::string AnsiToLatin1Bytes(std::string_view text) {
  if (IsAscii(text)) return std::string(text);
  std::string latin1;
  if (Utf8ToLatin1(text, latin1)) return latin1;
  // Utf8ToLatin1 stops at the first character that does not fit and leaves a partial result, so
  // the text is encoded again from its start.
  return WideToLatin1Bytes(Utf8ToUtf16(text));
}

std::uint32_t AnsiByteSize(std::string_view text) {
  if (IsAscii(text)) return static_cast<std::uint32_t>(text.size());
  return static_cast<std::uint32_t>(AnsiToLatin1Bytes(text).size());
}

}  // namespace tagvale::id3

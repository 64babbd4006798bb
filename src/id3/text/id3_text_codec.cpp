#include "id3/text/id3_text_codec.h"

#include <algorithm>

namespace tagvale::id3 {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t CombineSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes the well-formed sequence at `pos` (Unicode's table of well-formed
// UTF-8 byte sequences), except that a surrogate encoded on its own is
// accepted here and judged by the caller. Returns the number of bytes read,
// 0 when the bytes at `pos` do not start a sequence; `consumed` then tells
// how many bytes form the ill-formed part (its maximal subpart, at least 1).
std::size_t DecodeSequence(std::string_view text, std::size_t pos, char32_t& codePoint,
                           std::size_t& consumed) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  consumed = 1;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondMin = 0xA0;  // shorter forms are overlong
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondMin = 0x90;  // overlong
    if (lead == 0xF4) secondMax = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  codePoint = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= text.size()) return 0;
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    const bool inRange = i == 1 ? byte >= secondMin && byte <= secondMax : IsContinuation(byte);
    if (!inRange) return 0;
    codePoint = (codePoint << 6) | (byte & 0x3F);
    consumed = i + 1;
  }
  return length;
}

// The next character of a UTF-8 text, advancing `pos` past it. Ill-formed
// bytes and lone surrogates give U+FFFD. A surrogate pair whose halves are
// encoded one by one (as some taggers write UTF-8) gives the character the
// pair stands for, so such text is not lost.
char32_t NextCharacter(std::string_view text, std::size_t& pos) {
  char32_t codePoint = 0;
  std::size_t consumed = 0;
  const std::size_t length = DecodeSequence(text, pos, codePoint, consumed);
  if (length == 0) {
    pos += consumed;
    return kReplacementCharacter;
  }
  pos += length;
  if (IsHighSurrogate(codePoint) && pos < text.size()) {
    char32_t low = 0;
    const std::size_t lowLength = DecodeSequence(text, pos, low, consumed);
    if (lowLength != 0 && IsLowSurrogate(low)) {
      pos += lowLength;
      return CombineSurrogates(codePoint, low);
    }
  }
  return IsHighSurrogate(codePoint) || IsLowSurrogate(codePoint) ? kReplacementCharacter
                                                                 : codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (char byte : latin1) AppendUtf8(utf8, static_cast<unsigned char>(byte));
  return utf8;
}

bool Utf8ToLatin1(std::string_view utf8, std::string& latin1) {
  latin1.clear();
  latin1.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = NextCharacter(utf8, pos);
    if (codePoint > 0xFF) return false;
    latin1 += static_cast<char>(codePoint);
  }
  return true;
}

bool FitsLatin1(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (NextCharacter(utf8, pos) > 0xFF) return false;
  }
  return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string utf16;
  utf16.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = NextCharacter(utf8, pos);
    if (codePoint < 0x10000) {
      utf16 += static_cast<char16_t>(codePoint);
    } else {
      utf16 += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    }
  }
  return utf16;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t unit = utf16[i];
    if (IsHighSurrogate(unit) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(utf8, CombineSurrogates(unit, utf16[++i]));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(utf8, kReplacementCharacter);
    } else {
      AppendUtf8(utf8, unit);
    }
  }
  return utf8;
}

std::size_t Utf8CharCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) NextCharacter(utf8, pos);
  return count;
}

}  // namespace tagvale::id3

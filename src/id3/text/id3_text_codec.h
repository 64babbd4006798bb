// Conversions between the text forms the engine meets: ISO-8859-1 bytes of
// a tag, the program's UTF-8 text and UTF-16 wide text. Nothing is lost
// where the target can hold it; what cannot be decoded becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tagvale::id3 {

// Whether every byte is below 0x80: the same text in ISO-8859-1 and UTF-8.
bool IsAscii(std::string_view text);

// Each byte is one code point U+0000-U+00FF.
std::string Latin1ToUtf8(std::string_view latin1);
// False (and `latin1` unspecified) when a character lies beyond U+00FF.
bool Utf8ToLatin1(std::string_view utf8, std::string& latin1);
bool FitsLatin1(std::string_view utf8);

// Characters beyond U+FFFF become surrogate pairs; malformed UTF-8 becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// A surrogate pair becomes one 4-byte sequence; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Number of characters (code points) of a UTF-8 text.
std::size_t Utf8CharCount(std::string_view utf8);

}  // namespace tagvale::id3

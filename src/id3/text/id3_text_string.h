// One text of a tag and its operations. The text is held once, in the form
// it came in: 8-bit (UTF-8: the program's own texts and ISO-8859-1 read
// from a tag) or wide (UTF-16: texts read from UTF-16 and UTF-8 tags). The
// other form is made from it when asked, so reading a tag converts nothing
// that no one looks at.
//
// The operations that take an encoding treat the text as a text of a frame
// in that encoding: ISO-8859-1 text is measured in characters and written
// one byte per character (its sizes count characters, not UTF-8 bytes), the
// three others in UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3TextString {
 public:
  ID3TextString() = default;
  explicit ID3TextString(std::string text) : text_(std::move(text)) {}
  explicit ID3TextString(std::u16string text) : text_(std::move(text)) {}

  // The text in 8-bit (UTF-8) and in wide (UTF-16) form.
  std::string Ansi() const;
  std::u16string Wide() const;
  // The form held, without a copy; null when the other form is held.
  const std::string* HeldAnsi() const { return std::get_if<std::string>(&text_); }
  const std::u16string* HeldWide() const { return std::get_if<std::u16string>(&text_); }
  std::string* HeldAnsi() { return std::get_if<std::string>(&text_); }
  std::u16string* HeldWide() { return std::get_if<std::u16string>(&text_); }

  bool Empty() const;
  void Clear() { text_ = std::string(); }
  // Whether every character lies in U+0000-U+00FF.
  bool FitsLatin1() const;

  // Whether the text is `text` in 8-bit or in wide form.
  bool EqualsAnsi(std::string_view text) const;
  bool EqualsWide(std::u16string_view text) const;
  // The same text in both forms (a text held in the other form compares
  // through its conversion).
  bool operator==(const ID3TextString& other) const;

 private:
  std::variant<std::string, std::u16string> text_;
};

// Raises ID3Error "Unknown encoding" for a value outside 0 to 3.
void CheckEncoding(ID3Encoding encoding);

// Characters of the text for a frame in `encoding` (code points for
// ISO-8859-1, UTF-16 units for the others).
std::size_t TextLength(const ID3TextString& text, ID3Encoding encoding);
// Shortens the text for a frame in `encoding` to `count` characters (a
// surrogate pair is not split); false when it is not longer.
bool CutText(ID3TextString& text, ID3Encoding encoding, std::size_t count);

// The bytes WriteText produces for `text` written in `target`: ISO-8859-1 one byte per character
// ('?' for a character beyond U+00FF), UTF-16 with the byte order mark FF FE and little-endian
// units, UTF-16BE without mark, UTF-8 (characters beyond U+FFFF as one 4-byte sequence). No
// terminator.
std::string EncodeText(const ID3TextString& text, ID3Encoding target);
// The size of EncodeText.
std::uint32_t TextByteSize(const ID3TextString& text, ID3Encoding target);
std::uint32_t TerminatorSize(ID3Encoding encoding);

// Both ISO-8859-1: the 8-bit texts compared exactly. Otherwise both texts as
// wide text, compared character by character after case folding.
bool TextsEqual(const ID3TextString& a, ID3Encoding encodingA, const ID3TextString& b,
                ID3Encoding encodingB);
// The text with every character case-folded as TextsEqual folds it.
std::u16string CaseFolded(std::u16string_view text);

// Latin-1 bytes of 8-bit (UTF-8) text, '?' for a character beyond U+00FF:
// how the engine writes the 8-bit texts of a tag (MIME types, URLs, ...).
std::string AnsiToLatin1Bytes(std::string_view text);
// The number of bytes AnsiToLatin1Bytes gives: the characters of the text.
std::uint32_t AnsiByteSize(std::string_view text);

// Calls `action` with every piece of `text` between NUL characters: the
// values of a text that holds several.
template <typename Char, typename Action>
void ForEachNulSeparatedPiece(const std::basic_string<Char>& text, Action action) {
  std::basic_string_view<Char> rest(text);
  for (;;) {
    std::size_t end = rest.find(Char{0});
    action(rest.substr(0, end));
    if (end == std::basic_string_view<Char>::npos) return;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace tagvale::id3

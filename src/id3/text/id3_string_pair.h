// The two-form text value of the engine and its
// operations. `AnsiText` is the program's 8-bit text, here UTF-8; `WideText`
// is UTF-16. Which member counts depends on the encoding that goes with the
// pair: `AnsiText` for ienISO_8859_1, `WideText` for the three others.
//
// In a tag, ISO-8859-1 text is one byte per character (U+0000-U+00FF); its
// sizes count characters, not UTF-8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "id3/id3_types.h"

namespace tagvale::id3 {

struct ID3StringPair {
  std::string AnsiText;
  std::u16string WideText;

  bool operator==(const ID3StringPair&) const = default;
};

// Raises ID3Error "Unknown encoding" for a value outside 0 to 3.
void CheckEncoding(ID3Encoding encoding);

// The member that counts for `encoding`, converted to 8-bit or wide text.
std::string PairToAnsi(const ID3StringPair& pair, ID3Encoding encoding);
std::u16string PairToWide(const ID3StringPair& pair, ID3Encoding encoding);
// Stores `text` into the member that counts for `encoding`.
void SetPairFromAnsi(ID3StringPair& pair, ID3Encoding encoding, std::string_view text);
// Fills the member that counts for `to` from the one that counts for `from`;
// between two wide encodings nothing changes. The other member is left alone.
void ConvertPair(ID3StringPair& pair, ID3Encoding from, ID3Encoding to);
// Fills the member that does not count for `encoding` from the one that does,
// so that both hold the same text.
void MirrorPair(ID3StringPair& pair, ID3Encoding encoding);

// Characters of the member that counts (code points of 8-bit text, UTF-16
// units of wide text).
std::size_t PairLength(const ID3StringPair& pair, ID3Encoding encoding);
bool PairIsEmpty(const ID3StringPair& pair, ID3Encoding encoding);

// The bytes WriteText produces for `pair` (taken in `encoding`) written in
// `target`: ISO-8859-1 one byte per character ('?' for a character beyond
// U+00FF), UTF-16 with the byte order mark FF FE and little-endian units,
// UTF-16BE without mark, UTF-8 (characters beyond U+FFFF as one 4-byte
// sequence). No terminator.
std::string EncodeText(const ID3StringPair& pair, ID3Encoding encoding, ID3Encoding target);
// The size of EncodeText.
std::uint32_t PairByteSize(const ID3StringPair& pair, ID3Encoding encoding, ID3Encoding target);
std::uint32_t TerminatorSize(ID3Encoding encoding);

// Whether the text that counts fits ISO-8859-1 (every character U+0000-U+00FF).
bool PairFitsLatin1(const ID3StringPair& pair, ID3Encoding encoding);

// Both ISO-8859-1: the 8-bit texts compared exactly. Otherwise both texts as
// wide text, compared character by character after case folding.
bool PairsEqual(const ID3StringPair& a, ID3Encoding encodingA, const ID3StringPair& b,
                ID3Encoding encodingB);
// The text with every character case-folded as PairsEqual folds it.
std::u16string CaseFolded(std::u16string_view text);

void ClearPair(ID3StringPair& pair);
void CopyPair(ID3StringPair& target, const ID3StringPair& source);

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

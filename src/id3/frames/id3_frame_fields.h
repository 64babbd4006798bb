// Small helpers the frame kinds share for their fields: the setters that
// store only a changed value, the two forms of a text pair kept in step,
// and the cutting of a text to a number of characters.
#pragma once

#include <cstdint>
#include <string>

#include "id3/id3_types.h"
#include "id3/text/id3_string_pair.h"

namespace tagvale::id3 {

// Stores `value` when it differs from `field`; true when it did.
template <typename T>
bool StoreIfChanged(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// Sets both members of `pair` from 8-bit or wide text when the member given
// differs; true when it did.
bool StorePairAnsi(ID3StringPair& pair, const std::string& text);
bool StorePairWide(ID3StringPair& pair, const std::u16string& text);

// The pair read in `encoding` with its other member filled in.
ID3StringPair Mirrored(ID3StringPair pair, ID3Encoding encoding);

// Cuts the member of `pair` that counts for `encoding` to its first `count`
// characters and mirrors it; true when it was longer. A surrogate pair is
// never split.
bool CutPair(ID3StringPair& pair, ID3Encoding encoding, std::size_t count);

}  // namespace tagvale::id3

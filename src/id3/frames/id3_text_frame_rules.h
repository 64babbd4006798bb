// Everything about the text frames that varies by identifier, as
// one table row per identifier: the versions the frame exists in, its
// value check, the number format of number frames and the item layout of
// list frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "id3/id3_frame_ids.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

enum class ID3TextCheck {
  None,
  Date,       // TDAT: DDMM
  Time,       // TIME: HHMM
  PartInSet,  // TPOS, TRCK: N or N/M
  Year,       // TYER, TORY: below 10000
  Language,   // TLAN: ISO 639-2 codes or XXX
  ListItems,  // "/" lists: no item holds the separator
};

enum class ID3ListLayout {
  None,         // not a list frame
  Separator,    // items separated by "/" (or NUL, as read)
  FixedLength,  // items of three characters, one after the other (or NUL-separated, as read)
  Terminated,   // every item NUL-terminated (TCON)
};

struct ID3TextFrameRule {
  ID3FrameID ID;
  bool In2_2;
  bool In2_3;
  bool In2_4;
  ID3TextCheck Check;
  ID3ListLayout List;
  // The decimal format of a number frame: at least this many digits.
  int NumberDigits;
};

// The row of a text frame identifier; a row allowing all versions and
// checking nothing for any other identifier.
const ID3TextFrameRule& TextFrameRule(ID3FrameID id);
// Whether the table has a row of its own for `id`.
bool HasTextFrameRule(ID3FrameID id);
bool TextFrameAllowedIn(ID3FrameID id, ID3Version version);

// The integer a text holds: optional blanks, an optional sign and decimal
// digits, nothing else; empty when it holds none or it does not fit.
std::optional<std::int64_t> ParseInteger(std::string_view text);

}  // namespace tagvale::id3

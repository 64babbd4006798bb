// What the text frames read their values with: the value check, list
// layout and number digits of each identifier are columns of the identifier
// table (id3_frame_ids.h), included here for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "id3/id3_frame_ids.h"

namespace tagvale::id3 {

// The integer a text holds: optional blanks, an optional sign and decimal
// digits, nothing else; empty when it holds none or it does not fit.
std::optional<std::int64_t> ParseInteger(std::string_view text);

}  // namespace tagvale::id3

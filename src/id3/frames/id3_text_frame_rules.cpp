/*
 * Parses a decimal integer strictly: after leading spaces and one sign, anything but digits, even
 * a trailing blank, gives no value.
 */
#include "id3/frames/id3_text_frame_rules.h"

#include <limits>

namespace tagvale::id3 {

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    // Tested before the multiplication, so value * 10 plus the digit cannot overflow.
    if (value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

}  // namespace tagvale::id3

/*
 * Filters bytes in one pass, remembering in afterFF_ whether the last byte was 0xFF, so a pair
 * split across two chunks is still handled. Use one filter object per span; output is appended to
 * what `out` already holds.
 */
#include "id3/id3_unsynchronisation.h"

namespace tagvale::id3 {

void ID3Resynchroniser::Feed(const std::uint8_t* data, std::size_t count,
                             std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t byte = data[i];
    if (afterFF_ && byte == 0x00) {
      // Only one zero is dropped per 0xFF: FF 00 00 becomes FF 00.
      afterFF_ = false;  // a dropped 0x00 clears the state
      continue;
    }
    out.push_back(byte);
    afterFF_ = byte == 0xFF;
  }
}

void ID3Unsynchroniser::Feed(const std::uint8_t* data, std::size_t count,
                             std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t byte = data[i];
    // FF E0 becomes FF 00 E0 and FF 00 becomes FF 00 00, while FF 1F stays as it is.
    if (afterFF_ && (byte == 0x00 || (byte & 0xE0) != 0)) out.push_back(0x00);
    out.push_back(byte);
    afterFF_ = byte == 0xFF;
  }
}

std::vector<std::uint8_t> Unsynchronised(const std::uint8_t* data, std::size_t count) {
  std::vector<std::uint8_t> out;
  ID3Unsynchroniser().Feed(data, count, out);
  return out;
}

std::vector<std::uint8_t> Resynchronised(const std::uint8_t* data, std::size_t count) {
  std::vector<std::uint8_t> out;
  ID3Resynchroniser().Feed(data, count, out);
  return out;
}

}  // namespace tagvale::id3

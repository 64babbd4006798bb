#include "id3/id3_crc32.h"

#include <array>

namespace tagvale::id3 {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

void ID3Crc32::Update(const std::uint8_t* data, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    state_ = kTable[(state_ ^ data[i]) & 0xFF] ^ (state_ >> 8);
  }
}

void ID3Crc32::UpdateZeros(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) state_ = kTable[state_ & 0xFF] ^ (state_ >> 8);
}

}  // namespace tagvale::id3

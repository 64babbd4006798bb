#include "id3/id3_crc32.h"

#include <array>

namespace tagvale::id3 {

namespace {

using Table = std::array<std::uint32_t, 256>;

// Eight tables: the first is the byte-at-a-time table; table k gives the
// CRC of a byte followed by k zero bytes, so that eight bytes are taken in
// one step (a tag's padding and the undo journal's tag areas run to
// kilobytes).
constexpr std::array<Table, 8> MakeTables() {
  std::array<Table, 8> tables{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (std::size_t k = 1; k < tables.size(); ++k) {
    for (std::size_t n = 0; n < 256; ++n) {
      const std::uint32_t previous = tables[k - 1][n];
      tables[k][n] = tables[0][previous & 0xFF] ^ (previous >> 8);
    }
  }
  return tables;
}

constexpr std::array<Table, 8> kTables = MakeTables();

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

void ID3Crc32::Update(const std::uint8_t* data, std::size_t count) {
  std::uint32_t state = state_;
  for (; count >= 8; data += 8, count -= 8) {
    const std::uint32_t low = LittleEndian32(data) ^ state;
    const std::uint32_t high = LittleEndian32(data + 4);
    state = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^
            kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^
            kTables[2][(high >> 8) & 0xFF] ^ kTables[1][(high >> 16) & 0xFF] ^
            kTables[0][high >> 24];
  }
  for (; count > 0; ++data, --count) state = kTables[0][(state ^ *data) & 0xFF] ^ (state >> 8);
  state_ = state;
}

void ID3Crc32::UpdateZeros(std::size_t count) {
  static constexpr std::uint8_t kZeros[64] = {};
  for (; count > sizeof kZeros; count -= sizeof kZeros) Update(kZeros, sizeof kZeros);
  Update(kZeros, count);
}

}  // namespace tagvale::id3

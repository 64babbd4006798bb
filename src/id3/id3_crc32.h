// CRC-32 as ISO 3309 / ITU-T V.42 define it (polynomial 0x04C11DB7,
// reflected), the checksum of the ID3v2 extended header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tagvale::id3 {

class ID3Crc32 {
 public:
  void Update(const std::uint8_t* data, std::size_t count);
  void UpdateZeros(std::size_t count);
  std::uint32_t Value() const { return ~state_; }

 private:
  std::uint32_t state_ = 0xFFFFFFFFu;
};

}  // namespace tagvale::id3

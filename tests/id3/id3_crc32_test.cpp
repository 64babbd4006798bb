/*
 * Checks that the running CRC-32 gives the published check value and depends only on the bytes fed
 * in, not on how Update and UpdateZeros calls divide them, with a bitwise computation as the
 * independent reference.
 */
#include "id3/id3_crc32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tagvale::id3 {
namespace {

TEST(ID3Crc32Test, CheckValueOfTheStandard) {
  std::string text = "123456789";
  ID3Crc32 crc;
  crc.Update(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  EXPECT_EQ(crc.Value(), 0xCBF43926u);
}

TEST(ID3Crc32Test, ZerosAreLikeZeroBytes) {
  std::uint8_t zeros[5] = {};
  ID3Crc32 a;
  a.Update(zeros, 5);
  ID3Crc32 b;
  b.UpdateZeros(5);
  EXPECT_EQ(a.Value(), b.Value());
}

// One bit at a time, straight from the polynomial: no table shared with the
// class.
std::uint32_t BitwiseCrc(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // mixed in only for a 1 bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

TEST(ID3Crc32Test, EveryLengthAndSplitMatchesTheBitwiseCrc) {
  std::vector<std::uint8_t> bytes;
  for (int length = 0; length <= 70; ++length) {
    ID3Crc32 whole;
    whole.Update(bytes.data(), bytes.size());
    EXPECT_EQ(whole.Value(), BitwiseCrc(bytes)) << length;
    // Split at an odd place, so that both parts leave a rest of bytes.
    const std::size_t split = bytes.size() / 3;
    ID3Crc32 parts;
    parts.Update(bytes.data(), split);
    parts.Update(bytes.data() + split, bytes.size() - split);
    EXPECT_EQ(parts.Value(), whole.Value()) << length;
    // Growing after the checks makes the first round an empty input, with CRC 0; the last has 70
    // bytes, split into 23 and 47.
    bytes.push_back(static_cast<std::uint8_t>(length * 37 + 11));
  }
}

TEST(ID3Crc32Test, ManyZerosAreLikeZeroBytes) {
  for (std::size_t count : {63u, 64u, 65u, 200u}) {
    const std::vector<std::uint8_t> zeros(count);
    ID3Crc32 crc;
    crc.Update(zeros.data(), 3);
    // The zeros continue a running CRC here, in runs of 60, 61, 62 and 197.
    crc.UpdateZeros(count - 3);
    EXPECT_EQ(crc.Value(), BitwiseCrc(zeros)) << count;
  }
}

}  // namespace
}  // namespace tagvale::id3

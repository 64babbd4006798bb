#include "id3/id3_crc32.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tagvale::id3

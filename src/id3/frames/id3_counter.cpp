/*
 * Keeps a counter's value and its byte length together, so that writing restores the width that
 * was read.
 */
#include "id3/frames/id3_counter.h"

#include <algorithm>
#include <limits>

#include "id3/id3_error.h"
#include "id3/id3_stream.h"

namespace tagvale::id3 {

namespace {

std::uint32_t BytesNeeded(std::uint64_t value) {
  std::uint32_t bytes = 0;
  // Gives 0 for 0, 1 for 255 and 2 for 256; the minimum width comes from `size_`.
  for (; value != 0; value >>= 8) ++bytes;
  return bytes;
}

}  // namespace

std::uint32_t ID3Counter::Value() const {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(value_, std::numeric_limits<std::uint32_t>::max()));
}

bool ID3Counter::SetValue(std::uint64_t value) {
  if (value == value_) return false;
  value_ = value;
  // The width never shrinks: a counter read from six bytes and set to 1 is still written as six.
  size_ = std::max(size_, BytesNeeded(value));
  return true;
}

void ID3Counter::Read(ID3Stream& stream, ID3Encoding, bool) {
  std::int64_t left = std::max<std::int64_t>(stream.BytesLeftInFrame(), 0);
  std::uint64_t value = 0;
  for (std::int64_t i = 0; i < left; ++i) {
    // Tested before the shift, which would push a non-zero top byte out. Leading zeros pass, so
    // nine bytes can still fit.
    if (value >> 56 != 0) RaiseID3Error("Counter is too big");
    value = (value << 8) | stream.ReadByte();
  }
  value_ = value;
  size_ = std::max(kMinimumSize, static_cast<std::uint32_t>(left));
}

void ID3Counter::Write(ID3Stream& stream, ID3Encoding) const {
  for (std::uint32_t i = size_; i-- > 0;) {
    // Shifting a 64-bit value by 64 or more is undefined, so places beyond the eighth byte are
    // written as zero.
    stream.WriteByte(i < 8 ? static_cast<std::uint8_t>(value_ >> (8 * i)) : 0);
  }
}

}  // namespace tagvale::id3

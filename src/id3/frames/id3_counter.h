// The play counter of PCNT and POPM. The standards make it at least four
// bytes, big-endian, and let it grow by a byte when it is full, so a stored
// counter may be longer than four bytes: its full value and its length are
// kept and written back. The frames offer the 32-bit value.
#pragma once

#include <cstdint>

#include "id3/id3_field_report.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Stream;

class ID3Counter {
 public:
  static constexpr bool kHoldsText = false;

  // The 32-bit counter: the value, or 0xFFFFFFFF when it does not fit.
  std::uint32_t Value() const;
  std::uint64_t FullValue() const { return value_; }
  // True when the value changed.
  bool SetValue(std::uint64_t value);

  // Reads every byte left in the open region as the counter. One that does
  // not fit 64 bits raises ID3Error, so that the frame is kept as stored.
  void Read(ID3Stream& stream, ID3Encoding, bool);
  void Write(ID3Stream& stream, ID3Encoding) const;
  // Bytes written: four, or the length read or needed when that is more.
  std::uint32_t ByteSize(ID3Encoding, ID3Encoding) const { return size_; }
  bool IsEmpty(ID3Encoding) const { return value_ == 0; }
  // The full value.
  void Report(ID3FieldReport& report, ID3FieldNames names) const {
    report.Number(names[0], static_cast<std::int64_t>(value_));
  }

  bool operator==(const ID3Counter&) const = default;

 private:
  static constexpr std::uint32_t kMinimumSize = 4;

  std::uint64_t value_ = 0;
  std::uint32_t size_ = kMinimumSize;
};

}  // namespace tagvale::id3

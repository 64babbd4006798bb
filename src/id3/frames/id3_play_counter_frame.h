// The play counter (PCNT; CNT in ID3v2.2): how often the file was played.
// It is never blank: a count of 0 is a count.
#pragma once

#include <cstdint>

#include "id3/frames/id3_counter.h"
#include "id3/frames/id3_field_frame.h"

namespace tagvale::id3 {

class ID3PlayCounterFrame : public ID3FieldFrame<ID3PlayCounterFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3PlayCounterFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{Named("counter", &ID3PlayCounterFrame::counter_)};
  }

  // The count, 0xFFFFFFFF when the stored counter is larger.
  std::uint32_t Counter() const { return counter_.Value(); }
  void SetCounter(std::uint32_t value) { Store(counter_, value); }
  // The count as stored, also beyond 32 bits.
  std::uint64_t FullCounter() const { return counter_.FullValue(); }

  // The whole body is the counter; one too large for 64 bits raises ID3Error
  // on reading, so that the frame is kept as stored.
  // Never blank: a count of 0 is a count.
  bool IsBlank() const override { return false; }
  // One per tag.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  ID3Counter counter_;
};

}  // namespace tagvale::id3

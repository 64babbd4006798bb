// The play counter (PCNT; CNT in ID3v2.2): how often the file was played.
// It is never blank: a count of 0 is a count.
#pragma once

#include <cstdint>

#include "id3/frames/id3_counter.h"
#include "id3/id3_frame.h"

namespace tagvale::id3 {

class ID3PlayCounterFrame : public ID3FrameBase<ID3PlayCounterFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3PlayCounterFrame";

  using ID3FrameBase::ID3FrameBase;

  // The count, 0xFFFFFFFF when the stored counter is larger.
  std::uint32_t Counter() const { return counter_.Value(); }
  void SetCounter(std::uint32_t value);
  // The count as stored, also beyond 32 bits.
  std::uint64_t FullCounter() const { return counter_.FullValue(); }

  // ReadData: the whole body is the counter; one too large for 64 bits raises
  // ID3Error, so that the frame is kept as stored.
  ID3_FRAME_BODY_OVERRIDES;
  // One per tag.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  bool ValidateFrame(FrameCheckAction action) override;

 private:
  ID3Counter counter_;
};

}  // namespace tagvale::id3

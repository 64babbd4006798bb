// A popularimeter (POPM; POP in ID3v2.2): a user's e-mail address, the
// rating that user gave (1 worst to 255 best, 0 unknown) and a play
// counter. Each e-mail address may have one.
#pragma once

#include <cstdint>
#include <string>

#include "id3/frames/id3_counter.h"
#include "id3/id3_frame.h"

namespace tagvale::id3 {

class ID3PopularimeterFrame : public ID3FrameBase<ID3PopularimeterFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3PopularimeterFrame";

  using ID3FrameBase::ID3FrameBase;

  std::uint8_t Rating() const { return rating_; }
  void SetRating(std::uint8_t value);
  // The count, 0xFFFFFFFF when the stored counter is larger.
  std::uint32_t Counter() const { return counter_.Value(); }
  void SetCounter(std::uint32_t value);
  // The count as stored, also beyond 32 bits.
  std::uint64_t FullCounter() const { return counter_.FullValue(); }
  const std::string& EMailAddress() const { return eMailAddress_; }
  void SetEMailAddress(const std::string& value);

  // ReadData: the bytes after the rating are the counter (none reads as 0
  // and is written as four bytes); one too large for 64 bits raises
  // ID3Error, so that the frame is kept as stored.
  ID3_FRAME_BODY_OVERRIDES;
  // Equal e-mail addresses.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;
  bool ValidateFrame(FrameCheckAction action) override;

 private:
  std::uint8_t rating_ = 0;
  ID3Counter counter_;
  std::string eMailAddress_;
};

}  // namespace tagvale::id3

// A popularimeter (POPM; POP in ID3v2.2): a user's e-mail address, the
// rating that user gave (1 worst to 255 best, 0 unknown) and a play
// counter. Each e-mail address may have one.
#pragma once

#include <cstdint>
#include <string>

#include "id3/frames/id3_counter.h"
#include "id3/frames/id3_field_frame.h"

namespace tagvale::id3 {

class ID3PopularimeterFrame : public ID3FieldFrame<ID3PopularimeterFrame, ID3Frame> {
 public:
  static constexpr char kClassName[] = "ID3PopularimeterFrame";

  using ID3FieldFrame::ID3FieldFrame;

  static constexpr auto Fields() {
    return std::tuple{Named("email", &ID3PopularimeterFrame::eMailAddress_),
                      Named("rating", &ID3PopularimeterFrame::rating_),
                      Named("counter", &ID3PopularimeterFrame::counter_)};
  }

  std::uint8_t Rating() const { return rating_.Value; }
  void SetRating(std::uint8_t value) { Store(rating_.Value, value); }
  // The count, 0xFFFFFFFF when the stored counter is larger.
  std::uint32_t Counter() const { return counter_.Value(); }
  void SetCounter(std::uint32_t value) { Store(counter_, value); }
  // The count as stored, also beyond 32 bits.
  std::uint64_t FullCounter() const { return counter_.FullValue(); }
  const std::string& EMailAddress() const { return eMailAddress_.Value; }
  void SetEMailAddress(const std::string& value) { Store(eMailAddress_.Value, value); }

  // The bytes after the rating are the counter (none reads as 0 and is
  // written as four bytes); one too large for 64 bits raises ID3Error on
  // reading, so that the frame is kept as stored.
  // Equal e-mail addresses.
  std::optional<ID3DuplicateKey> DuplicateKey() const override;

 private:
  ID3ByteField rating_;
  ID3Counter counter_;
  ID3Latin1Text<ID3TextEnd::Terminated> eMailAddress_;
};

}  // namespace tagvale::id3

// The tag component's rating (Popularimeter): e-mail address, rating and
// counter of the tag's first POPM frame, whatever its e-mail address.
// Writing adds the frame when the tag has none; on a closed tag reads give
// the empty value and writes are ignored.
#pragma once

#include <cstdint>
#include <string>

#include "id3/tag/id3_persistent.h"

namespace tagvale::id3 {

class ID3PopularimeterFrame;

class ID3Popularimeter : public ID3Persistent {
 public:
  explicit ID3Popularimeter(ID3Tag& tag) : ID3Persistent(tag) {}

  std::string EMailAddress() const;
  void SetEMailAddress(const std::string& value);
  std::uint8_t Rating() const;
  // Keeps the low 8 bits of `value`.
  void SetRating(std::uint32_t value);
  std::uint32_t Counter() const;
  void SetCounter(std::uint32_t value);

 private:
  const ID3PopularimeterFrame* Frame() const;
  // The frame, added when missing; nullptr on a closed tag.
  ID3PopularimeterFrame* FrameToWrite();
};

}  // namespace tagvale::id3

// The tag component the program uses: a tag controller that reads and
// writes ISO-8859-1 (texts that do not fit are still written in full, see
// the frame writer), cleans the tag on saving, converts between versions and
// offers the frames as typed properties. Further property objects of the
// other frame kinds are members beside Texts, created and freed with the
// component and listed in propertyObjects_.
#pragma once

#include <cstdint>
#include <vector>

#include "id3/id3_controller.h"
#include "id3/id3_types.h"
#include "id3/tag/id3_images.h"
#include "id3/tag/id3_ipl.h"
#include "id3/tag/id3_owner.h"
#include "id3/tag/id3_persistent.h"
#include "id3/tag/id3_popularimeter.h"
#include "id3/tag/id3_text.h"
#include "id3/tag/id3_user_defined.h"
#include "id3/tag/id3_web.h"

namespace tagvale::id3 {

class ID3Tag : public ID3Controller {
 public:
  ID3Tag();
  ~ID3Tag() override;

  ID3Text& Texts() { return texts_; }
  const ID3Text& Texts() const { return texts_; }
  ID3UDText& UserDefinedText() { return userDefinedText_; }
  ID3Web& Web() { return web_; }
  const ID3Web& Web() const { return web_; }
  ID3UDUrl& UserDefinedWeb() { return userDefinedWeb_; }
  ID3Ipl& InvolvedPeople() { return involvedPeople_; }
  const ID3Ipl& InvolvedPeople() const { return involvedPeople_; }
  ID3Images& Images() { return images_; }
  ID3Owner& Owner() { return owner_; }
  const ID3Owner& Owner() const { return owner_; }
  ID3Popularimeter& Popularimeter() { return popularimeter_; }
  const ID3Popularimeter& Popularimeter() const { return popularimeter_; }
  // The number of frames now in the tag.
  int FrameCount() const { return Frames().Count(); }
  // The counter of the tag's first PCNT frame, 0 without one. Writing adds
  // the frame when there is none; on a closed tag it is ignored.
  std::uint32_t PlayCounter() const;
  void SetPlayCounter(std::uint32_t value);

  // The version of the tag's header; iveLowerThan2_2 for a file without a
  // tag.
  ID3Version Version() const;
  // Converts the tag in memory (frames, header, extended header) to
  // `version`: iveLowerThan2_2 counts as ID3v2.2, iveHigherThan2_4 as
  // ID3v2.4. Nothing changes when the tag has that version already; the file
  // is not written.
  void SetVersion(ID3Version version);

  // UTF-16BE and UTF-8 exist only in ID3v2.4: with a version policy of
  // ID3v2.2 or 2.3 for the same direction they raise "Encoding not supported
  // in this version".
  void SetReadEncodingPolicy(EncodingPolicy policy) override;
  void SetWriteEncodingPolicy(EncodingPolicy policy) override;

 private:
  void CheckEncodingPolicy(EncodingPolicy policy, VersionPolicy versionPolicy) const;
  void ActiveChanged(bool active);

  ID3Text texts_{*this};
  ID3UDText userDefinedText_{*this};
  ID3Web web_{*this};
  ID3UDUrl userDefinedWeb_{*this};
  ID3Ipl involvedPeople_{*this};
  ID3Images images_{*this};
  ID3Owner owner_{*this};
  ID3Popularimeter popularimeter_{*this};
  // The property objects, told when the tag opens or closes.
  std::vector<ID3Persistent*> propertyObjects_{&texts_,          &userDefinedText_, &web_,
                                               &userDefinedWeb_, &involvedPeople_,  &images_,
                                               &owner_,          &popularimeter_};
};

}  // namespace tagvale::id3

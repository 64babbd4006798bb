// The tag component the program uses: a tag controller that reads and
// writes ISO-8859-1 (texts that do not fit are still written in full, see
// the frame writer), cleans the tag on saving, converts between versions and
// offers the frames as typed properties. Further property objects of the
// other frame kinds are members beside Texts, created and freed with the
// component and listed in propertyObjects_.
#pragma once

#include <vector>

#include "id3/id3_controller.h"
#include "id3/id3_persistent.h"
#include "id3/id3_text.h"
#include "id3/id3_types.h"

namespace tagvale::id3 {

class ID3Tag : public ID3Controller {
 public:
  ID3Tag();
  ~ID3Tag() override;

  ID3Text& Texts() { return texts_; }
  const ID3Text& Texts() const { return texts_; }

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
  // The property objects, told when the tag opens or closes.
  std::vector<ID3Persistent*> propertyObjects_{&texts_};
};

}  // namespace tagvale::id3

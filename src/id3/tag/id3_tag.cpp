/*
 * Adds the component's defaults and property objects on top of the controller. Opening and closing
 * reach the property objects through a listener the tag registers on itself, and the encoding
 * setters check a policy against the version policy before handing it to the base class.
 */
#include "id3/tag/id3_tag.h"

#include "id3/frames/id3_play_counter_frame.h"
#include "id3/id3_error.h"
#include "id3/tag/id3_frame_access.h"

namespace tagvale::id3 {

ID3Tag::ID3Tag() {
  AddActiveListener(this,
                    [this](const void*, ID3Controller&, bool active) { ActiveChanged(active); });
  SetWriteEncodingPolicy(epISO_8859_1);
  SetReadEncodingPolicy(epISO_8859_1);
  SetOptions({FixFramesOnSave, PurgeEmptyOnSave});
}

ID3Tag::~ID3Tag() {
  // `this` is the key given in the constructor, so it removes exactly that listener.
  RemoveActiveListener(this);
}

std::uint32_t ID3Tag::PlayCounter() const {
  const ID3PlayCounterFrame* frame = FindFrameAs<ID3PlayCounterFrame>(this, fiPlayCounter);
  return frame ? frame->Counter() : 0;
}

void ID3Tag::SetPlayCounter(std::uint32_t value) {
  // A closed tag ignores the write; FindOrAddFrameAs would raise an error.
  if (!Active()) return;
  FindOrAddFrameAs<ID3PlayCounterFrame>(this, fiPlayCounter)->SetCounter(value);
}

ID3Version ID3Tag::Version() const {
  return Header().Version();
}

void ID3Tag::SetVersion(ID3Version version) {
  // The two out-of-range values are moved to the nearest real version first, so an ive2_4 tag
  // asked for iveHigherThan2_4 is not converted.
  if (version == iveLowerThan2_2) version = ive2_2;
  if (version == iveHigherThan2_4) version = ive2_4;
  if (version != Version()) ConvertToVersion(version);
}

void ID3Tag::SetReadEncodingPolicy(EncodingPolicy policy) {
  CheckEncodingPolicy(policy, ReadVersionPolicy());
  ID3Controller::SetReadEncodingPolicy(policy);
}

void ID3Tag::SetWriteEncodingPolicy(EncodingPolicy policy) {
  CheckEncodingPolicy(policy, WriteVersionPolicy());
  ID3Controller::SetWriteEncodingPolicy(policy);
}

void ID3Tag::CheckEncodingPolicy(EncodingPolicy policy, VersionPolicy versionPolicy) const {
  bool onlyIn2_4 = policy == epUTF_16BE || policy == epUTF_8;
  bool before2_4 = versionPolicy == vp2_2 || versionPolicy == vp2_3;
  // epUTF_8 with vp2_3 is refused, but with vpAuto or vp2_4 it passes.
  if (onlyIn2_4 && before2_4) RaiseID3Error("Encoding not supported in this version", Name());
}

void ID3Tag::ActiveChanged(bool active) {
  for (ID3Persistent* object : propertyObjects_) object->ActiveChanged(active);
}

}  // namespace tagvale::id3

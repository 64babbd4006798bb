/*
 * Turns down creation as a new frame, and drops a kept name that a version change makes unusable.
 */
#include "id3/frames/id3_skip_frame.h"

namespace tagvale::id3 {

bool ID3SkipFrame::AcceptsNewFrame(const ID3FrameOwner&, ID3FrameID) {
  return false;
}

void ID3SkipFrame::ConvertToVersion(ID3Version version) {
  std::string name = NameForVersion(ive2_3);
  // A known identifier does not depend on the kept name.
  if (FrameID() != fiUnknownFrame) return;
  bool wrongLength = (name.size() == 4 && version == ive2_2) ||
                     (name.size() == 3 && (version == ive2_3 || version == ive2_4));
  if (wrongLength) SetFrameName("");
}

}  // namespace tagvale::id3

#include "id3/frames/id3_skip_frame.h"

namespace tagvale::id3 {

namespace {

// Tags never get a new skip frame from the program.
bool AcceptsNewSkipFrame(const ID3Controller&, ID3FrameID) {
  return false;
}

}  // namespace

const ID3FrameClass& ID3SkipFrame::Class() {
  static const ID3FrameClass frameClass{"ID3SkipFrame", &ID3BinaryFrame::Class(),
                                        &CreateFrameOf<ID3SkipFrame>, &AcceptsNewSkipFrame};
  return frameClass;
}

ID3SkipFrame::ID3SkipFrame(ID3Controller* controller, ID3FrameID id)
    : ID3BinaryFrame(Class(), controller, id) {}

void ID3SkipFrame::ConvertToVersion(ID3Version version) {
  std::string name = NameForVersion(ive2_3);
  if (FrameID() != fiUnknownFrame) return;
  bool wrongLength = (name.size() == 4 && version == ive2_2) ||
                     (name.size() == 3 && (version == ive2_3 || version == ive2_4));
  if (wrongLength) SetFrameName("");
}

}  // namespace tagvale::id3

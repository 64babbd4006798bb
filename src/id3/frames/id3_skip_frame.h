// A frame the engine does not interpret: its
// body is kept as raw bytes and written back unchanged, under its own
// identifier also when that is not in the table (XYZW, TCMP, CHAP, ...).
#pragma once

#include "id3/frames/id3_binary_frame.h"

namespace tagvale::id3 {

class ID3SkipFrame : public ID3FrameBase<ID3SkipFrame, ID3BinaryFrame> {
 public:
  static constexpr char kClassName[] = "ID3SkipFrame";

  using ID3FrameBase::ID3FrameBase;

  // Tags never get a new skip frame from the program.
  static bool AcceptsNewFrame(const ID3FrameOwner& controller, ID3FrameID id);

  // A kept name whose length does not suit the version (four characters in
  // ID3v2.2, three in 2.3 and 2.4) is cleared: the frame then has no
  // identifier in the version and is not written.
  void ConvertToVersion(ID3Version version) override;
};

}  // namespace tagvale::id3

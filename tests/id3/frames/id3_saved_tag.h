// A tag of some frames, read and saved again after a change elsewhere (an
// album frame added at its end, so that the tag is written anew), then
// read back: what the frames kinds' tests look at.
#pragma once

#include <string>
#include <vector>

#include "../id3_test_tags.h"
#include "id3/frames/id3_text_frame.h"
#include "id3_frame_dump.h"

namespace tagvale::id3::testing {

struct SavedTag {
  // "<identifier> <Dump>" of every frame read back but the album frame.
  std::vector<std::string> frames;
  // The first frame as written.
  Bytes firstFrame;
};

// `frames` are whole frames of a tag of `major`.
inline SavedTag SaveAgain(std::uint8_t major, const Bytes& frames) {
  TaggedFile file(Tag(major, 0, frames, 100) + Audio());
  file.Open();
  dynamic_cast<ID3TextFrame&>(*file.controller.Frames().AddFrame(fiAlbum)).SetText("x");
  file.controller.SaveTag();
  SavedTag saved{{}, FirstFrameBytes(file.FileBytes())};
  file.Reopen();
  for (const auto& frame : file.controller.Frames()) {
    if (frame->FrameID() != fiAlbum)
      saved.frames.push_back(frame->FrameName() + " " + Dump(*frame));
  }
  return saved;
}

}  // namespace tagvale::id3::testing

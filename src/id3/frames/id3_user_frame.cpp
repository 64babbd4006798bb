/*
 * Accepts every user text frame unchanged, whichever check action is requested.
 */
#include "id3/frames/id3_user_frame.h"

namespace tagvale::id3 {

bool ID3UserFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

}  // namespace tagvale::id3

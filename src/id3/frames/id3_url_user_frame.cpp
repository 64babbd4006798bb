/*
 * Accepts every content: validation passes whatever the action and changes nothing.
 */
#include "id3/frames/id3_url_user_frame.h"

namespace tagvale::id3 {

bool ID3URLUserFrame::ValidateFrame(FrameCheckAction) {
  return true;
}

}  // namespace tagvale::id3

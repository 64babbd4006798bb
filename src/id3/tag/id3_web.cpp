/*
 * Reads and writes the URL of the link frame with a given identifier, the pair behind the header's
 * named properties.
 */
#include "id3/tag/id3_web.h"

#include "id3/frames/id3_url_frame.h"
#include "id3/tag/id3_frame_access.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {

std::string ID3Web::URL(ID3FrameID id) const {
  ID3URLFrame* frame = FindFrameAs<ID3URLFrame>(&Tag(), id);
  return frame ? frame->URL() : std::string();
}

void ID3Web::SetURL(ID3FrameID id, const std::string& value) {
  // Tested first, because the next call may add a frame.
  if (!Tag().Active()) return;
  FindOrAddFrameAs<ID3URLFrame>(&Tag(), id)->SetURL(value);
}

}  // namespace tagvale::id3

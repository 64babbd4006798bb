// The class registry: which frame class represents each frame
// identifier. Every identifier whose class is not built yet is held by
// ID3SkipFrame (its raw bytes).
#pragma once

#include "id3/id3_frame_class.h"
#include "id3/id3_frame_ids.h"

namespace tagvale::id3 {

const ID3FrameClass& FrameClassFor(ID3FrameID id);
// What the tag report calls frames of `frameClass` ("text", "picture"): the
// name of its row, or of its nearest parent's; null for none.
const char* ReportKindOf(const ID3FrameClass& frameClass);

}  // namespace tagvale::id3

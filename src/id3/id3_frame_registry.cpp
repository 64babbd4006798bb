#include "id3/id3_frame_registry.h"

#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_simple_list_frame.h"
#include "id3/frames/id3_skip_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_timestamp_frame.h"

namespace tagvale::id3 {

namespace {

struct Registration {
  ID3FrameClassKind Kind;
  const ID3FrameClass& (*FrameClass)();
};

// One row per frame kind whose class is built; a new kind is one more row.
// Kinds without a row are held by ID3SkipFrame.
constexpr Registration kRegistry[] = {
    {ID3FrameClassKind::TextFrame, &ID3TextFrame::Class},
    {ID3FrameClassKind::NumberFrame, &ID3NumberFrame::Class},
    {ID3FrameClassKind::SimpleListFrame, &ID3SimpleListFrame::Class},
    {ID3FrameClassKind::TimestampFrame, &ID3TimestampFrame::Class},
    {ID3FrameClassKind::BinaryFrame, &ID3BinaryFrame::Class},
    {ID3FrameClassKind::SkipFrame, &ID3SkipFrame::Class},
};

}  // namespace

const ID3FrameClass& FrameClassFor(ID3FrameID id) {
  ID3FrameClassKind kind = FrameClassKindOf(id);
  for (const Registration& registration : kRegistry) {
    if (registration.Kind == kind) return registration.FrameClass();
  }
  return ID3SkipFrame::Class();
}

}  // namespace tagvale::id3

/*
 * Turns the kind in an identifier's table row into the frame class that represents it, and a frame
 * class into the word the tag report uses for it. Both lookups scan the same constant table from
 * its start. The rows hold functions that return class descriptions, and descriptions are compared
 * by address, so a Class function has to return the same object on each call.
 */
#include "id3/id3_frame_registry.h"

#include "id3/frames/id3_audio_encryption_frame.h"
#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_content_frame.h"
#include "id3/frames/id3_double_list_frame.h"
#include "id3/frames/id3_general_obj_frame.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_ownership_frame.h"
#include "id3/frames/id3_picture_frame.h"
#include "id3/frames/id3_play_counter_frame.h"
#include "id3/frames/id3_popularimeter_frame.h"
#include "id3/frames/id3_simple_list_frame.h"
#include "id3/frames/id3_skip_frame.h"
#include "id3/frames/id3_terms_of_use_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/frames/id3_url_frame.h"
#include "id3/frames/id3_url_user_frame.h"
#include "id3/frames/id3_user_frame.h"

namespace tagvale::id3 {

namespace {

// Holding a function instead of a reference lets the table be constexpr, with no class description
// needed before the first lookup.
struct Registration {
  ID3FrameClassKind Kind;
  const ID3FrameClass& (*FrameClass)();
  // What the tag report calls frames of the class.
  const char* ReportKind;
};

// One row per frame kind whose class is built; a new kind is one more row.
// Kinds without a row are held by ID3SkipFrame.
constexpr Registration kRegistry[] = {
    {ID3FrameClassKind::TextFrame, &ID3TextFrame::Class, "text"},
    {ID3FrameClassKind::NumberFrame, &ID3NumberFrame::Class, "number"},
    {ID3FrameClassKind::SimpleListFrame, &ID3SimpleListFrame::Class, "list"},
    {ID3FrameClassKind::TimestampFrame, &ID3TimestampFrame::Class, "timestamp"},
    {ID3FrameClassKind::BinaryFrame, &ID3BinaryFrame::Class, "binary"},
    {ID3FrameClassKind::SkipFrame, &ID3SkipFrame::Class, "skip"},
    {ID3FrameClassKind::AudioEncryptionFrame, &ID3AudioEncryptionFrame::Class, "encryption"},
    {ID3FrameClassKind::PictureFrame, &ID3PictureFrame::Class, "picture"},
    {ID3FrameClassKind::ContentFrame, &ID3ContentFrame::Class, "content"},
    {ID3FrameClassKind::GeneralObjFrame, &ID3GeneralObjFrame::Class, "object"},
    {ID3FrameClassKind::DoubleListFrame, &ID3DoubleListFrame::Class, "people"},
    {ID3FrameClassKind::OwnershipFrame, &ID3OwnershipFrame::Class, "ownership"},
    {ID3FrameClassKind::PlayCounterFrame, &ID3PlayCounterFrame::Class, "counter"},
    {ID3FrameClassKind::PopularimeterFrame, &ID3PopularimeterFrame::Class, "popularimeter"},
    {ID3FrameClassKind::TermsOfUseFrame, &ID3TermsOfUseFrame::Class, "terms"},
    {ID3FrameClassKind::UserFrame, &ID3UserFrame::Class, "usertext"},
    {ID3FrameClassKind::URLFrame, &ID3URLFrame::Class, "link"},
    {ID3FrameClassKind::URLUserFrame, &ID3URLUserFrame::Class, "userlink"},
};

}  // namespace

// For fiTitle the table of identifiers gives TextFrame, whose row here leads to
// ID3TextFrame::Class(). An id outside that table raises std::out_of_range in FrameClassKindOf.
const ID3FrameClass& FrameClassFor(ID3FrameID id) {
  ID3FrameClassKind kind = FrameClassKindOf(id);
  for (const Registration& registration : kRegistry) {
    if (registration.Kind == kind) return registration.FrameClass();
  }
  return ID3SkipFrame::Class();
}

const char* ReportKindOf(const ID3FrameClass& frameClass) {
  // The walk starts at the class itself, so its own row wins over a parent's. It ends when Parent
  // is null, past the topmost class.
  for (const ID3FrameClass* c = &frameClass; c != nullptr; c = c->Parent) {
    for (const Registration& registration : kRegistry) {
      // Addresses are compared, not names, so a separate copy of a description would not be found.
      if (&registration.FrameClass() == c) return registration.ReportKind;
    }
  }
  return nullptr;
}

}  // namespace tagvale::id3

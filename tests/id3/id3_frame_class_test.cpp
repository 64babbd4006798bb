/*
 * Compares a table of expected descriptors with the ones the frame classes return, and finds out
 * which acceptance operation each one holds by calling it. All rows ask about the same opened
 * file, whose tag is given one WXXX frame before the loop. Two questions then tell the three
 * operations apart, so the table needs no access to the functions themselves.
 */
#include "id3/id3_frame_class.h"

#include <gtest/gtest.h>

#include "id3/frames/id3_audio_encryption_frame.h"
#include "id3/frames/id3_binary_frame.h"
#include "id3/frames/id3_content_frame.h"
#include "id3/frames/id3_custom_text_frame.h"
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
#include "id3/id3_controller.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Every frame class's descriptor: its name, its parent, whether it creates
// frames, and which class operation decides on a new frame: a text frame's
// (one per identifier), a skip frame's (never) or the identifier's rule.
TEST(ID3FrameClassTest, DescriptorsOfEveryFrameClass) {
  // Answers for WXXX and TIT2 in this tag: TextRule refuses the first and accepts the second,
  // Never refuses both, ByRule accepts both.
  enum Accepts { TextRule, Never, ByRule };
  struct Row {
    // A reference, because a descriptor is known by its address: the parent check compares
    // pointers, so Class() has to return the same object on each call.
    const ID3FrameClass& frameClass;
    const char* name;
    const ID3FrameClass& parent;
    // False only for ID3CustomTextFrame, the parent of the four text classes, whose Create is
    // null.
    bool creates;
    Accepts accepts;
  };
  // A new frame class needs a row of its own here; nothing in the loop notices a class that is
  // left out.
  const Row rows[] = {
      {ID3BinaryFrame::Class(), "ID3BinaryFrame", ID3Frame::Class(), true, ByRule},
      {ID3AudioEncryptionFrame::Class(), "ID3AudioEncryptionFrame", ID3BinaryFrame::Class(), true,
       ByRule},
      {ID3GeneralObjFrame::Class(), "ID3GeneralObjFrame", ID3BinaryFrame::Class(), true, ByRule},
      {ID3PictureFrame::Class(), "ID3PictureFrame", ID3BinaryFrame::Class(), true, ByRule},
      {ID3SkipFrame::Class(), "ID3SkipFrame", ID3BinaryFrame::Class(), true, Never},
      {ID3CustomTextFrame::Class(), "ID3CustomTextFrame", ID3Frame::Class(), false, TextRule},
      {ID3NumberFrame::Class(), "ID3NumberFrame", ID3CustomTextFrame::Class(), true, TextRule},
      {ID3SimpleListFrame::Class(), "ID3SimpleListFrame", ID3CustomTextFrame::Class(), true,
       TextRule},
      {ID3TextFrame::Class(), "ID3TextFrame", ID3CustomTextFrame::Class(), true, TextRule},
      {ID3TimestampFrame::Class(), "ID3TimestampFrame", ID3CustomTextFrame::Class(), true,
       TextRule},
      {ID3ContentFrame::Class(), "ID3ContentFrame", ID3Frame::Class(), true, ByRule},
      {ID3DoubleListFrame::Class(), "ID3DoubleListFrame", ID3Frame::Class(), true, ByRule},
      {ID3OwnershipFrame::Class(), "ID3OwnershipFrame", ID3Frame::Class(), true, ByRule},
      {ID3PlayCounterFrame::Class(), "ID3PlayCounterFrame", ID3Frame::Class(), true, ByRule},
      {ID3PopularimeterFrame::Class(), "ID3PopularimeterFrame", ID3Frame::Class(), true, ByRule},
      {ID3TermsOfUseFrame::Class(), "ID3TermsOfUseFrame", ID3Frame::Class(), true, ByRule},
      {ID3URLFrame::Class(), "ID3URLFrame", ID3Frame::Class(), true, ByRule},
      {ID3URLUserFrame::Class(), "ID3URLUserFrame", ID3Frame::Class(), true, ByRule},
      {ID3UserFrame::Class(), "ID3UserFrame", ID3Frame::Class(), true, ByRule},
  };
  TaggedFile file(Tag(3, 0, {}) + Audio());
  file.Open();
  ID3Controller& controller = file.controller;
  // Without this frame the text rule would accept WXXX as well and could not be told from the
  // identifier's rule.
  controller.Frames().AddFrame(fiWWWUser);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(row.frameClass.Name, row.name);
    EXPECT_EQ(row.frameClass.Parent, &row.parent);
    EXPECT_EQ(row.frameClass.Create != nullptr, row.creates);
    const auto accepts = row.frameClass.AcceptsNewFrame;
    // Stops the test here, since calling a null function pointer is undefined behaviour.
    ASSERT_NE(accepts, nullptr);
    // A tag may hold any number of WXXX by its rule, but only one by the
    // text frames'; TIT2, not in the tag yet, is accepted by both, never by
    // a skip frame.
    EXPECT_EQ(accepts(controller, fiWWWUser), row.accepts == ByRule);
    // Asking must not add the frame: TIT2 has to be absent for the next row too.
    EXPECT_EQ(accepts(controller, fiTitle), row.accepts != Never);
  }
}

}  // namespace
}  // namespace tagvale::id3

// The tag component reads and saves the frames of every kind intact.
#include <gtest/gtest.h>

#include <functional>

#include "id3/frames/id3_content_frame.h"
#include "id3/frames/id3_double_list_frame.h"
#include "id3/frames/id3_general_obj_frame.h"
#include "id3/frames/id3_ownership_frame.h"
#include "id3/frames/id3_picture_frame.h"
#include "id3/frames/id3_terms_of_use_frame.h"
#include "id3/frames/id3_url_user_frame.h"
#include "id3/frames/id3_user_frame.h"
#include "id3/id3_frame_registry.h"
#include "id3/tag/id3_tag.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// The bytes after the zero show that image data is not cut at the first zero byte.
const Bytes kJpeg = B("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x02");

// The frames are read and saved by the component after its title changed;
// the title frame comes last, so every other frame keeps its place.
void ExpectBodiesUnchanged(std::uint8_t major, const Bytes& frames, const Bytes& oldTitle,
                           const Bytes& newTitle) {
  tagvale::test::TempDir dir;
  std::string path = (dir / "song.mp3").string();
  tagvale::test::WriteFileBytes(path, Tag(major, 0, frames + oldTitle, 50) + Audio());
  ID3Tag tag;
  tag.SetFileName(path);
  tag.OpenTag();
  for (const auto& frame : tag.Frames()) {
    // None of these frames may fall back to raw storage, because then unchanged bytes would prove
    // nothing about the classes that parse them.
    EXPECT_FALSE(frame->IsRaw()) << frame->FrameName();
    // XYZW is an unregistered identifier, so only the other frames are compared with their
    // registered class, by address.
    if (frame->FrameName() != "XYZW") {
      EXPECT_EQ(&frame->FrameClass(), &FrameClassFor(frame->FrameID())) << frame->FrameName();
    }
  }
  // A changed title makes SaveTag write the tag anew, so the other frames pass through their own
  // writing code.
  tag.Texts().SetTitle("New");
  tag.SaveTag();
  Bytes written = tagvale::test::ReadFileBytes(path);
  // The frames start after the ten-byte tag header and must match as one block, including their
  // order and sizes. The new title has to follow directly.
  EXPECT_EQ(Slice(written, 10, frames.size()), frames);
  EXPECT_EQ(Slice(written, 10 + frames.size(), newTitle.size()), newTitle);
}

TEST(ID3TagFramesTest, AnID3v23TagOfEveryCommonKindIsSavedWithEveryBodyUnchanged) {
  Bytes frames =
      Frame23("COMM", B("\0eng\0Nice")) +
      Frame23("APIC", B("\0image/jpeg\0\x03"
                        "Cover\0") +
                          kJpeg) +
      Frame23("GEOB", B("\0text/plain\0notes.txt\0Notes\0hello")) +
      Frame23("PCNT", B("\0\0\0\x2A")) + Frame23("POPM", B("someone@example.com\0\xC4\0\0\x01\0")) +
      Frame23("TXXX", B("\0Mood\0Calm")) + Frame23("WXXX", B("\0Home\0http://example.com/")) +
      Frame23("XYZW", B("anything\0\x01\x02"));
  // The unknown XYZW frame sits among the others, so its bytes and its position must be preserved
  // as well.
  ExpectBodiesUnchanged(3, frames, Frame23("TIT2", B("\0Old")), Frame23("TIT2", B("\0New")));
}

TEST(ID3TagFramesTest, AnID3v22TagOfEveryCommonKindIsSavedWithEveryBodyUnchanged) {
  // In ID3v2.2 the identifiers have three letters and the picture format is "JPG", so these frames
  // test the conversion on reading and its reversal on saving.
  Bytes frames = Frame22("PIC", B("\0JPG\x03"
                                  "Cover\0") +
                                    kJpeg) +
                 Frame22("COM", B("\0engD\0Nice")) + Frame22("CNT", B("\0\0\0\x2A")) +
                 Frame22("POP", B("someone@example.com\0\xC4\0\0\x01\0"));
  ExpectBodiesUnchanged(2, frames, Frame22("TT2", B("\0Old")), Frame22("TT2", B("\0New")));
}

// The component writes ISO-8859-1; a frame whose texts do not fit is written
// in UTF-16 (ID3v2.3) or UTF-8 (ID3v2.4) instead, and its size follows.
TEST(ID3TagFramesTest, TextsBeyondLatin1AreWrittenWideInEveryKind) {
  // The last character lies above U+FFFF, so UTF-16 needs a surrogate pair and UTF-8 four bytes
  // for it; sizes computed from a simple character count would be wrong.
  const std::string text = "\xCE\x94\xE2\x82\xAC \xF0\x9F\x98\x80";  // U+0394 U+20AC U+1F600
  const std::pair<ID3FrameID, std::function<void(ID3Frame&)>> fills[] = {
      {fiPicture, [&](ID3Frame& f) { dynamic_cast<ID3PictureFrame&>(f).SetDescription(text); }},
      {fiGeneralObject,
       [&](ID3Frame& f) {
         auto& object = dynamic_cast<ID3GeneralObjFrame&>(f);
         object.SetFileName(text);
         // The added "2" makes the two texts differ, so fields swapped in writing or reading would
         // show in the dump.
         object.SetContentDescription(text + "2");
       }},
      {fiComment,
       [&](ID3Frame& f) {
         auto& comment = dynamic_cast<ID3ContentFrame&>(f);
         comment.SetLanguage("eng");
         comment.SetDescription(text);
         comment.SetText(text + "2");
       }},
      {fiTermsOfUse,
       [&](ID3Frame& f) {
         auto& terms = dynamic_cast<ID3TermsOfUseFrame&>(f);
         terms.SetLanguage("eng");
         terms.SetText(text);
       }},
      {fiUserText,
       [&](ID3Frame& f) {
         auto& user = dynamic_cast<ID3UserFrame&>(f);
         user.SetDescription(text);
         user.SetValue(text + "2");
       }},
      {fiWWWUser, [&](ID3Frame& f) { dynamic_cast<ID3URLUserFrame&>(f).SetDescription(text); }},
      {fiInvolvedPeople2,
       [&](ID3Frame& f) { dynamic_cast<ID3DoubleListFrame&>(f).List().Add(text + "=" + text); }},
      {fiOwnership, [&](ID3Frame& f) { dynamic_cast<ID3OwnershipFrame&>(f).SetSeller(text); }},
  };
  for (VersionPolicy version : {vp2_3, vp2_4}) {
    for (const auto& [id, fill] : fills) {
      // This frame is tried with ID3v2.4 alone, so eight fills and two versions make 15
      // combinations.
      if (id == fiInvolvedPeople2 && version == vp2_3) continue;
      SCOPED_TRACE(FrameIDToText(id, 4) + " " + std::to_string(version));
      tagvale::test::TempDir dir;
      std::string path = (dir / "song.mp3").string();
      tagvale::test::WriteFileBytes(path, Audio());
      ID3Tag tag;
      tag.SetFileName(path);
      // Set before the tag is opened and left in place, so the save below uses the version under
      // test.
      tag.SetWriteVersionPolicy(version);
      tag.OpenTag();
      ID3Frame* frame = tag.Frames().AddFrame(id);
      fill(*frame);
      // Taken before saving, so the reopened frame is compared with what was set and not with a
      // value the save may have altered.
      std::string expected = Dump(*frame);
      tag.SaveTag();
      // Closing and opening again makes the comparison use what the file holds, not the frame
      // still in memory.
      tag.CloseTag();
      tag.OpenTag();
      ASSERT_EQ(tag.FrameCount(), 1);
      EXPECT_EQ(Dump(*tag.Frames().Items(0)), expected);
      Bytes written = tagvale::test::ReadFileBytes(path);
      // Ten bytes of tag header and ten of frame header put the first body byte at index 20. For
      // every kind filled here, that byte is the text encoding.
      EXPECT_EQ(written[20], version == vp2_3 ? ienUTF_16 : ienUTF_8);
    }
  }
}

}  // namespace
}  // namespace tagvale::id3

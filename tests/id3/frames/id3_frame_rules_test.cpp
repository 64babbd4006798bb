// How many frames of each identifier a tag takes, and in which versions.
#include "id3/frames/id3_frame_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "id3/frames/id3_custom_text_frame.h"
#include "id3/id3_error.h"
#include "id3/id3_frame_registry.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Identifiers whose first AddFrame succeeds and whose second is refused. An identifier missing
// from both this set and the next is expected to be refused at the first attempt, so a new frame
// kind that can be added belongs in one of them.
const std::set<ID3FrameID> kOnePerTag = {
    fiCDID,         fiInvolvedPeople, fiInvolvedPeople2, fiMusicianCreditList, fiOwnership,
    fiPlayCounter,  fiTermsOfUse,     fiWWWCopyright,    fiWWWAudioFile,       fiWWWAudioSource,
    fiWWWRadioPage, fiWWWPayment,     fiWWWPublisher};
const std::set<ID3FrameID> kAnyNumber = {
    fiAudioCrypto, fiPicture,        fiComment,           fiGeneralObject, fiPopularimeter,
    fiUserText,    fiUnsyncedLyrics, fiWWWCommercialInfo, fiWWWArtist,     fiWWWUser};

// An empty result means the frame was added and stays in the tag, so a second call with the same
// identifier tests how a duplicate is treated.
std::string AddError(ID3Controller& controller, ID3FrameID id) {
  try {
    controller.Frames().AddFrame(id);
  } catch (const ID3Error& e) {
    return e.what();
  }
  return "";
}

// Frames held as raw bytes are never added by the program, not even the first.
TEST(ID3FrameRulesTest, AddFrameRefusesWhatATagMayHoldOnlyOnce) {
  for (int i = fiUnknownFrame + 1; i < kFrameIDCount; ++i) {
    auto id = static_cast<ID3FrameID>(i);
    // Custom text frames and classes derived from them are skipped, so neither set has to list
    // their identifiers.
    if (FrameClassFor(id).InheritsFrom(ID3CustomTextFrame::Class())) continue;
    SCOPED_TRACE(FrameIDToText(id, 4) + FrameIDToText(id, 3));
    // A new file for each identifier keeps frames added for earlier ones from affecting the
    // result.
    TaggedFile file(Audio());
    file.Open();
    std::string refusal = "Tag already contains a '" + FrameIDToText(id, 4) + "' frame";
    if (kAnyNumber.count(id) > 0) {
      EXPECT_EQ(AddError(file.controller, id), "");
      EXPECT_EQ(AddError(file.controller, id), "");
    } else if (kOnePerTag.count(id) > 0) {
      EXPECT_EQ(AddError(file.controller, id), "");
      EXPECT_EQ(AddError(file.controller, id), refusal);
    } else {
      // The refusal has the same wording as for a real duplicate, although this tag holds no frame
      // yet.
      EXPECT_EQ(AddError(file.controller, id), refusal);
    }
  }
}

TEST(ID3FrameRulesTest, FramesAnOlderVersionLacksAreNotWritten) {
  TaggedFile file(Tag(3, 0,
                      Frame23("OWNE", B("\0USD1\0"
                                        "20070228Shop")) +
                          Frame23("USER", B("\0engTerms")) + Frame23("COMM", B("\0engD\0text")),
                      100) +
                  Audio());
  file.Open();
  file.controller.SetWriteVersionPolicy(vp2_2);
  file.controller.SaveTag();
  file.controller.SetWriteVersionPolicy(vpAuto);
  file.Reopen();
  // OWNE and USER have no ID3v2.2 counterpart and are dropped. COMM survives, and FrameName still
  // gives its four-letter name although the file now holds ID3v2.2.
  ASSERT_EQ(file.controller.Frames().Count(), 1);
  EXPECT_EQ(file.FrameAt(0)->FrameName(), "COMM");
}

}  // namespace
}  // namespace tagvale::id3

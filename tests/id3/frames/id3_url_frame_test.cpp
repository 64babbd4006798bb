// Link frames (WCOM ... WPUB), user-defined links (WXXX) and user-defined
// texts (TXXX).
#include "id3/frames/id3_url_frame.h"

#include <gtest/gtest.h>

#include "id3/frames/id3_url_user_frame.h"
#include "id3/frames/id3_user_frame.h"
#include "id3/id3_error.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Saving drops duplicates by rules that depend on the identifier. Two WCOM or WOAR frames collapse
// only when their URLs are equal, WOAF and WPAY keep a single frame whatever the URL, and WXXX and
// TXXX keep both even when they are identical. Equal URLs under different identifiers do not count
// as duplicates.
TEST(ID3URLFrameTest, DuplicatesFollowTheIdentifier) {
  struct Case {
    const char* what;
    Bytes frames;
    std::size_t kept;
  };
  const Case cases[] = {
      {"WCOM, different URLs", Frame23("WCOM", B("http://a/")) + Frame23("WCOM", B("http://b/")),
       2},
      {"WCOM, equal URLs", Frame23("WCOM", B("http://a/")) + Frame23("WCOM", B("http://a/")), 1},
      {"WOAR, different URLs", Frame23("WOAR", B("http://a/")) + Frame23("WOAR", B("http://b/")),
       2},
      {"WOAF", Frame23("WOAF", B("http://a/")) + Frame23("WOAF", B("http://b/")), 1},
      {"WPAY", Frame23("WPAY", B("http://a/")) + Frame23("WPAY", B("http://b/")), 1},
      {"WOAF beside WOAS", Frame23("WOAF", B("http://a/")) + Frame23("WOAS", B("http://a/")), 2},
      {"WXXX, equal descriptions",
       Frame23("WXXX", B("\0D\0http://a/")) + Frame23("WXXX", B("\0D\0http://a/")), 2},
      {"TXXX, equal descriptions", Frame23("TXXX", B("\0D\0one")) + Frame23("TXXX", B("\0D\0one")),
       2},
  };
  for (const Case& c : cases) {
    // Counts the frames left after the save; the label tells which case failed, as the loop goes
    // on.
    EXPECT_EQ(SaveAgain(3, c.frames).frames.size(), c.kept) << c.what;
  }
}

// The link's trailing zero is read but not written back. A frame with nothing in it vanishes on
// saving, yet a WXXX with just a description stays, and so does a TXXX with just a value.
TEST(ID3URLFrameTest, ALinkIsWrittenWithoutTerminatorAndBlankWithoutURL) {
  EXPECT_EQ(SaveAgain(3, Frame23("WOAR", B("http://a/\0"))).firstFrame,
            Frame23("WOAR", B("http://a/")));
  EXPECT_TRUE(SaveAgain(3, Frame23("WOAR", B(""))).frames.empty());
  EXPECT_TRUE(SaveAgain(3, Frame23("WXXX", B("\0\0"))).frames.empty());
  EXPECT_FALSE(SaveAgain(3, Frame23("WXXX", B("\0D\0"))).frames.empty());
  EXPECT_TRUE(SaveAgain(3, Frame23("TXXX", B("\0\0"))).frames.empty());
  EXPECT_FALSE(SaveAgain(3, Frame23("TXXX", B("\0\0v"))).frames.empty());
}

// Several values in one TXXX (written so for several artists, say) are all
// kept.
TEST(ID3URLFrameTest, UserTextsKeepEveryValue) {
  // The first string is the description and the others are values. The zero after "B" ends the
  // last value; it neither adds an empty one nor is written again.
  SavedTag saved = SaveAgain(4, Frame24("TXXX", B("\x03"
                                                  "Artists\0A\0B\0")));
  EXPECT_EQ(saved.frames, std::vector<std::string>{"TXXX desc=Artists|value=A|value=B"});
  EXPECT_EQ(saved.firstFrame, Frame24("TXXX", B("\x03"
                                                "Artists\0A\0B")));
}

TEST(ID3URLFrameTest, CopyingAUserTextCopiesValueAndDescription) {
  TaggedFile file(Tag(3, 0, Frame23("TXXX", B("\0Key\0Value\0More")), 100) + Audio());
  file.Open();
  auto* copy = dynamic_cast<ID3UserFrame*>(file.controller.Frames().AddFrame(fiUserText));
  // The new frame stands behind the original, so index 0 is still the source.
  copy->Assign(file.FrameAt(0));
  EXPECT_EQ(Dump(*copy), "desc=Key|value=Value|value=More");
  // Replaces both values at once but leaves the description.
  copy->SetValue("New");
  EXPECT_EQ(Dump(*copy), "desc=Key|value=New");
  // The source must not have changed, which shows that the two frames share no values.
  EXPECT_EQ(Dump(*file.FrameAt(0)), "desc=Key|value=Value|value=More");
}

}  // namespace
}  // namespace tagvale::id3

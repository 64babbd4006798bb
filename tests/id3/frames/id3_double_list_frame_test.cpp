/*
 * Covers frames that hold a list of name and value pairs, stored as alternating NUL-terminated
 * strings and shown in memory as "name=value" entries. The tests convert such frames between tag
 * versions, where their identifiers change and lists can merge, and check how entries are split on
 * writing and which are dropped on reading.
 */
#include "id3/frames/id3_double_list_frame.h"

#include <gtest/gtest.h>

#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Puts the identifier before the fields, since a conversion may change the name and leave the list
// alone.
std::vector<std::string> DumpAll(const ID3Controller& controller) {
  std::vector<std::string> frames;
  for (const auto& frame : controller.Frames())
    frames.push_back(frame->FrameName() + " " + Dump(*frame));
  return frames;
}

TEST(ID3DoubleListFrameTest, VersionChangesTurnIPLSIntoTIPLAndBack) {
  struct Case {
    const char* what;
    Bytes tag;
    ID3Version version;
    std::vector<std::string> frames;
  };
  // Going down, each list ends up in a single IPLS. One that already exists keeps its entries in
  // front and takes the others behind them. A blank list leaves no frame at all.
  const Case cases[] = {
      {"IPLS up",
       Tag(3, 0, Frame23("IPLS", B("\0Mixer\0Ann\0Producer\0Bob\0"))),
       ive2_4,
       {"TIPL list=Mixer=Ann,Producer=Bob"}},
      // Frames are converted from the last to the first.
      {"TIPL and TMCL down",
       Tag(4, 0, Frame24("TIPL", B("\0Mixer\0Ann\0")) + Frame24("TMCL", B("\0Guitar\0Carl\0"))),
       ive2_3,
       {"IPLS list=Guitar=Carl,Mixer=Ann"}},
      {"TMCL down to ID3v2.2",
       Tag(4, 0, Frame24("TMCL", B("\0Guitar\0Carl\0"))),
       ive2_2,
       {"IPLS list=Guitar=Carl"}},
      {"TIPL beside an IPLS",
       Tag(4, 0, Frame24("IPLS", B("\0Mixer\0Ann\0")) + Frame24("TIPL", B("\0Producer\0Bob\0"))),
       ive2_3,
       {"IPLS list=Mixer=Ann,Producer=Bob"}},
      {"blank TIPL", Tag(4, 0, Frame24("TIPL", B("\0"))), ive2_3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaggedFile file(c.tag + Audio());
    file.Open();
    file.controller.ConvertToVersion(c.version);
    // Compared once in memory and again after saving and reopening, so the conversion itself and
    // its written form are both checked.
    EXPECT_EQ(DumpAll(file.controller), c.frames);
    file.controller.SaveTag();
    file.Reopen();
    EXPECT_EQ(DumpAll(file.controller), c.frames);
  }
}

TEST(ID3DoubleListFrameTest, EntriesAreWrittenAsNameAndValue) {
  TaggedFile file(Audio());
  file.Open();
  file.controller.SetWriteVersionPolicy(vp2_3);
  auto* people =
      dynamic_cast<ID3DoubleListFrame*>(file.controller.Frames().AddFrame(fiInvolvedPeople));
  people->List().Add("Solo");
  // Only the first equals sign separates: the name is "Mix" and the value "A=B". "Solo" without a
  // sign gets an empty value, and "=Nobody" an empty name.
  people->List().Add("Mix=A=B");
  people->List().Add("=Nobody");
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()),
            Frame23("IPLS", B("\0Solo\0\0Mix\0A=B\0\0Nobody\0")));
}

TEST(ID3DoubleListFrameTest, AListOfOneEmptyEntryIsBlank) {
  TaggedFile file(Audio());
  file.Open();
  auto* people =
      dynamic_cast<ID3DoubleListFrame*>(file.controller.Frames().AddFrame(fiInvolvedPeople2));
  EXPECT_TRUE(people->IsBlank());
  people->List().Add("");
  EXPECT_TRUE(people->IsBlank());
  people->ListW().Add(u"Mixer=Ann");
  EXPECT_FALSE(people->IsBlank());
  // ListW and List show the same entries, so the UTF-16 one appears here as UTF-8, behind the
  // empty entry at index 0.
  EXPECT_EQ(people->List()[1], "Mixer=Ann");
}

// Stray terminators in a body are no entries.
TEST(ID3DoubleListFrameTest, ReadingSkipsEmptyPairs) {
  // Of the five NULs after "Ann" the first ends the value, and the other four form two empty
  // pairs. Dropping whole pairs keeps "Producer" in the place of a name.
  EXPECT_EQ(SaveAgain(3, Frame23("IPLS", B("\0Mixer\0Ann\0\0\0\0\0Producer\0Bob\0"))).firstFrame,
            Frame23("IPLS", B("\0Mixer\0Ann\0Producer\0Bob\0")));
  // After the encoding byte come three empty pairs. Nothing is left of the list, so the blank
  // frame is purged.
  EXPECT_EQ(SaveAgain(3, Frame23("IPLS", B("\0\0\0\0\0\0\0"))).frames, std::vector<std::string>{});
}

}  // namespace
}  // namespace tagvale::id3

// Play counters (PCNT) and popularimeters (POPM).
#include <gtest/gtest.h>

#include "id3/frames/id3_play_counter_frame.h"
#include "id3/frames/id3_popularimeter_frame.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// A counter is at least four bytes; a longer one keeps its value and its
// length.
TEST(ID3CounterFramesTest, CountersOfEveryLengthKeepTheirValue) {
  // The counter bytes as stored, the number they stand for, and the bytes expected after a save.
  struct Case {
    Bytes counter;
    std::uint64_t value;
    Bytes written;
  };
  // Counters are big-endian. The value 0x100000000 is the first that needs a fifth byte. The
  // thirteen-byte counter still fits into 64 bits because its five leading bytes are zero, and
  // those zeros are written back too. An empty counter reads as 0.
  const Case cases[] = {
      {B("\0\0\0\x05"), 5, B("\0\0\0\x05")},
      {B("\xA1\x7B\x6E\x65"), 0xA17B6E65u, B("\xA1\x7B\x6E\x65")},
      {B("\x01\0\0\0\0"), 0x100000000u, B("\x01\0\0\0\0")},
      {B("\0\0\0\0\x07"), 7, B("\0\0\0\0\x07")},
      {B("\x01\x02\x03\x04\x05\x06\x07\x08"), 0x0102030405060708u,
       B("\x01\x02\x03\x04\x05\x06\x07\x08")},
      {B("\0\0\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08"), 0x0102030405060708u,
       B("\0\0\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08")},
      // Shorter than the standard's four bytes: the value, written in four.
      {B("\x01\x02"), 0x0102, B("\0\0\x01\x02")},
      {B(""), 0, B("\0\0\0\0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.counter));
    SavedTag counter = SaveAgain(3, Frame23("PCNT", c.counter));
    EXPECT_EQ(counter.frames, std::vector<std::string>{"PCNT counter=" + std::to_string(c.value)});
    EXPECT_EQ(counter.firstFrame, Frame23("PCNT", c.written));
    // The popularimeter holds its counter behind the address, a NUL and the rating byte (0x80 =
    // 128), and must treat every length just as the play counter does.
    SavedTag rating = SaveAgain(3, Frame23("POPM", B("a@b\0\x80") + c.counter));
    EXPECT_EQ(rating.frames, std::vector<std::string>{"POPM email=a@b|rating=128|counter=" +
                                                      std::to_string(c.value)});
    EXPECT_EQ(rating.firstFrame, Frame23("POPM", B("a@b\0\x80") + c.written));
  }
}

// A counter beyond 64 bits is kept as stored.
TEST(ID3CounterFramesTest, ACounterBeyondSixtyFourBitsIsKeptAsStored) {
  // A one followed by eight zero bytes is 2^64, one more than the largest 64-bit value.
  Bytes frame = Frame23("PCNT", B("\x01\0\0\0\0\0\0\0\0"));
  TaggedFile file(Tag(3, 0, frame, 100) + Audio());
  file.Open();
  EXPECT_TRUE(file.FrameAt(0)->IsRaw());
  // The added album gives the tag a change to save, so the raw frame has to pass through the
  // writer.
  file.controller.Frames().AddFrame(fiAlbum);
  dynamic_cast<ID3TextFrame*>(file.controller.Frames().FrameOfID(fiAlbum))->SetText("x");
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), frame);
}

TEST(ID3CounterFramesTest, The32BitCounterOfALargerValueIsItsMaximum) {
  TaggedFile file(Tag(3, 0, Frame23("PCNT", B("\x01\0\0\0\x02")), 100) + Audio());
  file.Open();
  auto* counter = file.FrameAt<ID3PlayCounterFrame>(0);
  // The stored value is 0x100000002. Cutting it to 32 bits would give 2, a believable but wrong
  // count, so the getter stops at the maximum.
  EXPECT_EQ(counter->Counter(), 0xFFFFFFFFu);
  counter->SetCounter(3);
  file.controller.SaveTag();
  // The new value is small, yet the counter keeps its five bytes.
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), Frame23("PCNT", B("\0\0\0\0\x03")));
}

TEST(ID3CounterFramesTest, APlayCountOfZeroIsNoBlankButAnEmptyRatingIs) {
  // A count of zero is information and survives the purge.
  EXPECT_EQ(SaveAgain(3, Frame23("PCNT", B("\0\0\0\0"))).frames,
            std::vector<std::string>{"PCNT counter=0"});
  // Empty address, rating 0 and counter 0 together make the frame blank. In the next line a rating
  // of 1 is enough to keep it.
  EXPECT_TRUE(SaveAgain(3, Frame23("POPM", B("\0\0\0\0\0\0"))).frames.empty());
  EXPECT_FALSE(SaveAgain(3, Frame23("POPM", B("\0\x01"))).frames.empty());
}

TEST(ID3CounterFramesTest, RatingsAreDuplicatesByEMailAddress) {
  // The address alone decides, and the first frame wins. Its missing counter reads as 0.
  EXPECT_EQ(SaveAgain(3, Frame23("POPM", B("a@b\0\x01")) + Frame23("POPM", B("a@b\0\x02"))).frames,
            std::vector<std::string>{"POPM email=a@b|rating=1|counter=0"});
  EXPECT_EQ(
      SaveAgain(3, Frame23("POPM", B("a@b\0\x01")) + Frame23("POPM", B("c@d\0\x02"))).frames.size(),
      2u);
  // A play counter has no key field, so a tag keeps only the first.
  EXPECT_EQ(
      SaveAgain(3, Frame23("PCNT", B("\0\0\0\x01")) + Frame23("PCNT", B("\0\0\0\x02"))).frames,
      std::vector<std::string>{"PCNT counter=1"});
}

}  // namespace
}  // namespace tagvale::id3

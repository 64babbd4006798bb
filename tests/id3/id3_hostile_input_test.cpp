// Malformed input never crashes the engine, hangs it or makes it allocate
// beyond the file: real tags with random damage open and
// save, or fail with the engine's or the file layer's error. Run under
// AddressSanitizer and UndefinedBehaviorSanitizer by ./test.sh.
#include <gtest/gtest.h>

#include <random>
#include <system_error>

#include "id3/frames/id3_content_frame.h"
#include "id3/frames/id3_custom_text_frame.h"
#include "id3/id3_controller.h"
#include "id3/id3_error.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Tags of every version with frames of every family.
std::vector<Bytes> Seeds() {
  Bytes v22 = Frame22("TT2", B("\0Title")) +
              Frame22("TP1", B("\x01\xFF\xFE"
                               "A\0/\0B\0")) +
              Frame22("XYZ", B("raw"));
  // The first 14 bytes are an extended header: a size field of 4 bytes, then the 10 it counts.
  // APIC is flagged as compressed but its zz is no compressed data, and PRIV holds FF E0, a pair
  // that unsynchronisation has to break up.
  Bytes v23 = B("\0\0\0\x0A\x80\0\0\0\0\x10\0\0\0\0") + Frame23("TIT2", B("\0A\0B")) +
              Frame23("TCON", B("\0Rock\0Pop\0")) +
              Frame23("TYER", B("\0"
                                "2004")) +
              Frame23("APIC", B("\0\0\0\x10zz"), 0, 0x80) + Frame23("PRIV", B("\xFF\xE0"));
  // The version 2.4 extended header counts its own size field, so 0C stands for the 12 bytes up to
  // the first frame.
  Bytes v24 = B("\0\0\0\x0C\x01\x20\x05\0\0\0\0\0") +
              Frame24("TDRC", B("\0"
                                "2004")) +
              Frame24("TPE1", B("\x03"
                                "A\0B")) +
              Frame24("TIT2",
                      B("\x01\xFF\x00\xFE"
                        "H\0i\0"),
                      0, 3) +
              Frame24("TLAN", B("\0engdeu"));
  // Flag 40 announces the extended header, so those tags keep it; the ones with flag 80,
  // unsynchronisation, start 14 or 12 bytes later, at the first frame. The last tag has no audio
  // behind it.
  return {Tag(2, 0, v22, 20) + Audio(200), Tag(3, 0x40, v23, 20) + Audio(200),
          Tag(3, 0x80, v23.size() > 14 ? Bytes(v23.begin() + 14, v23.end()) : v23, 20) + Audio(200),
          Tag(4, 0x40, v24, 20) + Audio(200), Tag(4, 0x80, Bytes(v24.begin() + 12, v24.end()), 20)};
}

TEST(ID3HostileInputTest, DamagedTagsOpenAndSaveOrFailCleanly) {
  // The fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  int opened = 0;
  for (const Bytes& seed : Seeds()) {
    for (int round = 0; round < 150; ++round) {
      Bytes damaged = seed;
      int changes = 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < changes; ++i) {
        // The damage stays within the first 120 bytes, where headers and frames are. The size is
        // taken anew each time because an earlier change may have cut the data short.
        std::size_t at = random() % std::min<std::size_t>(damaged.size(), 120);
        switch (random() % 4) {
          case 0:
            damaged[at] = static_cast<std::uint8_t>(random());
            break;
          case 1:
            damaged[at] = 0xFF;
            break;
          case 2:
            damaged[at] ^= 0x80;
            break;
          default:
            // At least one byte is left, otherwise the next change would take a remainder by zero.
            damaged.resize(std::max<std::size_t>(at, 1));
            break;
        }
      }
      TaggedFile file(damaged);
      try {
        file.Open();
        // Counted before the save, so a tag that opens but cannot be saved counts too.
        ++opened;
        file.controller.SaveTag();
        file.Reopen();
      } catch (const ID3Error&) {
      } catch (const std::system_error&) {
      }
    }
  }
  // Of the 5 * 150 = 750 rounds, more than 100 must open; otherwise the save would hardly be
  // tested.
  EXPECT_GT(opened, 100);
}

TEST(ID3HostileInputTest, ManyTinyValuesAreKeptAndWrittenBack) {
  // 200000 one-character values: held as one text, not as 200000 objects.
  Bytes body = B("\0");
  body.reserve(400002);
  for (int i = 0; i < 200000; ++i) {
    body.push_back('a');
    body.push_back(0);
  }
  // The last value goes without its zero, which leaves 1 + 400000 - 1 = 400000 bytes.
  body.pop_back();
  Bytes frame = Frame23("TIT2", body);
  TaggedFile file(Tag(3, 0, frame, 100) + Audio());
  file.Open();
  auto* title = dynamic_cast<ID3CustomTextFrame*>(file.controller.Frames().Items(0));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->HasFurtherValues());
  EXPECT_EQ(title->DataSizeFor(ienISO_8859_1), body.size());
  // The new frame changes the tag, so the title is carried through a save that has something to
  // write.
  file.controller.Frames().AddFrame(fiAlbum);
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), frame);
}

TEST(ID3HostileInputTest, HugeListsAreKeptAsStored) {
  Bytes body = B("\0");
  for (int i = 0; i < 5000; ++i) body = body + B("a\0");
  Bytes frame = Frame24("TPE1", body);
  TaggedFile file(Tag(4, 0, frame, 100) + Audio());
  file.Open();
  // A list this long is not split into items; the frame keeps its body raw, which is how it comes
  // back unchanged.
  EXPECT_TRUE(file.controller.Frames().Items(0)->IsRaw());
  file.controller.Frames().AddFrame(fiAlbum);
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), frame);
}

// Some 16,000 frames of one identifier, under the frame limit: each is
// matched with the earlier frames of its key only, so saving takes time in
// proportion to their number (a pairwise check took seconds).
TEST(ID3HostileInputTest, ThousandsOfFramesOfOneIdentifierAreCheckedInOnePass) {
  constexpr int kKeys = 8000;
  Bytes frames;
  // Appends in place, since building the tag with + would copy the growing buffer for each frame.
  const auto append = [&frames](const Bytes& frame) {
    frames.insert(frames.end(), frame.begin(), frame.end());
  };
  // Frames i and i + 8000 share a description and so a key, while their texts differ: key 7999
  // gets the texts 7999 and 15999.
  for (int i = 0; i < 2 * kKeys; ++i) {
    append(Frame23("COMM",
                   B("\0eng") + B(std::to_string(i % kKeys)) + B("\0") + B(std::to_string(i))));
  }
  for (int i = 0; i < 300; ++i) append(Frame23("TALB", B("\0") + B(std::to_string(i))));
  TaggedFile file(Tag(3, 0, frames, 100) + Audio());
  file.Open();
  file.controller.SaveTag();
  file.Reopen();
  // The 16000 comments merge in pairs to 8000, and the 300 albums to one frame behind them.
  ASSERT_EQ(file.controller.Frames().Count(), kKeys + 1);
  auto* last = dynamic_cast<ID3ContentFrame*>(file.controller.Frames().Items(kKeys - 1));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Description(), std::to_string(kKeys - 1));
  EXPECT_EQ(last->Text(), std::to_string(kKeys - 1));
  EXPECT_EQ(last->FurtherTexts(), std::vector<std::string>{std::to_string(2 * kKeys - 1)});
  auto* album = dynamic_cast<ID3CustomTextFrame*>(file.controller.Frames().Items(kKeys));
  ASSERT_NE(album, nullptr);
  // Of the 300 album texts the first is the frame's main value, which leaves 299.
  EXPECT_EQ(album->FurtherValues().size(), 299u);
}

}  // namespace
}  // namespace tagvale::id3

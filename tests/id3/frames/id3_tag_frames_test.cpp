// The tag component reads and saves the frames of every kind intact.
#include <gtest/gtest.h>

#include "id3/id3_frame_registry.h"
#include "id3/id3_tag.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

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
    EXPECT_FALSE(frame->IsRaw()) << frame->FrameName();
    if (frame->FrameName() != "XYZW") {
      EXPECT_EQ(&frame->FrameClass(), &FrameClassFor(frame->FrameID())) << frame->FrameName();
    }
  }
  tag.Texts().SetTitle("New");
  tag.SaveTag();
  Bytes written = tagvale::test::ReadFileBytes(path);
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
  ExpectBodiesUnchanged(3, frames, Frame23("TIT2", B("\0Old")), Frame23("TIT2", B("\0New")));
}

TEST(ID3TagFramesTest, AnID3v22TagOfEveryCommonKindIsSavedWithEveryBodyUnchanged) {
  Bytes frames = Frame22("PIC", B("\0JPG\x03"
                                  "Cover\0") +
                                    kJpeg) +
                 Frame22("COM", B("\0engD\0Nice")) + Frame22("CNT", B("\0\0\0\x2A")) +
                 Frame22("POP", B("someone@example.com\0\xC4\0\0\x01\0"));
  ExpectBodiesUnchanged(2, frames, Frame22("TT2", B("\0Old")), Frame22("TT2", B("\0New")));
}

}  // namespace
}  // namespace tagvale::id3

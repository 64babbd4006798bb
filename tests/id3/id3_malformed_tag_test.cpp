// Odd tags found by fuzzing the reader and writer: opening and saving them
// neither crashes nor damages or balloons the file, and what is written
// reads back the same.
#include <gtest/gtest.h>

#include "id3/frames/id3_custom_text_frame.h"
#include "id3/id3_tag.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using namespace testing;
using tagvale::test::ReadFileBytes;
using tagvale::test::TempDir;
using tagvale::test::WriteFileBytes;

// A header that claims about 200 MB in a file of a few dozen bytes: saving
// wrote the claimed area in full, padding included.
TEST(ID3MalformedTagTest, SavingACutTagDoesNotGrowTheFileToTheDeclaredSize) {
  TempDir dir;
  const std::string path = (dir / "cut.mp3").string();
  const Bytes frame = Frame24("TIT2", B("\0Title"));
  WriteFileBytes(path, B("ID3\x04\0\0") + SyncSafe(200'000'000) + frame);
  ID3Tag tag;
  tag.SetFileName(path);
  tag.OpenTag();
  EXPECT_EQ(tag.Texts().Title(), "Title");
  tag.Texts().SetAlbum("Album");
  tag.SaveTag();
  const Bytes file = ReadFileBytes(path);
  EXPECT_LE(file.size(), 4096u);
  tag.CloseTag();
  tag.OpenTag();
  EXPECT_EQ(tag.Texts().Title(), "Title");
  EXPECT_EQ(tag.Texts().Album(), "Album");
}

// Empty values at the end of a text frame: every save lost one, so the
// frame changed with every save.
TEST(ID3MalformedTagTest, EmptyLastValuesOfATextFrameSurviveSaving) {
  struct Case {
    const char* name;
    Bytes body;
    std::size_t values;
  };
  const Case cases[] = {
      {"ISO-8859-1", B("\0A\0\0"), 2},
      {"ISO-8859-1, two empty", B("\0A\0\0\0"), 3},
      {"UTF-16",
       B("\x01\xFF\xFE"
         "A\0\0\0\xFF\xFE\0\0\xFF\xFE"),
       3},
      {"UTF-16BE", B("\x02\0A\0\0\0\0"), 2},
      {"UTF-8", B("\x03\xC3\xA9\0\0"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = (dir / "values.mp3").string();
    WriteFileBytes(path, Tag(4, 0, Frame24("TALB", c.body), 64) + Audio());
    ID3Tag tag;
    tag.SetReadEncodingPolicy(epAuto);
    tag.SetWriteEncodingPolicy(epAuto);
    tag.SetFileName(path);
    for (int save = 0; save < 3; ++save) {
      tag.OpenTag();
      const auto* album = static_cast<const ID3CustomTextFrame*>(tag.Frames().FrameOfID(fiAlbum));
      ASSERT_NE(album, nullptr);
      EXPECT_EQ(album->FurtherValues().size() + 1, c.values) << "after save " << save;
      tag.SaveTag();
      tag.CloseTag();
    }
  }
}

}  // namespace
}  // namespace tagvale::id3

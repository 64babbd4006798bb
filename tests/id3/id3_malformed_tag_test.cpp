// Odd tags found by fuzzing the reader and writer: opening and saving them
// neither crashes nor damages or balloons the file, and what is written
// reads back the same.
#include <gtest/gtest.h>

#include "id3/id3_error.h"
#include "id3/tag/id3_tag.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using namespace testing;
using tagvale::test::ReadFileBytes;
using tagvale::test::TempDir;
using tagvale::test::WriteFileBytes;

// A header that claims about 200 MB in a file of a few dozen bytes: saving
// wrote the claimed area in full, padding included.
// A tag declaring 200 MB in a file of a few bytes: read, never written.
TEST(ID3MalformedTagTest, SavingACutTagIsRefusedAndLeavesTheFileAsItIs) {
  TempDir dir;
  const std::string path = (dir / "cut.mp3").string();
  const Bytes frame = Frame24("TIT2", B("\0Title"));
  const Bytes original = B("ID3\x04\0\0") + SyncSafe(200'000'000) + frame;
  WriteFileBytes(path, original);
  ID3Tag tag;
  tag.SetFileName(path);
  tag.OpenTag();
  EXPECT_EQ(tag.Texts().Title(), "Title");
  tag.Texts().SetAlbum("Album");
  EXPECT_THROW(tag.SaveTag(), ID3SaveRefused);
  EXPECT_EQ(ReadFileBytes(path), original);
}

// Empty values at the end of a frame's texts: every save lost one, so the
// frame changed with every save. They are written back byte for byte.
TEST(ID3MalformedTagTest, EmptyLastValuesSurviveSaving) {
  struct Case {
    const char* id;
    Bytes body;
  };
  const Case cases[] = {
      {"TALB", B("\0A\0\0")},
      {"TALB", B("\0A\0\0\0")},
      {"TALB", B("\x01\xFF\xFE"
                 "A\0\0\0\xFF\xFE\0\0\xFF\xFE")},
      {"TALB", B("\x02\0A\0\0\0\0")},
      {"TALB", B("\x03\xC3\xA9\0\0")},
      {"TPE1", B("\0A\0B\0\0")},
      {"COMM", B("\0engd\0A\0\0")},
      {"TXXX", B("\0D\0A\0\0")},
      {"USLT", B("\x03"
                 "deu\0A\0\0\0")},
  };
  for (const Case& c : cases) {
    const Bytes frame = Frame24(c.id, c.body);
    SCOPED_TRACE(std::string(frame.begin(), frame.end()));
    TempDir dir;
    const std::string path = (dir / "values.mp3").string();
    WriteFileBytes(path, Tag(4, 0, frame, 64) + Audio());
    ID3Tag tag;
    tag.SetReadEncodingPolicy(epAuto);
    tag.SetWriteEncodingPolicy(epAuto);
    tag.SetFileName(path);
    for (int save = 1; save <= 2; ++save) {
      tag.OpenTag();
      tag.SaveTag();
      tag.CloseTag();
      const Bytes file = ReadFileBytes(path);
      EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 10 + static_cast<long>(frame.size())),
                frame)
          << "after save " << save;
    }
  }
}

}  // namespace
}  // namespace tagvale::id3

// Tags whose bytes contradict themselves, as found by fuzzing the reader:
// opening and saving them neither crashes nor damages or balloons the file.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tagvale::id3

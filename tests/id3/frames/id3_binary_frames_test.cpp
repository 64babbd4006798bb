// Frames of raw data: the CD identifier (MCDI), general objects (GEOB) and
// audio encryption (AENC), and the binary frame's own operations.
#include "id3/frames/id3_binary_frame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "id3/frames/id3_audio_encryption_frame.h"
#include "id3/frames/id3_general_obj_frame.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Saves each pair of frames in an ID3v2.3 tag and counts what is left, which shows the fields that
// make two frames duplicates and the frames that count as blank.
TEST(ID3BinaryFramesTest, DuplicatesAndBlanks) {
  struct Case {
    const char* what;
    Bytes frames;
    std::size_t kept;
  };
  // A CD identifier is kept once even when the data differs. For GEOB the description alone
  // decides: two objects named D become one despite different types, file names and data, while D
  // and E both stay. For AENC it is the owner, so a preview start of 0 or 1 makes no difference.
  const Case cases[] = {
      {"two MCDI", Frame23("MCDI", B("\x01")) + Frame23("MCDI", B("\x02")), 1},
      {"empty MCDI", Frame23("MCDI", B("")), 0},
      {"GEOB, equal descriptions",
       Frame23("GEOB", B("\0a/b\0f\0D\0x")) + Frame23("GEOB", B("\0c/d\0g\0D\0y")), 1},
      {"GEOB, other descriptions",
       Frame23("GEOB", B("\0a/b\0f\0D\0x")) + Frame23("GEOB", B("\0a/b\0f\0E\0x")), 2},
      {"empty GEOB", Frame23("GEOB", B("\0\0\0\0")), 0},
      {"AENC, equal owners",
       Frame23("AENC", B("o\0\0\0\0\0")) + Frame23("AENC", B("o\0\0\x01\0\0")), 1},
      {"AENC, other owners", Frame23("AENC", B("o\0\0\0\0\0")) + Frame23("AENC", B("p\0\0\0\0\0")),
       2},
      {"empty AENC", Frame23("AENC", B("\0\0\0\0\0")), 0},
      // Frames the engine holds as raw bytes are all kept, even when equal.
      {"two PRIV", Frame23("PRIV", B("o\0x")) + Frame23("PRIV", B("o\0x")), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveAgain(3, c.frames).frames.size(), c.kept) << c.what;
  }
}

// Preview fields cut short would be filled on writing: such a body is kept
// as stored.
TEST(ID3BinaryFramesTest, AnAudioEncryptionBodyCutShortIsKeptAsStored) {
  // The two bytes after the owner are a preview start, and the length is missing. Writing the
  // fields would add two zero bytes, so the exact body must come back.
  EXPECT_EQ(SaveAgain(3, Frame23("AENC", B("owner\0\x01\x02"))).firstFrame,
            Frame23("AENC", B("owner\0\x01\x02")));
  // A body that ends right after the owner is no such case: start and length read as zero and are
  // written out as four bytes.
  EXPECT_EQ(SaveAgain(3, Frame23("AENC", B("owner\0"))).firstFrame,
            Frame23("AENC", B("owner\0\0\0\0\0")));
}

TEST(ID3BinaryFramesTest, SetDataRefusesAnAbsentBufferWithASize) {
  TaggedFile file(Audio());
  file.Open();
  auto* frame = dynamic_cast<ID3BinaryFrame*>(file.controller.Frames().AddFrame(fiCDID));
  ASSERT_TRUE(frame->SetData("abc", 3));
  // A refused call must leave the earlier data in place, as the next line checks.
  EXPECT_FALSE(frame->SetData(nullptr, 5));
  EXPECT_EQ(frame->Data(), B("abc"));
  // A null pointer with size zero is the valid way to clear the frame.
  EXPECT_TRUE(frame->SetData(nullptr, 0));
  EXPECT_TRUE(frame->IsBlank());
}

TEST(ID3BinaryFramesTest, DataGoesToAndComesFromFilesAndStreams) {
  TaggedFile file(Audio());
  file.Open();
  auto* frame = dynamic_cast<ID3BinaryFrame*>(file.controller.Frames().AddFrame(fiCDID));
  tagvale::test::TempDir dir;
  tagvale::test::WriteFileBytes(dir / "in.bin", B("file\0data"));
  frame->LoadFromFile((dir / "in.bin").string());
  EXPECT_EQ(frame->Data(), B("file\0data"));
  // Nine bytes: four, the NUL and four more. The NUL must not end the data early.
  EXPECT_EQ(frame->FrameSize(), 9u);
  // Saving over the file the data came from must work, since the frame holds its own bytes by
  // then.
  frame->SaveToFile((dir / "in.bin").string());
  frame->SaveToFile((dir / "out.bin").string());
  EXPECT_EQ(tagvale::test::ReadFileBytes(dir / "out.bin"), B("file\0data"));

  std::stringstream stream("ignored");
  // Writing starts at the front, and the nine bytes cover all seven characters of "ignored".
  stream.seekp(0);
  frame->SaveToStream(stream);
  EXPECT_EQ(stream.str(), std::string("file\0data", 9));
  std::istringstream in(std::string("\x01\x02\x03", 3));
  // Moves the read position to 1. Loading still gives all three bytes, so it starts from the
  // beginning of the stream and not from the current position.
  in.get();
  frame->LoadFromStream(in);
  EXPECT_EQ(frame->Data(), B("\x01\x02\x03"));
  EXPECT_THROW(frame->LoadFromFile((dir / "missing.bin").string()), std::system_error);
}

TEST(ID3BinaryFramesTest, CopyingAGeneralObjectCopiesItsFieldsAndData) {
  TaggedFile file(Tag(3, 0, Frame23("GEOB", B("\0text/plain\0a.txt\0Notes\0hello")), 100) +
                  Audio());
  file.Open();
  auto* copy =
      dynamic_cast<ID3GeneralObjFrame*>(file.controller.Frames().AddFrame(fiGeneralObject));
  // The new frame stands behind the loaded one, so index 0 is still the source.
  copy->Assign(file.FrameAt(0));
  EXPECT_EQ(Dump(*copy), "mime=text/plain|file=a.txt|desc=Notes|data=68656c6c6f");
}

}  // namespace
}  // namespace tagvale::id3

// The tag component's pictures: Images.Pictures and Images.Infos.
#include "id3/tag/id3_images.h"

#include <gtest/gtest.h>

#include "../frames/id3_frame_dump.h"
#include "../id3_test_tags.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Just the leading bytes of each format, enough for the kind to be told from the content. The NULs
// inside the literals count, since B takes the array's length less its terminator.
const Bytes kJpeg = B("\xFF\xD8\xFF\xE0\0\x10JFIF\0");
const Bytes kPng = B("\x89PNG\r\n\x1A\n\0\0\0\rIHDR");
const Bytes kBmp = B("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0");
const Bytes kIcon = B("\0\0\x01\0\x01\0\x10\x10");
const Bytes kGif = B("GIF89a\x01\0\x01\0");

// A file whose ID3v2.3 tag holds a JPEG front cover described "Front".
Bytes FrontCoverFile() {
  // The literal is split after \x03 because the F of "Front" is a hex digit and would become part
  // of the escape.
  return Tag(3, 0,
             Frame23("APIC", B("\0image/jpeg\0\x03"
                               "Front\0") +
                                 kJpeg),
             50) +
         Audio();
}

// Keeps one component on one file in a temporary folder. path_ is built from dir_, so dir_ must be
// declared first, and tag_, declared last, is destroyed before the folder.
class ID3ImagesTest : public ::testing::Test {
 protected:
  // The file has to be written before OpenTag, which reads its frames from it.
  void Open(const Bytes& bytes) {
    tagvale::test::WriteFileBytes(path_, bytes);
    tag_.SetFileName(path_.string());
    tag_.OpenTag();
  }
  void Reopen() {
    tag_.CloseTag();
    tag_.OpenTag();
  }
  // Dumps the frames in tag order, so comparing the result checks their number and order as well
  // as their fields.
  std::vector<std::string> Frames() const {
    std::vector<std::string> frames;
    for (const auto& frame : tag_.Frames()) frames.push_back(Dump(*frame));
    return frames;
  }

  tagvale::test::TempDir dir_;
  std::filesystem::path path_ = dir_ / "song.mp3";
  ID3Tag tag_;
};

TEST_F(ID3ImagesTest, ADescriptionWrittenAddsAPictureFrameOfItsType) {
  Open(Audio());
  tag_.Images().Infos().SetCoverFront("Front");
  // The second write finds the type 3 frame that the first one added and changes its description,
  // so one front cover frame remains in the list.
  tag_.Images().Infos().SetCoverFront("Front side");
  tag_.Images().Infos().SetDescription(ptBandLogotype, "Logo");
  EXPECT_EQ(Frames(), (std::vector<std::string>{"mime=|type=3|desc=Front side|url=|data=",
                                                "mime=|type=19|desc=Logo|url=|data="}));
  EXPECT_EQ(tag_.Images().Infos().CoverFront(), "Front side");
  EXPECT_EQ(tag_.Images().Infos().CoverBack(), "");
}

// Each kind gets a MIME type that names it, so that the picture comes back
// from the saved file.
TEST_F(ID3ImagesTest, APictureWrittenGivesItsFrameTheImageAndItsMIMEType) {
  const std::pair<Bytes, std::string> cases[] = {
      {kJpeg, "image/jpeg"}, {kBmp, "image/bitmap"},  {kPng, "image/png"},
      {kGif, "image/gif"},   {kIcon, "image/x-icon"},
  };
  for (const auto& [image, mimeType] : cases) {
    SCOPED_TRACE(mimeType);
    Open(Audio());
    tag_.Images().Pictures().SetCoverFront(ID3Picture{image});
    EXPECT_EQ(Frames(), std::vector<std::string>{"mime=" + mimeType +
                                                 "|type=3|desc=|url=|data=" + Hex(image)});
    tag_.SaveTag();
    Reopen();
    // After reopening, the picture is rebuilt from the saved frame, so this compares what went
    // through the file and not the object set above.
    EXPECT_EQ(tag_.Images().Pictures().CoverFront().Bytes(), image);
    // The tag is closed before the file is put back to bare audio for the next image.
    tag_.CloseTag();
    tagvale::test::WriteFileBytes(path_, Audio());
  }
}

TEST_F(ID3ImagesTest, OpeningFillsThePicturesAndClosingEmptiesThem) {
  // Both frames have picture type 4. CoverBack and its description come from the first, so the PNG
  // of the second does not show.
  Open(Tag(3, 0,
           Frame23("APIC", B("\0image/jpeg\0\x04"
                             "Back\0") +
                               kJpeg) +
               Frame23("APIC", B("\0image/png\0\x04"
                                 "Second back\0") +
                                   kPng),
           50) +
       Audio());
  // The reference is kept across CloseTag on purpose: closing empties this same picture object, as
  // the check on `back` further down shows.
  ID3Picture& back = tag_.Images().Pictures().CoverBack();
  EXPECT_EQ(back.Kind(), ID3ImageKind::JPEG);
  EXPECT_EQ(back.Bytes(), kJpeg);
  EXPECT_TRUE(tag_.Images().Pictures().CoverFront().Empty());
  EXPECT_EQ(tag_.Images().Infos().CoverBack(), "Back");
  tag_.CloseTag();
  EXPECT_TRUE(back.Empty());
  EXPECT_EQ(tag_.FrameCount(), 0);
  tag_.OpenTag();
  EXPECT_EQ(tag_.Images().Pictures().CoverBack().Bytes(), kJpeg);
}

TEST_F(ID3ImagesTest, AnEmptyPictureClearsTheFrameOfItsType) {
  Open(FrontCoverFile());
  tag_.Images().Pictures().SetCoverFront(ID3Picture{});
  // Clearing leaves the frame in the tag with its fields reset, the type going from 3 to 0 and the
  // description lost too. Saving then purges it as an empty frame.
  EXPECT_EQ(Frames(), std::vector<std::string>{"mime=|type=0|desc=|url=|data="});
  tag_.SaveTag();
  EXPECT_EQ(tag_.FrameCount(), 0);
}

TEST_F(ID3ImagesTest, APictureChangedInPlaceChangesTheFrame) {
  Open(FrontCoverFile());
  tagvale::test::WriteFileBytes(dir_ / "cover.png", kPng);
  // No setter is called here. Loading into the live picture has to reach the frame by itself,
  // changing data and MIME type while the description "Front" stays.
  tag_.Images().Pictures().CoverFront().LoadFromFile((dir_ / "cover.png").string());
  EXPECT_EQ(Frames(),
            std::vector<std::string>{"mime=image/png|type=3|desc=Front|url=|data=" + Hex(kPng)});
}

TEST_F(ID3ImagesTest, OnAClosedTagAPictureChangesTheObjectOnly) {
  tagvale::test::WriteFileBytes(
      path_, Tag(3, 0, Frame23("APIC", B("\0image/jpeg\0\x03\0") + kJpeg), 50) + Audio());
  tag_.SetFileName(path_.string());
  tag_.Images().Pictures().SetCoverFront(ID3Picture{kPng});
  EXPECT_EQ(tag_.Images().Pictures().CoverFront().Bytes(), kPng);
  tag_.OpenTag();
  // Opening refills the picture from the file's frame, so the PNG set on the closed tag is gone
  // and was not queued for writing.
  EXPECT_EQ(tag_.Images().Pictures().CoverFront().Bytes(), kJpeg);
  EXPECT_EQ(Frames(),
            std::vector<std::string>{"mime=image/jpeg|type=3|desc=|url=|data=" + Hex(kJpeg)});
}

}  // namespace
}  // namespace tagvale::id3

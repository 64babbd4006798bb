/*
 * Checks picture frames on their way between tag bytes, frame fields and picture objects. The
 * first tests save and reopen tags to cover links, duplicates, long descriptions and the differing
 * image formats of ID3v2.2 and later versions. The fixture tests then pass image data through a
 * temporary file into an ID3Picture and back, and the last test recognises images from their
 * leading bytes. Expected bytes are spelled out in full, so a change in the written layout shows
 * up at once.
 */
#include "id3/frames/id3_picture_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../id3_test_tags.h"
#include "id3/id3_error.h"
#include "id3_frame_dump.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;
namespace fs = std::filesystem;

const Bytes kJpeg = B("\xFF\xD8\xFF\xE0\0\x10JFIF\0");
// This goes beyond the letters "BM" because those alone are not recognised as a bitmap, as the
// last test shows.
const Bytes kBmp = B("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0");

// The pictures of a tag of `bodies` saved again, and its first frame.
struct Saved {
  std::vector<std::string> pictures;
  Bytes firstFrame;
};

// Takes frame bodies without headers and wraps each as PIC for ID3v2.2 or APIC otherwise. The
// qualified call below reaches the shared helper of the same name, which takes whole frames.
Saved SaveAgain(const std::vector<Bytes>& bodies, std::uint8_t major = 3) {
  Bytes frames;
  for (const Bytes& body : bodies) {
    frames = frames + (major == 2 ? Frame22("PIC", body) : Frame23("APIC", body));
  }
  SavedTag saved = testing::SaveAgain(major, frames);
  Saved pictures{{}, saved.firstFrame};
  // Cuts the four-letter identifier and the space, so "APIC mime=..." becomes "mime=...". This
  // also fits ID3v2.2 tags, whose frames are named with four letters once read.
  for (const std::string& frame : saved.frames) pictures.pictures.push_back(frame.substr(5));
  return pictures;
}

TEST(ID3PictureFrameTest, OddBodiesAreReadSafelyAndLinksCarryAURL) {
  struct Case {
    const char* what;
    Bytes body;
    std::string fields;
    Bytes written;
  };
  // Bodies that break the layout are normalised when saved. Type 0x15 is read and written as 0,
  // and a body ending after the MIME type gains two zero bytes, one for the type and one ending
  // the empty description. The link is already well formed, so its bytes stay the same.
  const Case cases[] = {
      {"link",
       B("\0-->\0\x04"
         "Back\0http://example.com/b.jpg"),
       "mime=-->|type=4|desc=Back|url=http://example.com/b.jpg|data=",
       B("\0-->\0\x04"
         "Back\0http://example.com/b.jpg")},
      {"type beyond the standard's", B("\0image/jpeg\0\x15\0") + kJpeg,
       "mime=image/jpeg|type=0|desc=|url=|data=" + Hex(kJpeg), B("\0image/jpeg\0\0\0") + kJpeg},
      {"body ending after the MIME type", B("\0image/png\0"),
       "mime=image/png|type=0|desc=|url=|data=", B("\0image/png\0\0\0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saved saved = SaveAgain({c.body});
    ASSERT_EQ(saved.pictures.size(), 1u);
    EXPECT_EQ(saved.pictures[0], c.fields);
    EXPECT_EQ(saved.firstFrame, Frame23("APIC", c.written));
  }
}

TEST(ID3PictureFrameTest, AFrameWithAURLAndNoDataIsWrittenAsALink) {
  TaggedFile file(Audio());
  file.Open();
  auto* picture = dynamic_cast<ID3PictureFrame*>(file.controller.Frames().AddFrame(fiPicture));
  picture->SetMIMEType("image/png");
  picture->SetURL("http://example.com/p.png");
  // The version is fixed because the expected bytes below are an ID3v2.3 frame.
  file.controller.SetWriteVersionPolicy(vp2_3);
  file.controller.SaveTag();
  // The MIME type "image/png" gives way to "-->", which marks the remaining bytes as a URL and not
  // as image data.
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()),
            Frame23("APIC", B("\0-->\0\0\0http://example.com/p.png")));
}

TEST(ID3PictureFrameTest, DuplicatesAreFileIconsOfOneTypeOrEqualTypeAndDescription) {
  struct Case {
    std::uint8_t type1;
    const char* description1;
    std::uint8_t type2;
    const char* description2;
    std::size_t kept;
  };
  // For ordinary types, both type and description must match before one frame is dropped. Each of
  // the two file icon types may occur once whatever its description, but one of each can stand
  // side by side.
  const Case cases[] = {
      {ptCoverFront, "a", ptCoverFront, "b", 2},      {ptCoverFront, "a", ptCoverFront, "a", 1},
      {ptCoverFront, "a", ptCoverBack, "a", 2},       {ptFileIcon, "a", ptFileIcon, "b", 1},
      {ptOtherFileIcon, "", ptOtherFileIcon, "x", 1}, {ptFileIcon, "a", ptOtherFileIcon, "a", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type1) + c.description1 + std::to_string(c.type2) +
                 c.description2);
    // The two frames carry different image data, so the number kept depends on type and
    // description and not on equal contents.
    Saved saved =
        SaveAgain({B("\0image/jpeg\0") + Bytes{c.type1} + B(c.description1) + B("\0") + kJpeg,
                   B("\0image/jpeg\0") + Bytes{c.type2} + B(c.description2) + B("\0") + kBmp});
    EXPECT_EQ(saved.pictures.size(), c.kept);
  }
}

TEST(ID3PictureFrameTest, DescriptionsAreCutTo64CharactersOnSave) {
  struct Case {
    std::u16string description;
    ID3Encoding encoding;
    std::u16string saved;
  };
  const std::u16string sixtyFour(64, u'd');
  const std::u16string wide64(64, u'\u0394');
  // The limit counts characters. In the last case 64 Greek letters would take 128 bytes in UTF-8,
  // yet all of them are kept and only the 65th is cut.
  const Case cases[] = {
      {sixtyFour, ienISO_8859_1, sixtyFour},
      {sixtyFour + u"e", ienISO_8859_1, sixtyFour},
      {wide64 + u"\u0395", ienUTF_16, wide64},
      // Beyond Latin-1 under an 8-bit encoding: characters, not bytes, count.
      {wide64 + u"\u0395", ienISO_8859_1, wide64},
  };
  for (const Case& c : cases) {
    TaggedFile file(Audio());
    file.Open();
    auto* picture = dynamic_cast<ID3PictureFrame*>(file.controller.Frames().AddFrame(fiPicture));
    picture->SetEncoding(c.encoding);
    picture->SetDescriptionW(c.description);
    picture->SetData(kJpeg.data(), static_cast<std::uint32_t>(kJpeg.size()));
    file.controller.SaveTag();
    file.Reopen();
    EXPECT_EQ(file.First<ID3PictureFrame>(fiPicture)->DescriptionW(), c.saved);
  }
}

TEST(ID3PictureFrameTest, ALongDescriptionIsReportedOrRaisedWhenNotCorrected) {
  TaggedFile file(Audio());
  file.Open();
  auto* picture = dynamic_cast<ID3PictureFrame*>(file.controller.Frames().AddFrame(fiPicture));
  picture->SetDescription(std::string(65, 'd'));
  // Reporting only returns false and raising only throws; the length check at the end confirms
  // that neither shortens the description.
  EXPECT_FALSE(picture->ValidateFrame(fcaReport));
  // The message names the frame by identifier and class and quotes the whole offending value, here
  // all 65 characters.
  EXPECT_EQ(ErrorOf([&] { picture->ValidateFrame(fcaRaise); }),
            "ID3v2: Error in frame APIC (ID3v2APIC), '" + std::string(65, 'd') +
                "' is an invalid value. String is too long");
  EXPECT_EQ(picture->Description().size(), 65u);
}

// ID3v2.2 names the image format with three characters.
TEST(ID3PictureFrameTest, ID3v22PicturesUseTheThreeCharacterImageFormat) {
  struct Case {
    Bytes body;
    std::string mimeType;
  };
  // The MIME type comes from the three characters alone, in either case: "PNG" gives image/png
  // although the data is a JPEG. An unknown format such as "XYZ" becomes "image/" plus its
  // lower-case letters, and "-->" stays a link.
  const Case cases[] = {
      {B("\0JPG\x03"
         "Cover\0") +
           kJpeg,
       "image/jpeg"},
      {B("\0jpg\x03"
         "Cover\0") +
           kJpeg,
       "image/jpeg"},
      {B("\0PNG\x03"
         "Cover\0") +
           kJpeg,
       "image/png"},
      {B("\0XYZ\x03"
         "Cover\0") +
           kJpeg,
       "image/xyz"},
      {B("\0-->\x03"
         "Cover\0http://example.com/c.jpg"),
       "-->"},
  };
  for (const Case& c : cases) {
    Saved saved = SaveAgain({c.body}, 2);
    ASSERT_EQ(saved.pictures.size(), 1u);
    // Only the part before the first "|" is compared, which is the MIME type field of the dump.
    EXPECT_EQ(saved.pictures[0].substr(0, saved.pictures[0].find('|')), "mime=" + c.mimeType);
    // The original three characters are written back, including the lower-case "jpg", although the
    // MIME type no longer shows their case.
    EXPECT_EQ(saved.firstFrame, Frame22("PIC", c.body));
  }
}

TEST(ID3PictureFrameTest, ImageFormatAndMIMETypeFollowAVersionChange) {
  TaggedFile file(Tag(3, 0, Frame23("APIC", B("\0image/png\0\x03\0") + kJpeg), 100) + Audio());
  file.Open();
  file.controller.SetWriteVersionPolicy(vp2_2);
  file.controller.SaveTag();
  // The three-character format has a fixed length, so the zero byte that ends "image/png"
  // disappears together with the longer name.
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), Frame22("PIC", B("\0PNG\x03\0") + kJpeg));

  // The opposite direction: JPG becomes image/jpeg and gains a terminating zero byte.
  TaggedFile old(Tag(2, 0, Frame22("PIC", B("\0JPG\x03\0") + kJpeg), 100) + Audio());
  old.Open();
  old.controller.SetWriteVersionPolicy(vp2_3);
  old.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(old.FileBytes()), Frame23("APIC", B("\0image/jpeg\0\x03\0") + kJpeg));
}

TEST(ID3PictureFrameTest, CopyingFromAnotherPictureFrameCopiesItsData) {
  TaggedFile file(Tag(3, 0,
                      Frame23("APIC", B("\0image/png\0\x03"
                                        "Cover\0") +
                                          kJpeg),
                      100) +
                  Audio());
  file.Open();
  // This frame is built directly and not through AddFrame, so it receives its contents from Assign
  // alone.
  ID3PictureFrame copy(&file.controller, fiPicture);
  copy.Assign(file.FrameAt(0));
  EXPECT_EQ(Dump(copy), Dump(*file.FrameAt(0)));
}

TEST(ID3PictureFrameTest, MIMETypeToExtension) {
  // Known types map to a usual extension regardless of case. For others, whatever follows "image/"
  // is used after a dot: "image/svg+xml" gives ".svg+xml", a bare "png" gives ".png", and an empty
  // remainder gives only ".".
  const std::pair<const char*, const char*> cases[] = {
      {"image/jpeg", ".jpg"},
      {"image/JPEG", ".jpg"},
      {"image/png", ".png"},
      {"image/x-png", ".png"},
      {"image/bitmap", ".bmp"},
      {"image/x-ms-bmp", ".bmp"},
      {"image/tiff", ".tif"},
      {"image/x-pict", ".pic"},
      {"image/x-icon", ".ico"},
      {"image/gif", ".gif"},
      {"image/", "."},
      {"png", ".png"},
      {"", "."},
      {"image/svg+xml", ".svg+xml"},
  };
  for (const auto& [mimeType, extension] : cases) {
    EXPECT_EQ(MIMETypeToExtension(mimeType), extension) << mimeType;
  }
}

// The copy into a picture object goes through a file in the temporary
// folder, which these tests point at a folder of their own.
class ID3PictureObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    // The value is copied into a string before setenv runs, because the pointer from getenv may no
    // longer be valid afterwards.
    if (old != nullptr) oldTmpDir_ = old;
    setenv("TMPDIR", temp_.path().c_str(), 1);
    file_.Open();
    frame_ = dynamic_cast<ID3PictureFrame*>(file_.controller.Frames().AddFrame(fiPicture));
  }
  void TearDown() override {
    // Nothing was remembered, so the variable is removed and does not keep pointing at this test's
    // folder.
    if (oldTmpDir_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", oldTmpDir_.c_str(), 1);
    }
  }

  // Replaces only the MIME type and data; the type, description and URL of the frame keep their
  // values.
  void Fill(const std::string& mimeType, const Bytes& data) {
    frame_->SetMIMEType(mimeType);
    frame_->SetData(data.data(), static_cast<std::uint32_t>(data.size()));
  }
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp_.path())) {
      std::string name = entry.path().filename().string();
      // Finding the prefix at position 0 picks out names that begin with it, so other files in the
      // folder are ignored.
      if (name.rfind("TID3PictureFrame", 0) == 0) names.push_back(name);
    }
    // Directory iteration has no fixed order, and one test compares the complete list.
    std::sort(names.begin(), names.end());
    return names;
  }

  tagvale::test::TempDir temp_;
  std::string oldTmpDir_;
  TaggedFile file_{Audio()};
  ID3PictureFrame* frame_ = nullptr;
};

TEST_F(ID3PictureObjectTest, APictureFrameCopiesItsImageIntoAPictureAndRemovesTheTempFile) {
  Fill("image/jpeg", kJpeg);
  ID3Picture picture;
  // The image goes from the frame into a temporary file and from there into the picture, which
  // determines its kind. The file must be gone once this call returns.
  frame_->AssignTo(picture);
  EXPECT_EQ(picture.Kind(), ID3ImageKind::JPEG);
  EXPECT_EQ(picture.Bytes(), kJpeg);
  EXPECT_TRUE(TempFiles().empty());
}

// The file is created exclusively, so a file or a link
// someone placed under the name is never written through.
TEST_F(ID3PictureObjectTest, TheTempFileNeverOpensAFileOrLinkInTheWay) {
  tagvale::test::TempDir elsewhere;
  fs::path victim = elsewhere / "victim";
  tagvale::test::WriteFileBytes(victim, B("keep"));
  // Blocks the first two names the frame would choose, one with a link and one with an ordinary
  // file. The copy must therefore move on to another name and still deliver the image.
  fs::create_symlink(victim, temp_ / "TID3PictureFrame.jpg");
  tagvale::test::WriteFileBytes(temp_ / "TID3PictureFrame1.jpg", B("mine"));
  Fill("image/jpeg", kJpeg);
  ID3Picture picture;
  frame_->AssignTo(picture);
  EXPECT_EQ(picture.Bytes(), kJpeg);
  // Following the link would have overwritten "keep" in the other folder.
  EXPECT_EQ(tagvale::test::ReadFileBytes(victim), B("keep"));
  EXPECT_EQ(tagvale::test::ReadFileBytes(temp_ / "TID3PictureFrame1.jpg"), B("mine"));
  // Exactly the two obstacles remain: neither was removed, and the frame's own temporary file did
  // not stay behind.
  EXPECT_EQ(TempFiles(),
            (std::vector<std::string>{"TID3PictureFrame.jpg", "TID3PictureFrame1.jpg"}));
}

TEST_F(ID3PictureObjectTest, ARejectedImageLeavesThePictureAsItWas) {
  // Starting from a bitmap lets the test tell an untouched picture from one that was cleared or
  // replaced.
  ID3Picture picture{kBmp};
  const std::pair<const char*, Bytes> rejected[] = {
      {"image/jpeg", B("no image at all")},
      {"image/", kJpeg},           // extension "."
      {"image/webp", kJpeg},       // an extension the picture does not know
      {"image/../../jpg", kJpeg},  // a MIME type that names a folder
  };
  for (const auto& [mimeType, data] : rejected) {
    SCOPED_TRACE(mimeType);
    Fill(mimeType, data);
    // A rejected image raises nothing here, although constructing an ID3Picture from unrecognised
    // bytes throws.
    frame_->AssignTo(picture);
    EXPECT_EQ(picture.Kind(), ID3ImageKind::BMP);
    EXPECT_EQ(picture.Bytes(), kBmp);
  }
  // The temporary file must also be removed when loading the image fails.
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(ID3PictureObjectTest, AFrameWithoutDataOrALinkClearsThePicture) {
  ID3Picture picture{kBmp};
  // A frame without data empties the picture, in contrast to a rejected image, which leaves it
  // unchanged.
  frame_->AssignTo(picture);
  EXPECT_TRUE(picture.Empty());

  picture = ID3Picture{kBmp};
  // The MIME type decides: with "-->" the data counts as a link, even though these bytes are a
  // valid image.
  Fill("-->", kJpeg);
  frame_->AssignTo(picture);
  EXPECT_TRUE(picture.Empty());
}

TEST_F(ID3PictureObjectTest, AFrameTakesAPicturesBytesAndKeepsItsMIMEType) {
  Fill("image/png", B("old"));
  frame_->SetDescription("Cover");
  frame_->Assign(ID3Picture{kJpeg});
  EXPECT_EQ(frame_->Data(), kJpeg);
  // Only the bytes are taken over, so the MIME type can differ from the image: here a JPEG sits
  // under "image/png".
  EXPECT_EQ(frame_->MIMEType(), "image/png");
  EXPECT_EQ(frame_->Description(), "Cover");

  // An empty picture clears the whole frame, including the MIME type and description that the
  // previous assignment kept.
  frame_->Assign(ID3Picture{});
  EXPECT_EQ(Dump(*frame_), "mime=|type=0|desc=|url=|data=");
}

TEST(ID3PictureTest, ImagesAreRecognisedFromTheirBytes) {
  // Both GIF variants and both byte orders of TIFF are accepted. The last four rows show that a
  // familiar start is not enough when the bytes after it do not fit or are missing.
  const std::pair<Bytes, ID3ImageKind> cases[] = {
      {kJpeg, ID3ImageKind::JPEG},
      {B("\x89PNG\r\n\x1A\n\0\0"), ID3ImageKind::PNG},
      {B("GIF89a\x01\0"), ID3ImageKind::GIF},
      {B("GIF87a\x01\0"), ID3ImageKind::GIF},
      {kBmp, ID3ImageKind::BMP},
      {B("\0\0\x01\0\x01\0\x10\x10"), ID3ImageKind::ICO},
      {B("II*\0\x08\0\0\0"), ID3ImageKind::TIFF},
      {B("MM\0*\0\0\0\x08"), ID3ImageKind::TIFF},
      {B("BMxxxxxxxxxxxxxxxxxxx"), ID3ImageKind::None},
      {B("\0\0\x01\0\0\0"), ID3ImageKind::None},
      {B("\xFF\xD8"), ID3ImageKind::None},
      {B(""), ID3ImageKind::None},
  };
  for (const auto& [bytes, kind] : cases) {
    EXPECT_EQ(RecogniseImage(bytes), kind) << Hex(bytes);
  }
  // RecogniseImage reports unknown bytes as None, whereas the constructor refuses them with an
  // exception.
  EXPECT_THROW(ID3Picture(B("text")), ID3InvalidGraphic);
}

}  // namespace
}  // namespace tagvale::id3

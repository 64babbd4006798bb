/*
 * Checks frames that hold a list of values in one text: how the text is split into items, joined
 * again and sized for writing. Artists are separated by slashes or zero bytes, content types each
 * end with a zero byte, and languages are three-letter codes set side by side. Most tests read a
 * tag, inspect the items and save it again to compare the bytes. The rest use frames without a
 * controller to check that the narrow list, the wide list and the joined text stay in step.
 */
#include "id3/frames/id3_simple_list_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../id3_test_tags.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/id3_error.h"
#include "id3/text/id3_text_codec.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

std::vector<std::string> Items(const ID3SimpleListFrame* frame) {
  return frame->List().Items();
}

// Adds a title so that the tag changes and is written anew, then returns its first frame, which is
// the one under test.
Bytes SaveAgain(TaggedFile& file) {
  file.controller.Frames().AddFrame(fiTitle);
  dynamic_cast<ID3TextFrame*>(file.controller.Frames().FrameOfID(fiTitle))->SetText("x");
  file.controller.SaveTag();
  return FirstFrameBytes(file.FileBytes());
}

TEST(ID3SimpleListFrameTest, SlashSeparatedArtists) {
  Bytes frame = Frame23("TPE1", B("\0A/B"));
  TaggedFile file(Tag(3, 0, frame, 50) + Audio());
  file.Open();
  auto* artists = file.FrameAt<ID3SimpleListFrame>(0);
  EXPECT_EQ(Items(artists), (std::vector<std::string>{"A", "B"}));
  // The separator found on reading is remembered, so the frame is saved with its slash.
  EXPECT_FALSE(artists->NulSeparated());
  EXPECT_EQ(SaveAgain(file), frame);
}

TEST(ID3SimpleListFrameTest, NulSeparatedArtistsStaySoInEveryVersion) {
  for (std::uint8_t major : {2, 3, 4}) {
    // Once a zero byte separates the items, a slash is ordinary text, so "AC/DC" stays one artist.
    Bytes body = B("\0A\0AC/DC");
    Bytes frame = major == 2   ? Frame22("TP1", body)
                  : major == 3 ? Frame23("TPE1", body)
                               : Frame24("TPE1", body);
    TaggedFile file(Tag(major, 0, frame, 50) + Audio());
    file.Open();
    auto* artists = file.FrameAt<ID3SimpleListFrame>(0);
    EXPECT_EQ(Items(artists), (std::vector<std::string>{"A", "AC/DC"}));
    EXPECT_TRUE(artists->NulSeparated());
    EXPECT_EQ(SaveAgain(file), frame);
  }
}

TEST(ID3SimpleListFrameTest, Version24ArtistsAB) {
  // The encoding byte 3 stands for UTF-8 and must be kept although plain letters would fit
  // Latin-1.
  Bytes frame = Frame24("TPE1", B("\x03"
                                  "A\0B"));
  TaggedFile file(Tag(4, 0, frame, 50) + Audio());
  file.Open();
  EXPECT_EQ(SaveAgain(file), frame);
}

TEST(ID3SimpleListFrameTest, ItemWithSlashIsCorrectedOnSave) {
  TaggedFile file(Tag(3, 0, Frame23("TPE1", B("\0A/B")), 50) + Audio());
  file.Open();
  auto* artists = file.FrameAt<ID3SimpleListFrame>(0);
  // In a slash-separated list "C/D" would read back as two artists. Editing the list also marks
  // the tag as modified, without a call on the frame itself.
  artists->List().Add("C/D");
  EXPECT_TRUE(file.controller.Modified());
  EXPECT_FALSE(artists->ValidateFrame(fcaReport));
  EXPECT_THROW(artists->ValidateFrame(fcaRaise), ID3Error);
  file.controller.SaveTag();
  // Saving corrects the item in memory as well as in the file, by removing its slash.
  EXPECT_EQ(Items(artists), (std::vector<std::string>{"A", "B", "CD"}));
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), Frame23("TPE1", B("\0A/B/CD")));
}

TEST(ID3SimpleListFrameTest, ListsMirrorEachOther) {
  ID3SimpleListFrame frame(nullptr, fiComposer);
  frame.List().Add("Caf\xC3\xA9");
  EXPECT_EQ(frame.ListW().Items(), (std::vector<std::u16string>{u"Caf\u00E9"}));
  frame.ListW().Add(u"B");
  EXPECT_EQ(frame.List().Items(), (std::vector<std::string>{"Caf\xC3\xA9", "B"}));
  // Encoding byte, four characters of "Café", separator and "B" make 7 bytes. The accented letter
  // counts once, although it takes two bytes in the narrow list.
  EXPECT_EQ(frame.DataSizeFor(ienISO_8859_1), 1u + 4 + 1 + 1);
  frame.SetEncoding(ienUTF_16);
  // Encoding byte, two-byte byte order mark and six characters of two bytes each make 15.
  EXPECT_EQ(frame.DataSizeFor(ienUTF_16), 1u + 2 + 2 * 6);
}

TEST(ID3SimpleListFrameTest, EmptyListIsBlank) {
  ID3SimpleListFrame frame(nullptr, fiLeadArtist);
  EXPECT_TRUE(frame.IsBlank());
  frame.List().Add("");
  // One empty item joins to an empty text, so the frame is still blank; a second one adds a
  // separator.
  EXPECT_TRUE(frame.IsBlank());
  frame.List().Add("");
  EXPECT_FALSE(frame.IsBlank());  // "/"
}

TEST(ID3SimpleListFrameTest, ContentTypeItemsAreTerminated) {
  Bytes frame = Frame23("TCON", B("\0Rock\0Pop\0"));
  TaggedFile file(Tag(3, 0, frame, 50) + Audio());
  file.Open();
  auto* genres = file.FrameAt<ID3SimpleListFrame>(0);
  EXPECT_EQ(Items(genres), (std::vector<std::string>{"Rock", "Pop"}));
  // The last item is terminated too: 1 for the encoding, 5 for "Rock" and 4 for "Pop", each with
  // its zero byte.
  EXPECT_EQ(genres->DataSizeFor(ienISO_8859_1), 10u);
  EXPECT_EQ(SaveAgain(file), frame);
}

TEST(ID3SimpleListFrameTest, OneCharacterContentTypeIsRead) {
  TaggedFile file(Tag(4, 0, Frame24("TCON", B("\0Rock\0A\0")), 50) + Audio());
  file.Open();
  EXPECT_EQ(Items(file.FrameAt<ID3SimpleListFrame>(0)), (std::vector<std::string>{"Rock", "A"}));
}

TEST(ID3SimpleListFrameTest, UnterminatedContentTypeGetsItsTerminator) {
  TaggedFile file(Tag(3, 0, Frame23("TCON", B("\0(17)Rock")), 50) + Audio());
  file.Open();
  // The number in parentheses is not split off or looked up; it stays part of the item.
  EXPECT_EQ(Items(file.FrameAt<ID3SimpleListFrame>(0)), (std::vector<std::string>{"(17)Rock"}));
  EXPECT_EQ(SaveAgain(file), Frame23("TCON", B("\0(17)Rock\0")));
}

TEST(ID3SimpleListFrameTest, Utf16ContentTypes) {
  // Each item has its own byte order mark and a two-byte terminator, and both must survive the
  // save.
  Bytes frame = Frame24("TCON", B("\x01\xFF\xFE"
                                  "R\0\0\0\xFF\xFE"
                                  "P\0\0\0"));
  TaggedFile file(Tag(4, 0, frame, 50) + Audio());
  file.Open();
  EXPECT_EQ(Items(file.FrameAt<ID3SimpleListFrame>(0)), (std::vector<std::string>{"R", "P"}));
  EXPECT_EQ(SaveAgain(file), frame);
}

TEST(ID3SimpleListFrameTest, LanguageCodes) {
  TaggedFile file(Tag(3, 0, Frame23("TLAN", B("\0engdeuxx")), 50) + Audio());
  file.Open();
  auto* languages = file.FrameAt<ID3SimpleListFrame>(0);
  // The text is cut every three characters, and the incomplete rest "xx" is dropped.
  EXPECT_EQ(Items(languages), (std::vector<std::string>{"eng", "deu"}));
  EXPECT_TRUE(languages->ValidateFrame(fcaReport));
  languages->List().Add("xyz");
  languages->List().Add("XXX");
  EXPECT_FALSE(languages->ValidateFrame(fcaReport));
  EXPECT_THROW(languages->ValidateFrame(fcaRaise), ID3Error);
  EXPECT_TRUE(languages->ValidateFrame(fcaCorrect));
  // The unknown code "xyz" is replaced by "XXX" and not removed, so the list keeps its length, and
  // the duplicate this creates is allowed.
  EXPECT_EQ(Items(languages), (std::vector<std::string>{"eng", "deu", "XXX", "XXX"}));
  EXPECT_EQ(SaveAgain(file), Frame23("TLAN", B("\0engdeuXXXXXX")));
}

// The joined text is kept between changes: each kind of change must show in
// the next read of it, in both members.
TEST(ID3SimpleListFrameTest, JoinedTextFollowsEveryChange) {
  ID3SimpleListFrame frame(nullptr, fiLeadArtist);
  // The steps run in order on the same frame and build on each other: deleting item 1 from "C/Bé"
  // leaves "C".
  const std::pair<std::function<void()>, std::string> steps[] = {
      {[&] { frame.List().Add("A"); }, "A"},
      {[&] { frame.ListW().Add(u"B\u00E9"); }, "A/B\xC3\xA9"},
      {[&] { frame.List().SetStrings(0, "C"); }, "C/B\xC3\xA9"},
      {[&] { frame.ListW().Delete(1); }, "C"},
      {[&] { frame.SetTextString(ID3TextString(std::u16string(u"X/Y"))); }, "X/Y"},
      {[&] { frame.ClearData(); }, ""},
  };
  for (const auto& [change, joined] : steps) {
    // This read fills the kept text; without it, a change that failed to discard that text could
    // go unnoticed.
    frame.GetTextString();
    change();
    EXPECT_EQ(frame.GetTextString().Ansi(), joined);
    EXPECT_EQ(frame.GetTextString().Wide(), Utf8ToUtf16(joined));
  }
}

TEST(ID3SimpleListFrameTest, LanguagesTakingValuesAreJoinedWithTheSeparator) {
  ID3SimpleListFrame languages(nullptr, fiLanguage);
  languages.List().Assign({"eng", "deu"});
  EXPECT_EQ(languages.GetTextString().Ansi(), "engdeu");
  ID3SimpleListFrame duplicate(nullptr, fiLanguage);
  duplicate.List().Add("fra");
  const ID3Frame* duplicates[] = {&duplicate};
  languages.TakeValuesOf(duplicates);
  // Taking over another frame's values switches the list to separated items, so the codes are no
  // longer run together as in "engdeu".
  EXPECT_TRUE(languages.NulSeparated());
  EXPECT_EQ(languages.GetTextString().Ansi(), "eng/deu/fra");
}

}  // namespace
}  // namespace tagvale::id3

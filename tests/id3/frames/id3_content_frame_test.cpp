/*
 * Exercises frames that carry a language and text: comments, lyrics and terms of use. Most tests
 * build a tag from raw bytes, save it through SaveAgain and compare either the dumped fields or
 * the first frame's bytes. The others hold a TaggedFile open, to look at a frame between loading
 * and saving, where validation and the modified state can be seen.
 */
#include "id3/frames/id3_content_frame.h"

#include <gtest/gtest.h>

#include "id3/frames/id3_terms_of_use_frame.h"
#include "id3/id3_error.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

TEST(ID3ContentFrameTest, CommentsAreDuplicatesByIdentifierLanguageAndDescription) {
  struct Case {
    const char* what;
    Bytes frames;
    std::vector<std::string> kept;
  };
  // The first frame of a set of duplicates stays and later ones go. The text never counts: "one"
  // and "two" under eng and D leave only "one". Descriptions are compared with letter case, so D
  // and d differ. Terms of use have no description, and even another language does not make a
  // second one distinct.
  const Case cases[] = {
      {"same language and description",
       Frame23("COMM", B("\0engD\0one")) + Frame23("COMM", B("\0engD\0two")),
       {"COMM lang=eng|desc=D|text=one"}},
      {"other description",
       Frame23("COMM", B("\0engD\0one")) + Frame23("COMM", B("\0engE\0two")),
       {"COMM lang=eng|desc=D|text=one", "COMM lang=eng|desc=E|text=two"}},
      {"description in other letter case",
       Frame23("COMM", B("\0engD\0one")) + Frame23("COMM", B("\0engd\0two")),
       {"COMM lang=eng|desc=D|text=one", "COMM lang=eng|desc=d|text=two"}},
      {"other language",
       Frame23("COMM", B("\0engD\0one")) + Frame23("COMM", B("\0deuD\0two")),
       {"COMM lang=eng|desc=D|text=one", "COMM lang=deu|desc=D|text=two"}},
      {"lyrics beside a comment",
       Frame23("COMM", B("\0engD\0one")) + Frame23("USLT", B("\0engD\0two")),
       {"COMM lang=eng|desc=D|text=one", "USLT lang=eng|desc=D|text=two"}},
      {"two sets of lyrics",
       Frame23("USLT", B("\0engD\0one")) + Frame23("USLT", B("\0engD\0two")),
       {"USLT lang=eng|desc=D|text=one"}},
      {"terms of use once per tag",
       Frame23("USER", B("\0engone")) + Frame23("USER", B("\0deutwo")),
       {"USER lang=eng|text=one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SaveAgain(3, c.frames).frames, c.kept);
  }
}

TEST(ID3ContentFrameTest, LanguagesAreCorrectedOnSave) {
  // Each pair is the stored language and the one expected after a save. Letter case is repaired
  // first, so "ENG" becomes "eng". What is still no known language becomes "XXX", be it malformed
  // like "zz" with a NUL or three proper letters like "abc".
  const std::pair<Bytes, std::string> cases[] = {
      {B("ENG"), "eng"},
      {B("Deu"), "deu"},
      {B("zz\0"), "XXX"},
      {B("abc"), "XXX"},
      // "XXX" means unknown and stays so; lower-cased it would be corrected
      // back on the next save.
      {B("XXX"), "XXX"},
      {B("xxx"), "XXX"},
  };
  for (const auto& [language, saved] : cases) {
    SCOPED_TRACE(saved);
    for (const char* id : {"COMM", "USLT"}) {
      EXPECT_EQ(SaveAgain(3, Frame23(id, B("\0") + language + B("D\0text"))).frames,
                std::vector<std::string>{std::string(id) + " lang=" + saved + "|desc=D|text=text"});
    }
    EXPECT_EQ(SaveAgain(3, Frame23("USER", B("\0") + language + B("terms"))).frames,
              std::vector<std::string>{"USER lang=" + saved + "|text=terms"});
  }
  // A body too short for a language: the bytes are the description.
  EXPECT_EQ(SaveAgain(3, Frame23("COMM", B("\0en"))).frames,
            std::vector<std::string>{"COMM lang=XXX|desc=en|text="});
  // A comment added with nothing but a text is saved with the unknown language and an empty
  // description.
  TaggedFile file(Audio());
  file.Open();
  auto* comment = dynamic_cast<ID3ContentFrame*>(file.controller.Frames().AddFrame(fiComment));
  comment->SetText("Nice");
  file.controller.SaveTag();
  file.Reopen();
  EXPECT_EQ(Dump(*file.FrameAt(0)), "lang=XXX|desc=|text=Nice");
}

TEST(ID3ContentFrameTest, AnInvalidLanguageIsRaisedOrReportedWhenNotCorrected) {
  TaggedFile file(Tag(3, 0, Frame23("COMM", B("\0zzzD\0x")), 100) + Audio());
  file.Open();
  ID3Frame* comment = file.FrameAt(0);
  // Reporting only returns the result, while raising throws with the frame and the value in the
  // message. Neither may correct anything: the dump at the end still shows "zzz".
  EXPECT_FALSE(comment->ValidateFrame(fcaReport));
  try {
    comment->ValidateFrame(fcaRaise);
    // Reached only when nothing was thrown.
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(),
                 "ID3v2: Error in frame COMM (ID3v2COMM), 'zzz' is an invalid language value");
  }
  EXPECT_EQ(Dump(*comment), "lang=zzz|desc=D|text=x");
}

TEST(ID3ContentFrameTest, BlankFramesArePurged) {
  // A comment is blank only if the language is unknown and both description and text are empty.
  // Each of "eng", "D" and "x" alone is enough to keep it. Terms of use follow the same rule: a
  // bare encoding byte is blank, a language without text is not.
  const std::pair<Bytes, bool> cases[] = {
      {Frame23("COMM", B("\0XXX\0")), true},   {Frame23("COMM", B("\0eng\0")), false},
      {Frame23("COMM", B("\0XXXD\0")), false}, {Frame23("COMM", B("\0XXX\0x")), false},
      {Frame23("USER", B("\0")), true},        {Frame23("USER", B("\0eng")), false},
  };
  for (const auto& [frame, blank] : cases) {
    EXPECT_EQ(SaveAgain(3, frame).frames.empty(), blank) << Hex(frame);
  }
}

// Texts after a NUL are further values (ID3v2.4 writes several values so);
// they are kept, while a terminator at the end adds none.
TEST(ID3ContentFrameTest, TextsKeepTheirFurtherValues) {
  EXPECT_EQ(SaveAgain(4, Frame24("COMM", B("\0engD\0one\0two"))).firstFrame,
            Frame24("COMM", B("\0engD\0one\0two")));
  // The final NUL is dropped on writing, so the frame comes back one byte shorter.
  EXPECT_EQ(SaveAgain(4, Frame24("COMM", B("\0engD\0one\0"))).firstFrame,
            Frame24("COMM", B("\0engD\0one")));
  // A UTF-16 value without byte order mark takes the order of the text
  // before; each is written with its own.
  EXPECT_EQ(SaveAgain(4, Frame24("COMM", B("\x01"
                                           "eng\xFF\xFE"
                                           "D\0\0\0\xFF\xFEo\0\0\0t\0")))
                .firstFrame,
            Frame24("COMM", B("\x01"
                              "eng\xFF\xFE"
                              "D\0\0\0\xFF\xFEo\0\0\0\xFF\xFEt\0")));
}

TEST(ID3ContentFrameTest, SettersChangeTheFrameOnlyForANewValue) {
  TaggedFile file(Tag(3, 0, Frame23("COMM", B("\0engD\0one\0two")), 100) + Audio());
  file.Open();
  auto* comment = file.FrameAt<ID3ContentFrame>(0);
  // Setting the values the frame already has must not mark the tag as modified.
  comment->SetLanguage("eng");
  comment->SetDescription("D");
  EXPECT_FALSE(file.controller.Modified());
  // "one" equals the first value but not the whole stored text, which also holds "two". The call
  // therefore counts as a change and removes the further value, as the saved bytes show.
  comment->SetText("one");
  EXPECT_TRUE(file.controller.Modified());
  file.controller.SaveTag();
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), Frame23("COMM", B("\0engD\0one")));
}

}  // namespace
}  // namespace tagvale::id3

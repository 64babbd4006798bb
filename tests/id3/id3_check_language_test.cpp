/*
 * Checks how a three-letter language code is judged, corrected or rejected with an exception,
 * depending on the action. The frame passed along serves to name the culprit in the message.
 */
#include "id3/id3_check_language.h"

#include <gtest/gtest.h>

#include "id3/frames/id3_text_frame.h"
#include "id3/id3_error.h"

namespace tagvale::id3 {
namespace {

struct Case {
  std::string language;
  FrameCheckAction action;
  bool result;
  std::string after;
};

// Reporting ignores case and leaves the text alone. Correcting lowers a known code to small
// letters and puts XXX in place of an unknown one, but still returns false for it.
TEST(ID3CheckLanguageTest, CodesKnownUnknownAndMisspelt) {
  ID3TextFrame frame(nullptr, fiTitle);
  const Case cases[] = {
      {"Eng", fcaCorrect, true, "eng"},  {"XXX", fcaCorrect, true, "xxx"},
      {"abc", fcaCorrect, false, "XXX"}, {"", fcaCorrect, false, "XXX"},
      {"ENG", fcaReport, true, "ENG"},   {"zz", fcaReport, false, "zz"},
      {"xxx", fcaReport, false, "xxx"},
  };
  for (const Case& c : cases) {
    std::string language = c.language;
    EXPECT_EQ(CheckLanguage(frame, language, c.action), c.result) << c.language;
    EXPECT_EQ(language, c.after) << c.language;
  }
}

TEST(ID3CheckLanguageTest, RaiseNamesTheFrame) {
  ID3TextFrame frame(nullptr, fiTitle);
  std::string language = "zz";
  try {
    CheckLanguage(frame, language, fcaRaise);
    // Reached when nothing was thrown. FAIL returns from the test and does not throw, so the
    // handler below cannot swallow it.
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "Error in frame TIT2 (), 'zz' is an invalid language value");
  }
}

}  // namespace
}  // namespace tagvale::id3

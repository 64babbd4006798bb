#include "run/title_key.h"

#include <gtest/gtest.h>

namespace tagvale {
namespace {

TEST(TitleKeyTest, DerivesTheKeyFromTheFileName) {
  struct Case {
    const char* fileName;
    const char* key;
  };
  const Case cases[] = {
      {"01 - Intro.mp3", "Intro"},
      {"2008-02-12 {Show} Part 3.mp3", "Show Part "},  // trailing blank stays
      {"Mr. Smith.mp3", "Mr"},
      {"{Live} Track.mp3", "Live Track"},
      {"1.mp3", ""},
      {"no extension", ""},        // no "." at all
      {"   three.mp3", " three"},  // one leading blank goes at each of two steps
      {"- . x.mp3", ""},           // one blank before and one after the cut
      {"7 - {} .mp3", " "},
      {"Å Café — 5.MP3", "Å Café — "},  // other dashes are not hyphens
      {"a;b.mp3", "a;b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleKey(QString::fromUtf8(c.fileName)), QString::fromUtf8(c.key)) << c.fileName;
  }
}

}  // namespace
}  // namespace tagvale

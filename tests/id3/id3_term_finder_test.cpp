/*
 * Checks lookups of ID3 terms: language codes through IsLanguageCode and the shared finder's
 * LanguageIndex, and frame IDs through FrameIDOf. One test samples codes by hand, one walks the
 * whole kLanguageCodes table, and the last lets two threads race to the first call of Instance in
 * a process of its own.
 */
#include "id3/id3_term_finder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <thread>

#include "id3/text/id3_language_codes.h"

namespace tagvale::id3 {
namespace {

TEST(IsLanguageCodeTest, AcceptsTableCodesInAnyCase) {
  struct Case {
    std::string_view code;
    bool expected;
  };
  const Case cases[] = {
      {"eng", true}, {"ENG", true},   {"Eng", true},  {"aar", true},  {"zun", true},
      {"qtz", true}, {"que", true},   {"qaa", false}, {"xyz", false}, {"XXX", false},
      {"en", false}, {"engl", false}, {"", false},    {"en ", false}, {"e\0g", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLanguageCode(c.code), c.expected) << '"' << c.code << '"';
  }
}

TEST(ID3TermFinderTest, FindsEveryLanguageCodeAtItsIndex) {
  const ID3TermFinder& finder = ID3TermFinder::Instance();
  for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
    std::string upper(kLanguageCodes[i]);
    // Turns 'e' (0x65) into 'E' (0x45). The arithmetic holds only for lower-case ASCII letters, so
    // a table entry with another character would break this loop.
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    EXPECT_EQ(finder.LanguageIndex(kLanguageCodes[i]), static_cast<int>(i)) << kLanguageCodes[i];
    EXPECT_EQ(finder.LanguageIndex(upper), static_cast<int>(i)) << upper;
  }
  // Codes that are not in the table give -1, never the index of a neighbour.
  EXPECT_EQ(finder.LanguageIndex("abc"), -1);
  EXPECT_EQ(finder.LanguageIndex("zzz"), -1);
  EXPECT_EQ(finder.LanguageIndex("aaa"), -1);
}

// Runs in a fresh process (threadsafe death-test style re-executes the test
// program), so the two threads really are the finder's first users.
TEST(ID3TermFinderTest, TwoThreadsAtFirstUseShareOneInstance) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::latch start(2);
        const ID3TermFinder* seen[2] = {};
        bool answers[2] = {};
        auto use = [&](int slot) {
          // Neither thread goes on before both have arrived, which brings the two calls of
          // Instance as close together as possible.
          start.arrive_and_wait();
          const ID3TermFinder& finder = ID3TermFinder::Instance();
          // A thread writes only its own slot, and both are joined before the slots are compared,
          // so plain arrays need no lock.
          seen[slot] = &finder;
          answers[slot] = finder.FrameIDOf("TALB") == fiAlbum &&
                          finder.FrameIDOf("TT2") == fiTitle && finder.LanguageIndex("eng") >= 0;
        };
        std::thread first(use, 0);
        std::thread second(use, 1);
        first.join();
        second.join();
        std::exit(seen[0] == seen[1] && answers[0] && answers[1] ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tagvale::id3

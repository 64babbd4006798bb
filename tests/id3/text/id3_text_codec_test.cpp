#include "id3/text/id3_text_codec.h"

#include <gtest/gtest.h>

namespace tagvale::id3 {
namespace {

using namespace std::string_view_literals;

TEST(Latin1CodecTest, EveryByteRoundTrips) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);

  const std::string utf8 = Latin1ToUtf8(all);
  EXPECT_EQ(utf8.size(), 128u + 2 * 128u);
  EXPECT_EQ(utf8.substr(128 + 2 * (0xE9 - 0x80), 2), "\xC3\xA9");
  EXPECT_EQ(Utf8CharCount(utf8), 256u);
  EXPECT_TRUE(FitsLatin1(utf8));

  std::string back = "left over";
  ASSERT_TRUE(Utf8ToLatin1(utf8, back));
  EXPECT_EQ(back, all);
}

TEST(Latin1CodecTest, RefusesWhatLatin1CannotHold) {
  for (std::string_view utf8 :
       {"\xC4\x80"sv, "a\xE2\x82\xAC"sv, "\xF0\x9F\x98\x80"sv, "\xFF"sv, "\xC3"sv}) {
    std::string latin1;
    EXPECT_FALSE(FitsLatin1(utf8));
    EXPECT_FALSE(Utf8ToLatin1(utf8, latin1));
  }
}

// Well-formed text converts both ways unchanged; characters beyond U+FFFF
// are one 4-byte sequence in UTF-8 and a surrogate pair in UTF-16.
TEST(UnicodeCodecTest, WellFormedTextConvertsBothWays) {
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
    std::size_t characters;
  };
  const Case cases[] = {
      {"", u"", 0},
      {"A\0B"sv, u"A\0B"sv, 3},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9", 3},
      {"\xE2\x82\xAC", u"\u20AC", 1},
      {"\xEF\xBF\xBF", u"\uFFFF", 1},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", 1},
      {"a\xF0\x9F\x8E\xB5z", u"a\xD83C\xDFB5z", 3},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", 1},
      {"\xF0\x90\x80\x80", u"\xD800\xDC00", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8CharCount(c.utf8), c.characters) << c.utf8;
  }
}

// Each ill-formed part (the longest start of a valid sequence, or one byte)
// becomes one U+FFFD; what follows it is decoded normally.
TEST(UnicodeCodecTest, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
  };
  const Case cases[] = {
      {"\x80", u"\uFFFD"},
      {"a\xBF"
       "b",
       u"a\uFFFDb"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong
      {"\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF5\x80", u"\uFFFD\uFFFD"},
      {"\xFE\xFF", u"\uFFFD\uFFFD"},
      {"\xE2\x82", u"\uFFFD"},  // cut at the end
      {"\xE2\x82"
       "A",
       u"\uFFFDA"},  // cut in the middle
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xC3\xA9\xC3", u"\u00E9\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_EQ(Utf8CharCount(c.utf8), c.utf16.size()) << testing::PrintToString(c.utf8);
  }
}

TEST(UnicodeCodecTest, LoneSurrogatesBecomeReplacementCharacters) {
  struct Case {
    std::u16string_view utf16;
    std::string_view utf8;
  };
  const Case cases[] = {
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"\xDC00x", "\xEF\xBF\xBDx"},
      {u"a\xD83D", "a\xEF\xBF\xBD"},
      {u"\xD83Dx\xDE00", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a pair in the wrong order
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

// UTF-8 that encodes each half of a surrogate pair on its own (written by
// some taggers) still yields the character; a half without its partner does not.
TEST(UnicodeCodecTest, SeparatelyEncodedSurrogates) {
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
    std::size_t characters;
  };
  const Case cases[] = {
      {"\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\xDE00", 1},
      {"\xED\xA0\xBD", u"\uFFFD", 1},
      {"\xED\xB8\x80", u"\uFFFD", 1},
      {"\xED\xA0\xBD"
       "A",
       u"\uFFFDA", 2},
      {"\xED\xB8\x80\xED\xA0\xBD", u"\uFFFD\uFFFD", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_EQ(Utf8CharCount(c.utf8), c.characters) << testing::PrintToString(c.utf8);
  }
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\xED\xA0\xBD\xED\xB8\x80")), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace tagvale::id3

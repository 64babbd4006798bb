/*
 * Checks the functions that work on a pair of 8-bit and wide text, where the encoding passed along
 * decides which member is read or written. ISO-8859-1 selects AnsiText, which holds UTF-8, and the
 * other three encodings select WideText. The tests give the two members different contents
 * wherever using the wrong one must show.
 */
#include "id3/text/id3_string_pair.h"

#include <gtest/gtest.h>

#include "id3/id3_error.h"

namespace tagvale::id3 {
namespace {

const ID3StringPair kCafe{"Caf\xC3\xA9", u"Caf\u00E9"};

TEST(ID3StringPairTest, TheMemberThatCountsFollowsTheEncoding) {
  ID3StringPair pair{"ansi", u"wide"};
  EXPECT_EQ(PairToAnsi(pair, ienISO_8859_1), "ansi");
  EXPECT_EQ(PairToAnsi(pair, ienUTF_8), "wide");
  EXPECT_EQ(PairToWide(pair, ienUTF_16), u"wide");
  EXPECT_EQ(PairToWide(pair, ienISO_8859_1), u"ansi");
  // AnsiText takes five bytes here, since the accented letter needs two, but the length is four.
  EXPECT_EQ(PairLength(kCafe, ienISO_8859_1), 4u);  // characters, not UTF-8 bytes
  EXPECT_FALSE(PairIsEmpty(pair, ienUTF_16BE));
  // The "x" in WideText does not count under ISO-8859-1.
  EXPECT_TRUE(PairIsEmpty(ID3StringPair{"", u"x"}, ienISO_8859_1));
}

TEST(ID3StringPairTest, UnknownEncodingValuesRaise) {
  try {
    PairToAnsi(kCafe, static_cast<ID3Encoding>(4));
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "Unknown encoding");
  }
}

TEST(ID3StringPairTest, SetAndConvertTouchOnlyTheMemberThatCounts) {
  ID3StringPair pair{"keep", u"keep"};
  SetPairFromAnsi(pair, ienUTF_16, "Caf\xC3\xA9");
  EXPECT_EQ(pair.WideText, u"Caf\u00E9");
  EXPECT_EQ(pair.AnsiText, "keep");
  // Crosses from one member to the other, so AnsiText is now overwritten.
  ConvertPair(pair, ienUTF_16, ienISO_8859_1);
  EXPECT_EQ(pair.AnsiText, "Caf\xC3\xA9");
  pair.WideText = u"other";
  // Both encodings use WideText, so there is nothing to convert and the text stays as it is.
  ConvertPair(pair, ienUTF_16, ienUTF_8);
  EXPECT_EQ(pair.WideText, u"other");
}

TEST(ID3StringPairTest, ByteSizesMatchEncodeText) {
  const ID3StringPair pairs[] = {kCafe, {"", u""}, {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"}};
  for (const ID3StringPair& pair : pairs) {
    // One source encoding for each member is enough, as UTF-8 and UTF-16BE read WideText just like
    // UTF-16.
    for (ID3Encoding from : {ienISO_8859_1, ienUTF_16}) {
      for (ID3Encoding to : {ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8}) {
        EXPECT_EQ(PairByteSize(pair, from, to), EncodeText(pair, from, to).size());
      }
    }
  }
  EXPECT_EQ(PairByteSize(kCafe, ienISO_8859_1, ienISO_8859_1), 4u);
  // A byte order mark of 2 bytes plus 4 characters of 2 bytes each; UTF-16BE below has no mark and
  // takes 8.
  EXPECT_EQ(PairByteSize(kCafe, ienISO_8859_1, ienUTF_16), 10u);
  EXPECT_EQ(PairByteSize(kCafe, ienISO_8859_1, ienUTF_16BE), 8u);
  EXPECT_EQ(PairByteSize(kCafe, ienISO_8859_1, ienUTF_8), 5u);
  EXPECT_EQ(TerminatorSize(ienUTF_8), 1u);
  EXPECT_EQ(TerminatorSize(ienUTF_16BE), 2u);
}

TEST(ID3StringPairTest, Latin1FitAndFallback) {
  // Both members hold the same character, so the fit check must fail whichever one the encoding
  // selects.
  ID3StringPair japanese{"\xE6\x97\xA5", u"\u65E5"};
  EXPECT_TRUE(PairFitsLatin1(kCafe, ienISO_8859_1));
  EXPECT_FALSE(PairFitsLatin1(japanese, ienISO_8859_1));
  EXPECT_FALSE(PairFitsLatin1(japanese, ienUTF_16));
  EXPECT_EQ(EncodeText(japanese, ienISO_8859_1, ienISO_8859_1), "?");
  EXPECT_EQ(AnsiToLatin1Bytes("Caf\xC3\xA9"), "Caf\xE9");
  EXPECT_EQ(AnsiByteSize("Caf\xC3\xA9"), 4u);
}

TEST(ID3StringPairTest, EqualityIsExactForLatin1AndCaseFoldedOtherwise) {
  EXPECT_TRUE(PairsEqual({"abc", u""}, ienISO_8859_1, {"abc", u""}, ienISO_8859_1));
  EXPECT_FALSE(PairsEqual({"abc", u""}, ienISO_8859_1, {"ABC", u""}, ienISO_8859_1));
  // Case is folded as soon as one side is not ISO-8859-1, and the accented letter folds too.
  EXPECT_TRUE(PairsEqual({"", u"Caf\u00C9"}, ienUTF_16, {"caf\xC3\xA9", u""}, ienISO_8859_1));
  EXPECT_FALSE(PairsEqual({"", u"abc"}, ienUTF_16, {"", u"abd"}, ienUTF_8));
}

TEST(ID3StringPairTest, MirrorFillsTheOtherMember) {
  ID3StringPair pair{"Caf\xC3\xA9", u""};
  // The member that counts is the source: AnsiText fills WideText here, and under UTF-8 below it
  // goes the other way.
  MirrorPair(pair, ienISO_8859_1);
  EXPECT_EQ(pair, kCafe);
  pair = {"", u"Caf\u00E9"};
  MirrorPair(pair, ienUTF_8);
  EXPECT_EQ(pair, kCafe);
  ClearPair(pair);
  EXPECT_EQ(pair, ID3StringPair{});
}

}  // namespace
}  // namespace tagvale::id3

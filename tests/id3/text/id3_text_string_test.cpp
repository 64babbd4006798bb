/*
 * Checks a text value that holds either 8-bit (UTF-8) or wide (UTF-16) text and converts to the
 * other form on request. Most tests build the same text in both forms with Ansi and Wide and
 * expect equal results, so that the form held does not show in lengths, cuts, encoded bytes or
 * comparisons. The exception is malformed text, which a conversion changes and which therefore
 * equals only text in its own form.
 */
#include "id3/text/id3_text_string.h"

#include <gtest/gtest.h>

#include "id3/id3_error.h"

namespace tagvale::id3 {
namespace {

// The explicit std::string, like std::u16string in Wide, picks the form to be held. The text ends
// at its first NUL.
ID3TextString Ansi(const char* text) {
  return ID3TextString(std::string(text));
}
ID3TextString Wide(const char16_t* text) {
  return ID3TextString(std::u16string(text));
}

TEST(ID3TextStringTest, HoldsOneFormAndMakesTheOtherWhenAsked) {
  const ID3TextString ansi = Ansi("Caf\xC3\xA9 \xF0\x9F\x8E\xB5");
  const ID3TextString wide = Wide(u"Caf\u00E9 \U0001F3B5");
  ASSERT_NE(ansi.HeldAnsi(), nullptr);
  EXPECT_EQ(ansi.HeldWide(), nullptr);
  ASSERT_NE(wide.HeldWide(), nullptr);
  EXPECT_EQ(wide.HeldAnsi(), nullptr);
  // The braced list holds copies, so these conversions run on the copies and not on the two
  // originals compared below.
  for (const ID3TextString& text : {ansi, wide}) {
    EXPECT_EQ(text.Ansi(), "Caf\xC3\xA9 \xF0\x9F\x8E\xB5");
    EXPECT_EQ(text.Wide(), u"Caf\u00E9 \U0001F3B5");
    EXPECT_TRUE(text.EqualsAnsi("Caf\xC3\xA9 \xF0\x9F\x8E\xB5"));
    EXPECT_TRUE(text.EqualsWide(u"Caf\u00E9 \U0001F3B5"));
    EXPECT_FALSE(text.Empty());
    EXPECT_FALSE(text.FitsLatin1());
  }
  // Equal across forms because this text converts both ways without loss.
  EXPECT_EQ(ansi, wide);
  EXPECT_TRUE(Ansi("").Empty());
  EXPECT_TRUE(Wide(u"").Empty());
  EXPECT_EQ(Ansi(""), ID3TextString{});
}

TEST(ID3TextStringTest, TextsThatAConversionChangesAreEqualOnlyInTheirOwnForm) {
  // Malformed UTF-8 reads as U+FFFD in wide form; a lone surrogate writes as
  // U+FFFD in 8-bit form. Neither is the text it converts to.
  EXPECT_FALSE(Ansi("a\xFF") == Wide(u"a\uFFFD"));
  EXPECT_FALSE(Wide(u"a\xD800") == Ansi("a\xEF\xBF\xBD"));
  // With the same form on both sides the malformed bytes match as they are.
  EXPECT_TRUE(Ansi("a\xFF") == Ansi("a\xFF"));
  EXPECT_EQ(Ansi("a\xFF").Wide(), u"a\uFFFD");
}

TEST(ID3TextStringTest, LengthsCountCharactersForLatin1AndUnitsOtherwise) {
  for (const ID3TextString& text :
       {Ansi("Caf\xC3\xA9\xF0\x9F\x8E\xB5"), Wide(u"Caf\u00E9\U0001F3B5")}) {
    // Five characters, the last one beyond U+FFFF.
    EXPECT_EQ(TextLength(text, ienISO_8859_1), 5u);
    EXPECT_EQ(TextLength(text, ienUTF_16), 6u);
    // Counted in UTF-16 units for UTF-8 as well: four letters plus a surrogate pair make 6,
    // whereas the UTF-8 bytes would be 9.
    EXPECT_EQ(TextLength(text, ienUTF_8), 6u);
  }
  try {
    TextLength(Ansi("x"), static_cast<ID3Encoding>(4));
    FAIL();
  } catch (const ID3Error& e) {
    EXPECT_STREQ(e.what(), "Unknown encoding");
  }
}

// The count is in the measure of TextLength: characters for ISO-8859-1, UTF-16 units otherwise.
// Cutting "ab", a note and "cd" at 3 keeps the note under ISO-8859-1. Under UTF-16 the third unit
// is only half of the note, so the whole note goes and "ab" remains; a count of 4 keeps it.
TEST(ID3TextStringTest, CuttingNeverSplitsACharacter) {
  struct Case {
    ID3TextString text;
    ID3Encoding encoding;
    std::size_t count;
    std::u16string expected;
    bool cut;
  } cases[] = {
      {Ansi("ab\xF0\x9F\x8E\xB5"
            "cd"),
       ienISO_8859_1, 3, u"ab\U0001F3B5", true},
      {Wide(u"ab\U0001F3B5cd"), ienISO_8859_1, 3, u"ab\U0001F3B5", true},
      {Wide(u"ab\U0001F3B5cd"), ienUTF_16, 3, u"ab", true},
      {Ansi("ab\xF0\x9F\x8E\xB5"
            "cd"),
       ienUTF_16, 4, u"ab\U0001F3B5", true},
      {Ansi("abc"), ienISO_8859_1, 3, u"abc", false},
  };
  // Not const, because CutText shortens the text in place and returns whether it removed anything.
  for (Case& c : cases) {
    EXPECT_EQ(CutText(c.text, c.encoding, c.count), c.cut);
    EXPECT_EQ(c.text.Wide(), c.expected);
  }
}

TEST(ID3TextStringTest, ByteSizesMatchEncodeText) {
  // Includes empty text, a character that ISO-8859-1 cannot hold and a malformed byte, where the
  // size has to follow the replacement actually written.
  const ID3TextString texts[] = {Ansi("Caf\xC3\xA9"), Wide(u"Caf\u00E9"),       Ansi(""),
                                 Wide(u""),           Ansi("\xF0\x9F\x8E\xB5"), Wide(u"\U0001F3B5"),
                                 Ansi("a\xFF")};
  for (const ID3TextString& text : texts) {
    for (ID3Encoding to : {ienISO_8859_1, ienUTF_16, ienUTF_16BE, ienUTF_8}) {
      EXPECT_EQ(TextByteSize(text, to), EncodeText(text, to).size());
    }
  }
  EXPECT_EQ(EncodeText(Ansi("Caf\xC3\xA9"), ienISO_8859_1), "Caf\xE9");
  // The length is given because the bytes contain NULs: a 2-byte mark, then 4 units with the low
  // byte first. The literal is split so that the "C" is not read as part of the hex escape.
  EXPECT_EQ(EncodeText(Wide(u"Caf\u00E9"), ienUTF_16), std::string("\xFF\xFE"
                                                                   "C\0a\0f\0\xE9\0",
                                                                   10));
  // High byte first and no mark, hence 8 bytes.
  EXPECT_EQ(EncodeText(Ansi("Caf\xC3\xA9"), ienUTF_16BE), std::string("\0C\0a\0f\0\xE9", 8));
  EXPECT_EQ(EncodeText(Wide(u"Caf\u00E9"), ienUTF_8), "Caf\xC3\xA9");
  // Malformed 8-bit text is written well-formed.
  EXPECT_EQ(EncodeText(Ansi("a\xFF"), ienUTF_8), "a\xEF\xBF\xBD");
  EXPECT_EQ(TerminatorSize(ienUTF_8), 1u);
  EXPECT_EQ(TerminatorSize(ienUTF_16BE), 2u);
}

TEST(ID3TextStringTest, Latin1FitAndFallback) {
  EXPECT_TRUE(Ansi("Caf\xC3\xA9").FitsLatin1());
  EXPECT_TRUE(Wide(u"Caf\u00E9").FitsLatin1());
  for (const ID3TextString& japanese : {Ansi("\xE6\x97\xA5"), Wide(u"\u65E5")}) {
    EXPECT_FALSE(japanese.FitsLatin1());
    EXPECT_EQ(EncodeText(japanese, ienISO_8859_1), "?");
  }
  // The note is two UTF-16 units, yet it must not give two question marks.
  EXPECT_EQ(EncodeText(Wide(u"\U0001F3B5!"), ienISO_8859_1), "?!");  // one character, one '?'
  EXPECT_EQ(AnsiToLatin1Bytes("Caf\xC3\xA9"), "Caf\xE9");
  EXPECT_EQ(AnsiByteSize("Caf\xC3\xA9"), 4u);
}

TEST(ID3TextStringTest, ComparisonIsExactForLatin1AndCaseFoldedOtherwise) {
  // The exact comparison looks at the text, so a different held form does not matter.
  EXPECT_TRUE(TextsEqual(Ansi("abc"), ienISO_8859_1, Wide(u"abc"), ienISO_8859_1));
  EXPECT_FALSE(TextsEqual(Ansi("abc"), ienISO_8859_1, Ansi("ABC"), ienISO_8859_1));
  EXPECT_TRUE(TextsEqual(Wide(u"Caf\u00C9"), ienUTF_16, Ansi("caf\xC3\xA9"), ienISO_8859_1));
  EXPECT_FALSE(TextsEqual(Wide(u"abc"), ienUTF_16, Wide(u"abd"), ienUTF_8));
  // Folding reaches beyond ASCII, here to a Latin letter with a macron and a Cyrillic one.
  EXPECT_EQ(CaseFolded(u"\u0100BC\u0416"), u"\u0101bc\u0436");
}

}  // namespace
}  // namespace tagvale::id3

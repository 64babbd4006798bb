/*
 * Checks the helpers that pick fields out of delimited text, strip characters and set the first
 * entry of a list. The field table carries most of the rules, since an index outside the text must
 * give an empty string and not an error.
 */
#include "base/text_fields.h"

#include <gtest/gtest.h>

namespace tagvale {
namespace {

TEST(GetDelimitedFieldTest, TakesFieldsAndGivesEmptyOutsideTheText) {
  struct Case {
    QString text;
    int index;
    QString delimiter;
    QString expected;
  };
  // In the mixed-case rows "1ab2abAB3" splits at the exact "ab" into "1", "2" and "AB3", and the
  // last one counts as empty because it starts with "AB". "1AB2ab3" splits only once, into "1AB2"
  // and "3", so field 1 is "3". An empty delimiter gives an empty result even for field 0.
  const Case cases[] = {
      {"a;b;c", 0, ";", "a"},
      {"a;b;c", 1, ";", "b"},
      {"a;b;c", 2, ";", "c"},
      {"a;b;c", 3, ";", ""},
      {"a;;c", 1, ";", ""},
      {"a;;c", 2, ";", "c"},
      {"a;b;", 2, ";", ""},
      {";b", 0, ";", ""},
      {";b", 1, ";", "b"},
      {"Jazz;D:\\Music;1", 1, ";", "D:\\Music"},
      {"Jazz;D:\\Music;1", 5, ";", ""},
      {"Jazz;D:\\Music;1", -1, ";", ""},
      {"", 0, ";", ""},
      {"no delimiter", 0, ";", "no delimiter"},
      {"1.0.0.14", 3, ".", "14"},
      {"a::b::c", 2, "::", "c"},
      {"abc", 0, "", ""},
      // Delimiters are found exactly, but a field that starts with the
      // delimiter in another letter case counts as empty.
      {"1ab2abAB3", 1, "ab", "2"},
      {"1ab2abAB3", 2, "ab", ""},
      {"1AB2ab3", 1, "ab", "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetDelimitedField(c.text, c.index, c.delimiter), c.expected)
        << c.text.toStdString() << " #" << c.index << " at '" << c.delimiter.toStdString() << "'";
  }
}

TEST(StripCharsTest, RemovesEveryMemberOfTheSetInOrder) {
  struct Case {
    QString text;
    QString set;
    QString expected;
  };
  const Case cases[] = {
      // The digit of the extension goes too.
      {"01 - Intro.mp3", "-0123456789", "  Intro.mp"},
      {"2008-02-12 {Show} Episode 3.mp3", "-0123456789", " {Show} Episode .mp"},
      {"", "-0123456789", ""},
      {"Intro", "", "Intro"},
      {"a;b;c", ";", "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripChars(c.text, c.set), c.expected) << c.text.toStdString();
  }
}

TEST(StripCharTest, RemovesOnlyTheGivenCharacter) {
  EXPECT_EQ(StripChar("{Live}", u'{'), "Live}");
  // Each call removes every occurrence of one character, so a pair of braces takes two calls.
  EXPECT_EQ(StripChar(StripChar("{{Live}}", u'{'), u'}'), "Live");
  EXPECT_EQ(StripChar("", u'{'), "");
}

TEST(SetFirstStringTest, ReplacesTheFirstLineOrAddsIt) {
  QStringList two{"A", "B"};
  SetFirstString(two, "C");
  EXPECT_EQ(two, QStringList({"C", "B"}));

  // An empty list has no first entry to replace, so it grows to one.
  QStringList none;
  SetFirstString(none, "C");
  EXPECT_EQ(none, QStringList({"C"}));
}

}  // namespace
}  // namespace tagvale

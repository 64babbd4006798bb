#include "id3/text/id3_string_list.h"

#include <gtest/gtest.h>

namespace tagvale::id3 {
namespace {

TEST(ID3StringListTest, EveryChangeIsReported) {
  ID3StringList list;
  int changes = 0;
  list.SetOnChange([&] { ++changes; });
  list.Add("a");
  list.Insert(0, "b");
  list.SetStrings(1, "c");
  list.SetStrings(1, "c");  // the same text: no change
  list.Delete(0);
  list.Assign(std::vector<std::string>{"x", "y"});
  list.Clear();
  list.Clear();  // already empty: no change
  list.AssignSilently({"z"});
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(list.Items(), std::vector<std::string>{"z"});
}

TEST(ID3StringListTest, ConvertListAppendsInTheTargetsForm) {
  ID3StringList ansi;
  ID3WideStringList wide;
  ansi.Add("Caf\xC3\xA9");
  wide.Add(u"wide");
  ID3StringList targetAnsi;
  ID3WideStringList targetWide;
  ConvertList(ansi, wide, ienISO_8859_1, targetAnsi, targetWide, ienUTF_16);
  EXPECT_EQ(targetWide.Items(), std::vector<std::u16string>{u"Caf\u00E9"});
  ConvertList(ansi, wide, ienUTF_8, targetAnsi, targetWide, ienISO_8859_1);
  EXPECT_EQ(targetAnsi.Items(), std::vector<std::string>{"wide"});
  ConvertList(ansi, wide, ienISO_8859_1, ansi, wide, ienISO_8859_1);
  EXPECT_EQ(ansi.Items(), (std::vector<std::string>{"Caf\xC3\xA9", "Caf\xC3\xA9"}));
}

}  // namespace
}  // namespace tagvale::id3

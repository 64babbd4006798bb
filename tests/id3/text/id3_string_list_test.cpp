/*
 * Checks when a string list calls its change hook, that the wide view edits the same list through
 * UTF-16, and what a copy takes along. Each test counts hook calls with a lambda that captures a
 * local counter, so the expected totals depend on the exact sequence of edits.
 */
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
  // Add, Insert, the first SetStrings, Delete, Assign and the first Clear make six; AssignSilently
  // replaces the items without a call.
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(list.Items(), std::vector<std::string>{"z"});
}

TEST(ID3StringListTest, TheWideViewConvertsEachWayAndChangesTheList) {
  ID3StringList list;
  int changes = 0;
  list.SetOnChange([&] { ++changes; });
  ID3WideList wide(list);
  wide.Add(u"Caf\u00E9");
  wide.Insert(0, u"\U0001F3B5");
  wide.SetStrings(1, u"Caf\u00E9");  // the same text: no change
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"\xF0\x9F\x8E\xB5", "Caf\xC3\xA9"}));
  EXPECT_EQ(wide.Items(), (std::vector<std::u16string>{u"\U0001F3B5", u"Caf\u00E9"}));
  list.Add("x");
  // Sees the item added through the list itself.
  EXPECT_EQ(ID3ConstWideList(list)[2], u"x");
  wide.Delete(0);
  wide.Clear();
  EXPECT_TRUE(wide.Empty());
  // Two edits through the view, one Add on the list, then Delete and Clear through the view.
  EXPECT_EQ(changes, 5);
}

TEST(ID3StringListTest, ACopyTakesTheItemsAndNotTheOwnersHook) {
  int originalChanges = 0;
  int copyChanges = 0;
  ID3StringList original;
  original.SetOnChange([&] { ++originalChanges; });
  original.Add("a");
  ID3StringList copy(original);
  copy.Add("b");
  ID3StringList assigned;
  assigned.SetOnChange([&] { ++copyChanges; });
  // Assignment keeps the hook of the target and does not call it; only the Add that follows
  // counts.
  assigned = original;
  assigned.Add("c");
  EXPECT_EQ(originalChanges, 1);
  EXPECT_EQ(copyChanges, 1);
  EXPECT_EQ(copy.Items(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(assigned.Items(), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
}  // namespace tagvale::id3

/*
 * Checks that RaiseID3Error throws an ID3Error whose text is the message alone for an empty
 * component, or the component, a colon and the message otherwise.
 */
#include "id3/id3_error.h"

#include <gtest/gtest.h>

namespace tagvale::id3 {
namespace {

TEST(ID3ErrorTest, NamesTheComponentOnlyWhenItHasAName) {
  struct Case {
    std::string component;
    std::string expected;
  };
  for (const Case& c : {Case{"", "Tag is too big"}, Case{"ID3v2", "ID3v2: Tag is too big"}}) {
    try {
      RaiseID3Error("Tag is too big", c.component);
      FAIL() << "no exception";
    } catch (const ID3Error& error) {
      EXPECT_EQ(error.what(), c.expected);
    }
  }
}

}  // namespace
}  // namespace tagvale::id3

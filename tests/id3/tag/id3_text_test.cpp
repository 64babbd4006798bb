/*
 * Checks the table of text properties from two sides: that it agrees with the frame class of every
 * identifier, and that each entry can be written and read through the accessor of its kind. Both
 * tests walk TextProperties() and turn a property's kind into something to compare or call,
 * through ClassOfKind in the first and KindAccess in the second. The second test takes one tag
 * through a closed phase and then an open one, and the order matters because the open phase also
 * proves that the closed one left nothing behind.
 */
#include "id3/tag/id3_text.h"

#include <gtest/gtest.h>

#include <set>

#include "../id3_test_tags.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_simple_list_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/id3_frame_registry.h"
#include "id3/tag/id3_tag.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Returns a reference to the class object itself, because callers compare addresses rather than
// contents.
const ID3FrameClass& ClassOfKind(ID3TextKind kind) {
  switch (kind) {
    case ID3TextKind::String:
      return ID3TextFrame::Class();
    case ID3TextKind::List:
      return ID3SimpleListFrame::Class();
    case ID3TextKind::Number:
      return ID3NumberFrame::Class();
    case ID3TextKind::Timestamp:
      return ID3TimestampFrame::Class();
  }
  // Reached only by a value outside the four enumerators; it keeps every path returning a
  // reference.
  return ID3TextFrame::Class();
}

bool IsTextClass(const ID3FrameClass& frameClass) {
  for (ID3TextKind kind :
       {ID3TextKind::String, ID3TextKind::List, ID3TextKind::Number, ID3TextKind::Timestamp}) {
    if (&frameClass == &ClassOfKind(kind)) return true;
  }
  return false;
}

// Every identifier of a text class has exactly one property, of the kind of
// its class; no other identifier has one.
TEST(ID3TextTest, EveryTextFrameIdentifierHasOnePropertyOfItsClassKind) {
  // A failed insert exposes a duplicate entry; afterwards the set tells the second loop which
  // identifiers have a property.
  std::set<ID3FrameID> seen;
  for (const ID3TextProperty& property : TextProperties()) {
    SCOPED_TRACE(property.Name);
    EXPECT_TRUE(seen.insert(property.ID).second) << "listed twice";
    EXPECT_EQ(&FrameClassFor(property.ID), &ClassOfKind(property.Kind));
    // Compares addresses: the lookup must return the table's own entry, not an equal copy.
    EXPECT_EQ(TextPropertyOf(property.ID), &property);
  }
  // The reverse direction: a text identifier missing from the table is never visited by the loop
  // above and shows up only here.
  for (int id = 0; id < kFrameIDCount; ++id) {
    const auto frameID = static_cast<ID3FrameID>(id);
    EXPECT_EQ(IsTextClass(FrameClassFor(frameID)), seen.count(frameID) == 1)
        << FrameIDToText(frameID, 4);
  }
  // The same total appears as the frame count in the last test, so a new property changes both.
  EXPECT_EQ(seen.size(), 49u);
  EXPECT_STREQ(TextProperties().front().Name, "Album");
  EXPECT_STREQ(TextProperties().back().Name, "Year");
}

// Writes one value through the accessor of the property's kind and reads it
// back the same way.
struct KindAccess {
  ID3TextKind kind;
  // Each value must differ from what ReadsEmpty takes as empty for its kind; a number of 0, for
  // example, would look as if it had never been written.
  void Write(ID3Text& texts, ID3FrameID id) const {
    switch (kind) {
      case ID3TextKind::String:
        texts.SetString(id, "1");
        break;
      case ID3TextKind::List:
        texts.SetList(id, {"eng"});
        break;
      case ID3TextKind::Number:
        texts.SetNumber(id, 1);
        break;
      case ID3TextKind::Timestamp:
        texts.SetTimestamp(id, EncodeDate(2001, 1, 1));
        break;
    }
  }
  bool ReadsEmpty(ID3Text& texts, ID3FrameID id) const {
    switch (kind) {
      case ID3TextKind::String:
        return texts.GetString(id).empty();
      case ID3TextKind::List:
        return texts.GetList(id).Empty();
      case ID3TextKind::Number:
        return texts.GetNumber(id) == 0;
      case ID3TextKind::Timestamp:
        return texts.GetTimestamp(id).IsZero();
    }
    return false;
  }
};

TEST(ID3TextTest, EveryPropertyIsIgnoredWhileClosedAndWorksWhenOpen) {
  tagvale::test::TempDir dir;
  const std::string path = (dir / "a.mp3").string();
  tagvale::test::WriteFileBytes(path, Audio());
  ID3Tag tag;
  tag.SetFileName(path);
  for (const ID3TextProperty& property : TextProperties()) {
    SCOPED_TRACE(property.Name);
    const KindAccess access{property.Kind};
    access.Write(tag.Texts(), property.ID);
    EXPECT_TRUE(access.ReadsEmpty(tag.Texts(), property.ID));
  }
  EXPECT_EQ(tag.FrameCount(), 0);

  tag.OpenTag();
  for (const ID3TextProperty& property : TextProperties()) {
    SCOPED_TRACE(property.Name);
    const KindAccess access{property.Kind};
    // Must still be empty here: neither the writes made while closed nor those to earlier
    // properties may show up under this one.
    EXPECT_TRUE(access.ReadsEmpty(tag.Texts(), property.ID));
    access.Write(tag.Texts(), property.ID);
    EXPECT_FALSE(access.ReadsEmpty(tag.Texts(), property.ID));
  }
  // One frame per property, so no two properties share a frame.
  EXPECT_EQ(tag.FrameCount(), 49);
}

}  // namespace
}  // namespace tagvale::id3

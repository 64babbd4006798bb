// One row per text frame identifier, read and written again in every
// version that has the frame; a test fails when an identifier has no row.
#include <gtest/gtest.h>

#include <map>

#include "../id3_test_tags.h"
#include "id3/frames/id3_custom_text_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/frames/id3_text_frame_rules.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Ties an identifier to the text put into a frame body and to the text expected back. Both strings
// go through the test as ISO-8859-1, so they must stay within that character set.
struct Row {
  ID3FrameID id;
  const char* text;  // the ISO-8859-1 body after the encoding byte
  const char* read;  // GetTextString after reading
};

// The order of the rows does not matter, since RowOf scans from the top and the round trip visits
// every row. The texts must also pass ValidateFrame in the round trip, which is why the date is
// 0304 (3 April as DDMM) and the time 1516 (HHMM).
const Row kRows[] = {
    {fiAlbum, "Album", "Album"},
    {fiBPM, "120", "120"},
    {fiComposer, "A/B", "A/B"},
    {fiContentType, "Rock", "Rock"},
    {fiCopyright, "2004 Someone", "2004 Someone"},
    {fiDate, "0304", "0304"},
    {fiEncodingTime, "2004-05-06T07:08:09", "2004-05-06T07:08:09"},
    {fiPlaylistDelay, "15", "15"},
    {fiOrigReleaseTime, "1999", "1999"},
    {fiRecordingTime, "2004-05", "2004-05"},
    {fiReleaseTime, "2005-01-02", "2005-01-02"},
    {fiTaggingTime, "2006-02-03T04:05", "2006-02-03T04:05"},
    {fiEncodedBy, "Encoder", "Encoder"},
    {fiLyricist, "Writer", "Writer"},
    {fiFileType, "MPG/3", "MPG/3"},
    {fiTime, "1516", "1516"},
    {fiContentGroup, "Group", "Group"},
    {fiTitle, "Title", "Title"},
    {fiSubTitle, "Sub", "Sub"},
    {fiInitialKey, "Cbm", "Cbm"},
    {fiLanguage, "engdeu", "engdeu"},
    {fiSongLen, "210000", "210000"},
    {fiMediaType, "DIG", "DIG"},
    {fiMood, "Calm", "Calm"},
    {fiOrigAlbum, "Old Album", "Old Album"},
    {fiOrigFileName, "old.mp3", "old.mp3"},
    {fiOrigLyricist, "Old Writer", "Old Writer"},
    {fiOrigArtist, "X/Y/Z", "X/Y/Z"},
    {fiOrigYear, "1987", "1987"},
    {fiFileOwner, "Me", "Me"},
    {fiLeadArtist, "Artist", "Artist"},
    {fiBand, "Band", "Band"},
    {fiConductor, "Conductor", "Conductor"},
    {fiMixArtist, "Remixer", "Remixer"},
    {fiPartInSet, "1/2", "1/2"},
    {fiProducedNotice, "2004 Label", "2004 Label"},
    {fiPublisher, "Label", "Label"},
    {fiTrackNum, "3/11", "3/11"},
    {fiRecordingDates, "May 2004", "May 2004"},
    {fiNetRadioStation, "Radio", "Radio"},
    {fiNetRadioOwner, "Owner", "Owner"},
    {fiSize, "123456", "123456"},
    {fiAlbumSortOrder, "Album, The", "Album, The"},
    {fiPerformerSortOrder, "Artist, The", "Artist, The"},
    {fiTitleSortOrder, "Title, The", "Title, The"},
    {fiISRC, "USABC0400001", "USABC0400001"},
    {fiEncoderSettings, "LAME", "LAME"},
    {fiSetSubTitle, "Disc One", "Disc One"},
    {fiYear, "2004", "2004"},
};

// Linear search that returns the first match, or null when no row has the identifier; the
// completeness test relies on that null.
const Row* RowOf(ID3FrameID id) {
  for (const Row& row : kRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// Walks the numeric range of the enumeration, so a text identifier added to it later is caught
// without touching this test.
TEST(ID3TextFrameRowsTest, EveryTextFrameIdentifierHasARow) {
  for (int i = 0; i < kFrameIDCount; ++i) {
    auto id = static_cast<ID3FrameID>(i);
    if (IsTextFrameKind(FrameClassKindOf(id))) {
      // EXPECT rather than ASSERT, so one run lists all identifiers that lack a row.
      EXPECT_NE(RowOf(id), nullptr) << FrameIDToText(id, 4);
    }
  }
}

// Builds a frame by hand for each row and version, reads it through the controller, and requires
// the save to leave the very same frame bytes.
TEST(ID3TextFrameRowsTest, EveryRowReadsAndIsWrittenBackInEveryVersion) {
  for (const Row& row : kRows) {
    for (std::uint8_t major : {2, 3, 4}) {
      // Relies on ive2_2, ive2_3 and ive2_4 having the values 1, 2 and 3.
      auto version = static_cast<ID3Version>(major - 1);
      // ID3v2.2 identifiers have three characters, those of the later versions four.
      std::string name = FrameIDToText(row.id, major == 2 ? 3 : 4);
      // A row is passed over silently in a version that does not have its frame, so fiMood, for
      // one, is tried in ID3v2.4 alone.
      if (!FrameAllowedIn(row.id, version) || name.empty()) continue;
      Bytes body = B("\0") + B(std::string_view(row.text));
      // The content type is expected to be written with a closing zero. "Rock" therefore makes a
      // body of 1 + 4 + 1 = 6 bytes, and without this line the comparison after the save would
      // fail.
      if (row.id == fiContentType) body = body + B("\0");
      Bytes frame = major == 2   ? Frame22(name, body)
                    : major == 3 ? Frame23(name, body)
                                 : Frame24(name, body);
      TaggedFile file(Tag(major, 0, frame, 100) + Audio());
      file.Open();
      // ID3CustomTextFrame is the base that the text frame classes share, so one cast serves plain
      // texts, numbers and timestamps alike.
      auto* text = file.FrameAt<ID3CustomTextFrame>(0);
      // The lines below dereference the pointer, so a failure here has to end the test.
      ASSERT_NE(text, nullptr) << name;
      EXPECT_EQ(text->GetTextString().Ansi(), row.read) << name;
      EXPECT_TRUE(text->ValidateFrame(fcaReport)) << name;
      // Saving writes the tag only when its bytes differ from the file's.
      file.controller.SaveTag();
      EXPECT_EQ(FirstFrameBytes(file.FileBytes()), frame) << name << " v2." << int{major};
    }
  }
}

}  // namespace
}  // namespace tagvale::id3

/*
 * Drives an ID3Tag on a file in a temporary folder and checks the frames in memory as well as the
 * bytes on disk. Writing a property of an open tag finds or adds the frame behind it, SaveTag
 * turns the frames into bytes, and reopening shows what was stored; a closed component drops the
 * writes. Further tests cover the choice of version, the encoding policies and the two typed frame
 * lookups, one of which answers null where the other raises an error.
 */
#include "id3/tag/id3_tag.h"

#include <gtest/gtest.h>

#include "../id3_test_tags.h"
#include "id3/frames/id3_custom_text_frame.h"
#include "id3/frames/id3_number_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/id3_error.h"
#include "id3/id3_frame.h"
#include "id3/id3_tag_file.h"
#include "id3/tag/id3_frame_access.h"

namespace tagvale::id3 {
namespace {

using namespace testing;
using tagvale::test::ReadFileBytes;
using tagvale::test::TempDir;
using tagvale::test::WriteFileBytes;

class ID3TagTest : public ::testing::Test {
 protected:
  // Writes `bytes` to a file of the temp folder and points the tag at it.
  std::string UseFile(const Bytes& bytes) {
    path_ = (dir_ / "song.mp3").string();
    WriteFileBytes(path_, bytes);
    tag_.SetFileName(path_);
    return path_;
  }
  // Some tests call this right after UseFile to open the tag for the first time, so CloseTag has
  // to accept a tag that is already closed.
  void Reopen() {
    tag_.CloseTag();
    tag_.OpenTag();
  }
  // The version in the header of the file on disk.
  ID3Version StoredVersion() const {
    bool hasTag = false;
    ID3Version version = iveLowerThan2_2;
    // Looks at the file apart from tag_, whose version in memory can differ from the stored one
    // until a save.
    ProbeTagVersion(path_, hasTag, version);
    return version;
  }
  std::vector<std::string> FrameNames() const {
    std::vector<std::string> names;
    for (const auto& frame : tag_.Frames()) names.push_back(frame->FrameName());
    return names;
  }

  TempDir dir_;
  std::string path_;
  ID3Tag tag_;
};

TEST_F(ID3TagTest, NewComponentReadsAndWritesISO88591AndCleansOnSave) {
  EXPECT_EQ(tag_.ReadEncodingPolicy(), epISO_8859_1);
  EXPECT_EQ(tag_.WriteEncodingPolicy(), epISO_8859_1);
  // Other tests build on these defaults: texts that fit are written as Latin-1, and empty frames
  // vanish on saving.
  EXPECT_TRUE(tag_.Options().Contains(FixFramesOnSave));
  EXPECT_TRUE(tag_.Options().Contains(PurgeEmptyOnSave));
  EXPECT_FALSE(tag_.Active());
}

TEST_F(ID3TagTest, ClosedComponentIgnoresWritesAndReadsEmptyValues) {
  UseFile(Tag(3, 0, Frame23("TIT2", B("\0Old"))) + Audio());
  EXPECT_NO_THROW(tag_.Texts().SetTitle("New"));
  tag_.Texts().SetLeadArtist({"A"});
  tag_.Texts().SetYear(2001);
  tag_.Texts().SetRecordingTime(EncodeDate(2001, 2, 3));
  // A closed component still hands out a list, but one without a frame behind it, so what is added
  // is not there at the next call.
  tag_.Texts().LeadArtist().Add("goes nowhere");
  EXPECT_EQ(tag_.Texts().Title(), "");
  EXPECT_TRUE(tag_.Texts().LeadArtist().Empty());
  EXPECT_EQ(tag_.Texts().Year(), 0u);
  EXPECT_TRUE(tag_.Texts().RecordingTime().IsZero());

  tag_.OpenTag();
  // "Old" comes from the file: the title set while the tag was closed has not survived into the
  // open tag.
  EXPECT_EQ(tag_.Texts().Title(), "Old");
  tag_.Texts().SetTitle("New");
  EXPECT_EQ(tag_.Texts().Title(), "New");
  // The title write reused the TIT2 frame, and the artist, year and time set earlier left no
  // frames.
  EXPECT_EQ(tag_.FrameCount(), 1);
}

TEST_F(ID3TagTest, WritingATitleOnAnOpenTagWithoutOneCreatesTheFrame) {
  UseFile(Audio());
  tag_.OpenTag();
  tag_.Texts().SetTitle("Song");
  ASSERT_EQ(FrameNames(), std::vector<std::string>{"TIT2"});
  EXPECT_TRUE(tag_.Modified());
}

TEST_F(ID3TagTest, ReadingLeadArtistAddsAnEmptyFrameThatPurgingRemoves) {
  UseFile(Tag(4, 0, Frame24("TALB", B("\0Album"))) + Audio());
  tag_.OpenTag();
  ASSERT_FALSE(tag_.Modified());
  // LeadArtist returns a live list that belongs to a frame, so on an open tag even reading it adds
  // the missing frame and marks the tag as modified.
  EXPECT_TRUE(tag_.Texts().LeadArtist().Empty());
  EXPECT_EQ(tag_.FrameCount(), 2);
  EXPECT_TRUE(tag_.Modified());
  EXPECT_TRUE(tag_.Frames().HasFrameOf(fiLeadArtist));
  tag_.Frames().PurgeEmptyFrames();
  EXPECT_EQ(FrameNames(), std::vector<std::string>{"TALB"});
}

// The counterpart to LeadArtist: these getters return plain values, so a missing frame is answered
// with an empty or zero value and the tag stays unmodified.
TEST_F(ID3TagTest, ReadingStringNumberAndTimestampPropertiesAddsNothing) {
  UseFile(Tag(4, 0, Frame24("TIT2", B("\0Title"))) + Audio());
  tag_.OpenTag();
  EXPECT_EQ(tag_.Texts().Album(), "");
  EXPECT_EQ(tag_.Texts().BPM(), 0u);
  EXPECT_TRUE(tag_.Texts().RecordingTime().IsZero());
  EXPECT_EQ(tag_.FrameCount(), 1);
  EXPECT_FALSE(tag_.Modified());
}

TEST_F(ID3TagTest, ChangingTheLiveLeadArtistListChangesTheSavedFrame) {
  UseFile(Tag(3, 0, Frame23("TPE1", B("\0A/B"))) + Audio());
  tag_.OpenTag();
  // The slash separates the artists in this ID3v2.3 frame, so "A/B" is read as two items.
  ID3StringList& artists = tag_.Texts().LeadArtist();
  EXPECT_EQ(artists.Items(), (std::vector<std::string>{"A", "B"}));
  // Changes the frame through the reference, with no setter call. The list is fetched anew after
  // reopening, when the frames have been read again.
  artists.Add("C");
  tag_.SaveTag();
  Reopen();
  EXPECT_EQ(tag_.Texts().LeadArtist().Items(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ID3TagTest, EachKindOfPropertyRoundTripsThroughTheFile) {
  UseFile(Tag(4, 0, {}, 100) + Audio());
  tag_.OpenTag();
  ID3Text& texts = tag_.Texts();
  texts.SetAlbum("Fête");
  // These names do not exist in ISO-8859-1, although that is the write policy. They come back
  // whole only if the frame is stored in a Unicode encoding instead.
  texts.SetLeadArtist({"Один", "二"});
  texts.SetBPM(128);
  texts.SetRecordingTime(EncodeDateTime(2004, 5, 6, 7, 8, 9));
  tag_.SaveTag();
  Reopen();
  EXPECT_EQ(texts.Album(), "Fête");
  EXPECT_EQ(texts.LeadArtist().Items(), (std::vector<std::string>{"Один", "二"}));
  EXPECT_EQ(texts.BPM(), 128u);
  EXPECT_EQ(texts.RecordingTime(), EncodeDateTime(2004, 5, 6, 7, 8, 9));
}

TEST_F(ID3TagTest, FileWithoutTagGetsAnID3v24TagWithOneLatin1AlbumFrame) {
  const Bytes audio = Audio();
  UseFile(audio);
  tag_.OpenTag();
  EXPECT_EQ(tag_.FrameCount(), 0);
  tag_.Texts().SetAlbum("Café");
  tag_.SaveTag();

  const Bytes file = ReadFileBytes(path_);
  const Bytes albumFrame = Frame24("TALB", B("\0Caf\xE9"));
  ASSERT_GT(file.size(), audio.size() + 10 + albumFrame.size());
  // The area is header, frames and padding together. The header takes 10 bytes and the album frame
  // 10 + 5, so an area of 2048 bytes has 2023 bytes of padding.
  const std::size_t area = file.size() - audio.size();
  EXPECT_EQ(area % 2048, 0u);
  // The size in the header leaves out the header's own 10 bytes. For an area of 2048 it is 2038,
  // stored seven bits to a byte as 00 00 0F 76.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 10),
            B("ID3\x04\0\0") + SyncSafe(static_cast<std::uint32_t>(area - 10)));
  EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 10 + static_cast<long>(albumFrame.size())),
            albumFrame);
  EXPECT_EQ(file[10 + albumFrame.size()], 0) << "padding follows the one frame";
  EXPECT_EQ(Bytes(file.begin() + static_cast<long>(area), file.end()), audio);
}

TEST_F(ID3TagTest, FileWithoutTagWhoseTextsAreAllEmptyIsLeftAlone) {
  const Bytes original = Audio();
  UseFile(original);
  tag_.OpenTag();
  tag_.Texts().SetAlbum("");
  tag_.Texts().SetTitle("");
  tag_.Texts().SetTrackNum("");
  tag_.Texts().LeadArtist().Clear();
  // Writing an empty text still adds its frame, which makes three, and asking for the LeadArtist
  // list adds the fourth. An explicit purge is needed to get back to none.
  EXPECT_EQ(tag_.FrameCount(), 4);
  tag_.Frames().PurgeEmptyFrames();
  EXPECT_EQ(tag_.FrameCount(), 0);

  // Both variables start with values other than those of a file without a tag, so a false
  // afterwards must have been set by the probe.
  bool hasTag = true;
  ID3Version version = ive2_3;
  ProbeTagVersion(path_, hasTag, version);
  EXPECT_FALSE(hasTag);
  EXPECT_EQ(ReadFileBytes(path_), original);
}

// The run's four properties land in the frames of the tag's own version,
// which the tag keeps.
TEST_F(ID3TagTest, RunPropertiesUseTheFramesOfTheTagsVersionAndKeepIt) {
  struct Case {
    Bytes tag;
    ID3Version version;
    std::vector<std::string> storedIDs;
  };
  // The title frame exists already and is changed in place, so it comes first; the album, track
  // and artist frames follow in the order they are written below.
  const Case cases[] = {
      {Tag(2, 0, Frame22("TT2", B("\0Old"))), ive2_2, {"TT2", "TAL", "TRK", "TP1"}},
      {Tag(3, 0, Frame23("TIT2", B("\0Old"))), ive2_3, {"TIT2", "TALB", "TRCK", "TPE1"}},
      {Tag(4, 0, Frame24("TIT2", B("\0Old"))), ive2_4, {"TIT2", "TALB", "TRCK", "TPE1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    UseFile(c.tag + Audio());
    Reopen();
    tag_.Texts().SetAlbum("Album");
    tag_.Texts().SetTitle("Title");
    tag_.Texts().SetTrackNum("3/12");
    tag_.Texts().SetLeadArtist({"Artist"});
    tag_.SaveTag();
    tag_.CloseTag();

    EXPECT_EQ(StoredVersion(), c.version);
    tag_.OpenTag();
    EXPECT_EQ(tag_.Version(), c.version);
    std::vector<std::string> stored;
    for (const auto& frame : tag_.Frames()) stored.push_back(frame->NameForVersion(c.version));
    // Compares the frame names of the tag's own version, such as "TT2" for a title in ID3v2.2, and
    // with them the order of the frames.
    EXPECT_EQ(stored, c.storedIDs);
    EXPECT_EQ(tag_.Texts().TrackNum(), "3/12");
    tag_.CloseTag();
    tag_.SetFileName("");
  }
}

TEST_F(ID3TagTest, ID3v23FileStaysID3v23AndItsTextsAreWrittenAsLatin1WhenTheyFit) {
  // TIT2 in UTF-16 with byte order mark: "Café"; TPE1 in UTF-16: "Дом".
  const Bytes title =
      B("\x01\xFF\xFE"
        "C\0a\0f\0\xE9\0");
  // UTF-16 with the low byte first, as the mark FF FE says: 14 04 is U+0414. These letters have no
  // Latin-1 form.
  const Bytes artist =
      B("\x01\xFF\xFE"
        "\x14\x04\x3E\x04\x3C\x04");
  UseFile(Tag(3, 0, Frame23("TIT2", title) + Frame23("TPE1", artist), 200) + Audio());
  tag_.OpenTag();
  EXPECT_EQ(tag_.Texts().Title(), "Café");
  tag_.Texts().SetAlbum("Album");
  tag_.SaveTag();

  const Bytes file = ReadFileBytes(path_);
  EXPECT_EQ(file[3], 3);
  // The title was not touched, yet saving rewrites it: its body shrinks from 11 bytes of UTF-16 to
  // 5 of Latin-1. The artist does not fit and keeps its bytes, and the new album frame goes last.
  const Bytes expectedFrames =
      Frame23("TIT2", B("\0Caf\xE9")) + Frame23("TPE1", artist) + Frame23("TALB", B("\0Album"));
  EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 10 + static_cast<long>(expectedFrames.size())),
            expectedFrames);
  Reopen();
  EXPECT_EQ(tag_.Texts().LeadArtist().Items(), std::vector<std::string>{"Дом"});
}

TEST_F(ID3TagTest, VersionHigherThan24ConvertsAnID3v23TagInMemory) {
  // The digits stand in literals of their own because "\02004" would be read as the octal escape
  // \020 and "04". TDAT holds day and month, TIME hours and minutes.
  const Bytes original = Tag(3, 0,
                             Frame23("TYER", B("\0"
                                               "2004")) +
                                 Frame23("TDAT", B("\0"
                                                   "0605")) +
                                 Frame23("TIME", B("\0"
                                                   "0708")) +
                                 Frame23("TALB", B("\0A")),
                             50) +
                         Audio();
  UseFile(original);
  tag_.OpenTag();
  ASSERT_EQ(tag_.Version(), ive2_3);
  // A version above 2.4 is taken as 2.4. The conversion joins "2004", "0605" and "0708" into one
  // recording time, 2004-05-06 07:08 with zero seconds, and the year frame is gone afterwards.
  tag_.SetVersion(iveHigherThan2_4);
  EXPECT_EQ(tag_.Version(), ive2_4);
  EXPECT_EQ(tag_.Texts().RecordingTime(), EncodeDateTime(2004, 5, 6, 7, 8, 0));
  EXPECT_FALSE(tag_.Frames().HasFrameOf(fiYear));
  EXPECT_EQ(tag_.Texts().Album(), "A");
  EXPECT_EQ(ReadFileBytes(path_), original) << "changing the version does not write";

  tag_.SaveTag();
  Reopen();
  EXPECT_EQ(tag_.Version(), ive2_4);
  EXPECT_EQ(tag_.Texts().RecordingTime(), EncodeDateTime(2004, 5, 6, 7, 8, 0));
}

TEST_F(ID3TagTest, VersionSetOnAFileWithoutTagIsTheVersionWritten) {
  struct Case {
    ID3Version requested;
    ID3Version written;
  };
  // Requests outside the supported range are moved to its nearest end, 2.2 or 2.4.
  const Case cases[] = {{iveLowerThan2_2, ive2_2}, {ive2_3, ive2_3}, {iveHigherThan2_4, ive2_4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    UseFile(Audio());
    Reopen();
    // Without a tag in the file the version reads as lower than 2.2 until one is set.
    EXPECT_EQ(tag_.Version(), iveLowerThan2_2);
    tag_.SetVersion(c.requested);
    EXPECT_EQ(tag_.Version(), c.written);
    tag_.Texts().SetAlbum("Album");
    tag_.SaveTag();
    tag_.CloseTag();
    EXPECT_EQ(StoredVersion(), c.written);
    tag_.OpenTag();
    EXPECT_EQ(tag_.Texts().Album(), "Album");
    tag_.CloseTag();
    tag_.SetFileName("");
  }
}

TEST_F(ID3TagTest, UTF8AndUTF16BEPoliciesAreRefusedForVersionsBefore24) {
  struct Case {
    VersionPolicy versionPolicy;
    EncodingPolicy encodingPolicy;
    bool refused;
  };
  const Case cases[] = {
      {vp2_2, epUTF_8, true},       {vp2_3, epUTF_16BE, true}, {vp2_3, epUTF_16, false},
      {vp2_2, epISO_8859_1, false}, {vp2_4, epUTF_8, false},   {vpAuto, epUTF_16BE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.versionPolicy << "/" << c.encodingPolicy);
    ID3Tag tag;
    tag.SetName("ID3v2");
    // Only the read side gets the case's version policy; the write side stays at vpAuto for now,
    // so that the two checks can be told apart.
    tag.SetReadVersionPolicy(c.versionPolicy);
    tag.SetWriteVersionPolicy(vpAuto);
    if (c.refused) {
      try {
        tag.SetReadEncodingPolicy(c.encodingPolicy);
        ADD_FAILURE() << "no error";
      } catch (const ID3Error& error) {
        // The message begins with the name given by SetName.
        EXPECT_STREQ(error.what(), "ID3v2: Encoding not supported in this version");
      }
      // A refused policy leaves the previous one in place.
      EXPECT_EQ(tag.ReadEncodingPolicy(), epISO_8859_1);
    } else {
      tag.SetReadEncodingPolicy(c.encodingPolicy);
      EXPECT_EQ(tag.ReadEncodingPolicy(), c.encodingPolicy);
    }
    // The write direction looks at the write version policy only.
    tag.SetWriteEncodingPolicy(c.encodingPolicy);
    // Accepted even in the refused cases, because the write version policy is still vpAuto.
    EXPECT_EQ(tag.WriteEncodingPolicy(), c.encodingPolicy);
    // Narrowing the version policy does not raise an error, even when the encoding already set
    // does not go with it.
    tag.SetWriteVersionPolicy(c.versionPolicy);
    if (c.refused) {
      // The same encoding is set once more and must now be refused. The setter therefore has to
      // check before any shortcut for an unchanged value.
      EXPECT_THROW(tag.SetWriteEncodingPolicy(c.encodingPolicy), ID3Error);
    }
  }
}

TEST_F(ID3TagTest, FindFrameAsAnswersOnlyForAnOpenTagAndAMatchingClass) {
  UseFile(Tag(4, 0, Frame24("TALB", B("\0A"))) + Audio());
  // A null controller and a closed tag both give null here, where FindOrAddFrameAs raises an
  // error.
  EXPECT_EQ(FindFrameAs<ID3TextFrame>(nullptr, fiAlbum), nullptr);
  EXPECT_EQ(FindFrameAs<ID3TextFrame>(&tag_, fiAlbum), nullptr) << "closed";
  tag_.OpenTag();
  ID3Frame* album = tag_.Frames().FrameOfID(fiAlbum);
  EXPECT_EQ(FindFrameAs<ID3TextFrame>(&tag_, fiAlbum), album);
  EXPECT_EQ(FindFrameAs<ID3CustomTextFrame>(&tag_, fiAlbum), album) << "a base class matches";
  EXPECT_EQ(FindFrameAs<ID3NumberFrame>(&tag_, fiAlbum), nullptr);
  EXPECT_EQ(FindFrameAs<ID3TextFrame>(&tag_, fiTitle), nullptr);
  // None of the lookups added a frame, not even the one for the missing title.
  EXPECT_EQ(tag_.FrameCount(), 1);
}

TEST_F(ID3TagTest, FindOrAddFrameAsChecksControllerAndClass) {
  try {
    FindOrAddFrameAs<ID3TextFrame>(nullptr, fiAlbum);
    ADD_FAILURE() << "no error";
  } catch (const ID3Error& error) {
    EXPECT_STREQ(error.what(), "No controller specified");
  }
  UseFile(Audio());
  tag_.SetName("ID3v2");
  EXPECT_THROW(FindOrAddFrameAs<ID3TextFrame>(&tag_, fiAlbum), ID3Error) << "closed";
  tag_.OpenTag();
  try {
    // An album frame is a text frame, so asking for it as a number frame is an error that names
    // both the class and the frame ID.
    FindOrAddFrameAs<ID3NumberFrame>(&tag_, fiAlbum);
    ADD_FAILURE() << "no error";
  } catch (const ID3Error& error) {
    EXPECT_STREQ(error.what(),
                 "ID3v2: Frame class 'ID3NumberFrame' cannot be used to represent frame ID 'TALB'");
  }
  ID3TextFrame* album = FindOrAddFrameAs<ID3TextFrame>(&tag_, fiAlbum);
  ASSERT_NE(album, nullptr);
  // The second call returns the frame that the first one gave, not a new one.
  EXPECT_EQ(FindOrAddFrameAs<ID3TextFrame>(&tag_, fiAlbum), album);
  // One album frame in all, so the failed request for a number frame did not leave an extra one
  // behind.
  EXPECT_EQ(tag_.FrameCount(), 1);
}

}  // namespace
}  // namespace tagvale::id3

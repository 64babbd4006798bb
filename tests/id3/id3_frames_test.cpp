/*
 * Opens tags made from byte strings, works on the controller's frame list and compares what
 * SaveTag writes. Reading keeps duplicates and frames foreign to the tag's version as they stand;
 * it is the save that merges or removes duplicates and converts or drops foreign frames. Damage
 * found while reading is remembered by the controller and makes a later save refuse. Frame
 * positions count from 0, and written frames are looked for from byte 10, right after the tag
 * header.
 */
#include "id3/id3_frames.h"

#include <gtest/gtest.h>

#include "id3/frames/id3_skip_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/id3_error.h"
#include "id3/id3_frame_registry.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

TEST(ID3FramesReadTest, KnownAndUnknownIdentifiers) {
  TaggedFile file(Tag(3, 0, Frame23("TALB", B("\0Album")) + Frame23("XYZW", B("data"))) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 2);
  EXPECT_EQ(file.FrameAt(0)->FrameID(), fiAlbum);
  EXPECT_EQ(file.FrameAt(1)->FrameID(), fiUnknownFrame);
  EXPECT_EQ(file.FrameAt(1)->FrameName(), "XYZW");
  // An unknown frame is held as a skip frame, which keeps its body as raw bytes.
  EXPECT_EQ(file.FrameAt<ID3SkipFrame>(1)->Data(), B("data"));
}

TEST(ID3FramesReadTest, UnknownFrameIsWrittenBackUnderItsName) {
  Bytes frames = Frame23("XYZW", B("data")) + Frame23("TIT2", B("\0T"));
  TaggedFile file(Tag(3, 0, frames, 100) + Audio());
  file.Open();
  // The edit makes the written tag differ from the one read, so XYZW is seen to survive a real
  // change beside it. The new text has the old length, hence the same slice size.
  file.FrameAt<ID3TextFrame>(1)->SetText("U");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(Slice(written, 10, frames.size()),
            Frame23("XYZW", B("data")) + Frame23("TIT2", B("\0U")));
}

TEST(ID3FramesReadTest, Version22NamesReportTheirVersion23Names) {
  Bytes frames = Frame22("TT2", B("\0Title")) + Frame22("XYZ", B("raw"));
  TaggedFile file(Tag(2, 0, frames, 50) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 2);
  // FrameName gives the four-character name even in a version 2.2 tag, and NameForVersion gives
  // the short one. An unknown frame has no counterpart to map to and keeps its own three
  // characters.
  EXPECT_EQ(file.FrameAt(0)->FrameName(), "TIT2");
  EXPECT_EQ(file.FrameAt(0)->NameForVersion(ive2_2), "TT2");
  EXPECT_EQ(file.FrameAt(1)->FrameName(), "XYZ");
  file.FrameAt<ID3TextFrame>(0)->SetText("New");
  file.controller.SaveTag();
  // The 19 bytes are two frames with 6-byte headers: 6 + 4 for the new title and 6 + 3 for the raw
  // data.
  EXPECT_EQ(Slice(file.FileBytes(), 10, 19), Frame22("TT2", B("\0New")) + Frame22("XYZ", B("raw")));
}

TEST(ID3FramesReadTest, BadIdentifierOrPaddingEndsTheFrames) {
  // The @ is not allowed in an identifier, so reading stops at the second frame. The intact TIT2
  // behind it is not looked for.
  Bytes frames = Frame23("TALB", B("\0A")) + Frame23("T@LB", B("\0B")) + Frame23("TIT2", B("\0C"));
  TaggedFile bad(Tag(3, 0, frames) + Audio());
  bad.Open();
  EXPECT_EQ(bad.controller.Frames().Count(), 1);
  // Ten zero bytes are as long as a frame header; their identifier reads as padding, which ends
  // the list although another frame follows.
  TaggedFile padded(
      Tag(3, 0, Frame23("TALB", B("\0A")) + Bytes(10, 0) + Frame23("TIT2", B("\0C"))) + Audio());
  padded.Open();
  EXPECT_EQ(padded.controller.Frames().Count(), 1);
}

// Its bytes would be lost by writing the tag back: the tag is read, but
// the save refused.
TEST(ID3FramesReadTest, FrameRunningPastTheTagStaysEmptyAndTheTagIsNotWritten) {
  // The size 00 00 10 00 is plain in version 2.3 and claims 4096 bytes, while five are there.
  Bytes frames = Frame23("TALB", B("\0A")) + B("TIT2\0\0\x10\0\0\0\0Title");
  const Bytes original = Tag(3, 0, frames) + Audio();
  TaggedFile file(original);
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 2);
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(1)->Text(), "");
  EXPECT_TRUE(file.FrameAt(1)->IsBlank());
  // The damage can be asked for before any save, so a caller can tell in advance that writing will
  // be refused.
  EXPECT_EQ(file.controller.TagDamage(), "Frame TIT2 extends past the end of the tag");
  EXPECT_THROW(file.controller.SaveTag(), ID3SaveRefused);
  // The refusal must come before any byte of the file is touched.
  EXPECT_EQ(file.FileBytes(), original);
}

TEST(ID3FramesReadTest, HugeDeclaredSizesAllocateNothing) {
  Bytes frames =
      Frame23("TALB", B("\0A")) + B("PRIV\x7F\xFF\xFF\xFF\0\0xx") + B("APIC\x0F\xFF\xFF\xFF\0\0");
  TaggedFile file(Tag(3, 0, frames) + Audio());
  file.Open();
  // PRIV is kept without its data. Its claimed size takes up the rest of the tag, so APIC is not
  // reached and the count is 2, not 3.
  EXPECT_EQ(file.controller.Frames().Count(), 2);
}

TEST(ID3FramesReadTest, TooManyFramesFailToOpen) {
  Bytes frames;
  const Bytes frame = Frame23("XYZW", {});
  // The <= adds one frame more than the limit, the smallest number that must fail.
  for (int i = 0; i <= ID3Frames::kMaxFrameCount; ++i)
    frames.insert(frames.end(), frame.begin(), frame.end());
  TaggedFile file(Tag(3, 0, frames));
  EXPECT_THROW(file.Open(), ID3Error);
  EXPECT_FALSE(file.controller.Active());
}

TEST(ID3FramesTest, DuplicatesAreKeptWhileReadingAndHandledBySave) {
  Bytes frames = Frame23("TALB", B("\0One")) + Frame23("TALB", B("\0Two"));
  TaggedFile file(Tag(3, 0, frames, 100) + Audio());
  file.Open();
  EXPECT_EQ(file.controller.Frames().Count(), 2);
  EXPECT_FALSE(file.controller.Frames().IsUniqueInTag(file.FrameAt(1)));
  // Adding is stricter than reading: a second album cannot be added by the program, though a file
  // may bring one.
  EXPECT_EQ(ErrorOf([&] { file.controller.Frames().AddFrame(fiAlbum); }),
            "Tag already contains a 'TALB' frame");
  // With fcaReport the check just returns false and leaves both frames in place; with fcaRaise it
  // throws and names the later frame as the duplicate.
  EXPECT_FALSE(file.controller.Frames().ValidateFrames(fcaReport));
  EXPECT_EQ(file.controller.Frames().Count(), 2);
  EXPECT_EQ(ErrorOf([&] { file.controller.Frames().ValidateFrames(fcaRaise); }),
            "ID3v2: Error in frame TALB (ID3v2TALB2), Frame is a duplicate of another frame in "
            "the tag");
  // The save keeps one frame holding both texts.
  file.controller.SaveTag();
  file.Reopen();
  ASSERT_EQ(file.controller.Frames().Count(), 1);
  // Text gives the first value alone. The second is behind it in the same body after a zero byte,
  // as the bytes below show.
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(0)->Text(), "One");
  EXPECT_EQ(FirstFrameBytes(file.FileBytes()), Frame23("TALB", B("\0One\0Two")));
}

// A later duplicate of a frame that holds several values gives its values
// to the earlier frame: real files carry a second TPE1 for a second artist.
// Values the earlier frame holds already are not repeated; duplicates of
// other kinds are removed.
TEST(ID3FramesTest, DuplicatesGiveTheirValuesToTheEarlierFrame) {
  struct Case {
    const char* what;
    Bytes frames;
    // The frames expected right after the tag header, in order.
    Bytes saved;
  };
  // Merged values go to the place of the earlier frame. In "lists", A/B and B/C split at the slash
  // and give A, B, C, with B held once. Where a zero byte separates the values already, a slash is
  // part of the text, so C/D stays whole. Comments and lyrics merge by key: both engD comments
  // join to x, y although engE stands between them. A play counter holds one number, so the first,
  // 5, stays and 7 goes.
  const Case cases[] = {
      {"two artists", Frame23("TPE1", B("\0piman")) + Frame23("TPE1", B("\0jzig")),
       Frame23("TPE1", B("\0piman\0jzig"))},
      {"lists",
       Frame23("TPE1", B("\0A/B")) + Frame23("TPE1", B("\0B/C")) + Frame23("TIT2", B("\0T")),
       Frame23("TPE1", B("\0A\0B\0C")) + Frame23("TIT2", B("\0T"))},
      {"an item holding the separator", Frame23("TCOM", B("\0A")) + Frame23("TCOM", B("\0B\0C/D")),
       Frame23("TCOM", B("\0A\0B\0C/D"))},
      {"genres", Frame23("TCON", B("\0Rock\0")) + Frame23("TCON", B("\0Pop\0Rock\0")),
       Frame23("TCON", B("\0Rock\0Pop\0"))},
      {"the same text twice", Frame23("TALB", B("\0One")) + Frame23("TALB", B("\0One")),
       Frame23("TALB", B("\0One"))},
      {"years",
       Frame23("TYER", B("\0"
                         "2004")) +
           Frame23("TYER", B("\0"
                             "2005")),
       Frame23("TYER", B("\0"
                         "2004\0"
                         "2005"))},
      {"comments of one key",
       Frame23("COMM", B("\0engD\0x")) + Frame23("COMM", B("\0engE\0z")) +
           Frame23("COMM", B("\0engD\0y\0x")),
       Frame23("COMM", B("\0engD\0x\0y")) + Frame23("COMM", B("\0engE\0z"))},
      {"lyrics", Frame23("USLT", B("\0eng\0la")) + Frame23("USLT", B("\0eng\0li")),
       Frame23("USLT", B("\0eng\0la\0li"))},
      {"an empty comment text", Frame23("COMM", B("\0engD")) + Frame23("COMM", B("\0engD\0x")),
       Frame23("COMM", B("\0engD\0x"))},
      {"play counters", Frame23("PCNT", B("\0\0\0\x05")) + Frame23("PCNT", B("\0\0\0\x07")),
       Frame23("PCNT", B("\0\0\0\x05"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaggedFile file(Tag(3, 0, c.frames, 100) + Audio());
    file.Open();
    file.controller.SaveTag();
    const Bytes written = file.FileBytes();
    EXPECT_EQ(Slice(written, 10, c.saved.size()), c.saved);
    // The slice above would also match if a further frame followed it. A zero byte here means
    // padding begins, since an identifier cannot start with zero.
    EXPECT_EQ(written[10 + c.saved.size()], 0) << "a frame more";
  }
}

TEST(ID3FramesTest, SaveWithoutFixRaisesOnDuplicates) {
  TaggedFile file(Tag(3, 0, Frame23("TALB", B("\0One")) + Frame23("TALB", B("\0Two"))) + Audio());
  file.Open();
  // The new set holds the purge option alone, so the save may not resolve duplicates itself and
  // has to throw.
  file.controller.SetOptions({PurgeEmptyOnSave});
  EXPECT_THROW(file.controller.SaveTag(), ID3Error);
}

TEST(ID3FramesTest, ComponentNamesAreUnique) {
  TaggedFile file(Tag(3, 0, Frame23("TALB", B("\0One")) + Frame23("TALB", B("\0Two"))) + Audio());
  file.Open();
  EXPECT_EQ(file.FrameAt(0)->Name(), "ID3v2TALB");
  // The first frame of an identifier gets the bare name and the next one a number, which keeps the
  // names distinct.
  EXPECT_EQ(file.FrameAt(1)->Name(), "ID3v2TALB2");
  file.controller.Frames().DeleteFrame(file.FrameAt(0));
  ID3Frame* title = file.controller.Frames().AddFrame(fiTitle);
  // The number depends on the name, not on how many frames there are: the first title has none.
  EXPECT_EQ(title->Name(), "ID3v2TIT2");
}

TEST(ID3FramesTest, MoveClampsAndNotifies) {
  TaggedFile file(
      Tag(3, 0, Frame23("TALB", B("\0A")) + Frame23("TIT2", B("\0T")) + Frame23("TPE2", B("\0B"))) +
      Audio());
  file.Open();
  ID3Frame* album = file.FrameAt(0);
  // Positions out of range are clamped, not refused: with three frames 99 becomes 2, and -5 below
  // becomes 0.
  album->SetIndex(99);
  EXPECT_EQ(album->Index(), 2);
  EXPECT_TRUE(file.controller.Modified());
  file.controller.Frames().MoveFrame(album, -5);
  EXPECT_EQ(album->Index(), 0);
}

TEST(ID3FramesTest, LookupAndCounting) {
  TaggedFile file(Tag(3, 0,
                      Frame23("XYZW", {}) + Frame23("TALB", B("\0A")) + Frame23("XYZW", {}) +
                          Frame23("XYZW", B("x"))) +
                  Audio());
  file.Open();
  ID3Controller& c = file.controller;
  EXPECT_EQ(c.Frames().CountFramesOf(fiUnknownFrame), 3);
  EXPECT_TRUE(c.Frames().HasFrameOf(fiAlbum));
  EXPECT_FALSE(c.Frames().HasFrameOf(fiTitle));
  ID3Frame* frame = nullptr;
  // A null frame starts the search at the front; after that the frame found last is the point to
  // go on from. The unknown frames are at 0, 2 and 3, as the album holds 1.
  ASSERT_TRUE(c.Frames().NextFrameOf(fiUnknownFrame, frame));
  EXPECT_EQ(frame->Index(), 0);
  ASSERT_TRUE(c.Frames().NextFrameOf(fiUnknownFrame, frame));
  EXPECT_EQ(frame->Index(), 2);
  ASSERT_TRUE(c.Frames().NextFrameOf(fiUnknownFrame, frame));
  EXPECT_EQ(frame->Index(), 3);
  EXPECT_FALSE(c.Frames().NextFrameOf(fiUnknownFrame, frame));
  // The failed search sets the frame back to null, so a further call would start again from the
  // front.
  EXPECT_EQ(frame, nullptr);
  EXPECT_EQ(c.Frames().FrameOfID(fiAlbum)->Index(), 1);
}

TEST(ID3FramesTest, PurgeRemovesBlankFrames) {
  // TALB has nothing but its encoding byte and XYZW has no body; both count as blank.
  TaggedFile file(
      Tag(3, 0, Frame23("TALB", B("\0")) + Frame23("XYZW", {}) + Frame23("TIT2", B("\0T"))) +
      Audio());
  file.Open();
  file.controller.Frames().PurgeEmptyFrames();
  ASSERT_EQ(file.controller.Frames().Count(), 1);
  EXPECT_EQ(file.FrameAt(0)->FrameID(), fiTitle);
}

// Real files carry a TYER in an ID3v2.4 tag, or a TDRC in an ID3v2.3 one:
// the save keeps the date in the version's own frames; a frame without a
// counterpart in the version is dropped.
TEST(ID3FramesTest, FramesNotInTheVersionBecomeTheirCounterpartsOnSave) {
  // The literals are split after \0 because an octal escape takes up to three digits: "\01999"
  // would begin with the character \01, not with a zero byte.
  TaggedFile v24(Tag(4, 0,
                     Frame24("TYER", B("\0"
                                       "1999")) +
                         Frame24("TIT2", B("\0T")),
                     50) +
                 Audio());
  v24.Open();
  v24.controller.SaveTag();
  v24.Reopen();
  // The converted date is put behind the frames that stayed: 12 bytes of TIT2, then 15 of TDRC, 27
  // in total.
  EXPECT_EQ(Slice(v24.FileBytes(), 10, 27), Frame24("TIT2", B("\0T")) + Frame24("TDRC", B("\0"
                                                                                          "1999")));
  EXPECT_FALSE(v24.controller.Frames().HasFrameOf(fiYear));

  TaggedFile v23(Tag(3, 0,
                     Frame23("TDRC", B("\0"
                                       "2004-05-06")) +
                         Frame23("TSST", B("\0Disc")) + Frame23("TIT2", B("\0T")),
                     50) +
                 Audio());
  v23.Open();
  v23.controller.SaveTag();
  // One timestamp becomes two frames, the year in TYER and day before month in TDAT, so 2004-05-06
  // gives 2004 and 0605. TSST has no counterpart and goes. The length is 12 + 15 + 15 = 42.
  EXPECT_EQ(Slice(v23.FileBytes(), 10, 42), Frame23("TIT2", B("\0T")) +
                                                Frame23("TYER", B("\0"
                                                                  "2004")) +
                                                Frame23("TDAT", B("\0"
                                                                  "0605")));
  v23.Reopen();
  EXPECT_FALSE(v23.controller.Frames().HasFrameOf(fiRecordingTime));
  EXPECT_FALSE(v23.controller.Frames().HasFrameOf(fiSetSubTitle));
}

TEST(ID3FramesTest, ClassChecks) {
  TaggedFile file(Tag(3, 0, {}) + Audio());
  file.Open();
  ID3Controller& c = file.controller;
  EXPECT_NO_THROW(c.Frames().CheckFrameClass(&ID3TextFrame::Class(), fiAlbum));
  // TPE1 is represented by a list frame, so the plain text class is refused for it although both
  // hold text.
  EXPECT_EQ(ErrorOf([&] { c.Frames().CheckFrameClass(&ID3TextFrame::Class(), fiLeadArtist); }),
            "ID3v2: Frame class 'ID3TextFrame' cannot be used to represent frame ID 'TPE1'");
  EXPECT_EQ(ErrorOf([&] { c.Frames().CheckFrameClass(nullptr, fiAlbum); }),
            "ID3v2: Frame class '' cannot be used to represent frame ID 'TALB'");
  // A skip frame identifier is never added by the program.
  EXPECT_EQ(ErrorOf([&] { c.Frames().AddFrame(fiPrivate); }),
            "Tag already contains a 'PRIV' frame");
  ID3Frame* album = c.Frames().AddFrame(fiAlbum);
  // A frame cannot change its class, so it takes on just those identifiers that its class can
  // represent.
  EXPECT_EQ(ErrorOf([&] { album->SetFrameID(fiLeadArtist); }),
            "ID3v2: Error in frame TALB (ID3v2TALB), Frame ID 'TPE1' not supported by this frame");
  EXPECT_EQ(ErrorOf([&] { album->SetFrameName("XYZW"); }),
            "ID3v2: Error in frame TALB (ID3v2TALB), Frame ID string 'XYZW' not supported by this "
            "frame");
  // Lower case is accepted here, unlike in FrameIDFromText, and the change is allowed because
  // album and title share the text class.
  album->SetFrameName("tit2");
  EXPECT_EQ(album->FrameID(), fiTitle);
  EXPECT_TRUE(FrameClassFor(fiErrorFrame).InheritsFrom(ID3SkipFrame::Class()));
  EXPECT_TRUE(ID3TextFrame::Class().InheritsFrom(ID3Frame::Class()));
}

TEST(ID3FramesTest, ConvertToVersionRejectsOtherVersions) {
  TaggedFile file(Tag(3, 0, {}) + Audio());
  file.Open();
  EXPECT_EQ(ErrorOf([&] { file.controller.Frames().ConvertToVersion(iveHigherThan2_4); }),
            "ID3v2: Version not supported");
}

TEST(ID3FramesTest, AssignCopiesEveryFrame) {
  TaggedFile source(Tag(3, 0, Frame23("TALB", B("\0A")) + Frame23("XYZW", B("raw"))) + Audio());
  source.Open();
  TaggedFile target(Tag(3, 0, Frame23("TIT2", B("\0T"))) + Audio(), "other.mp3");
  target.Open();
  target.controller.Frames().Assign(&source.controller.Frames());
  // The target's own TIT2 is gone: Assign replaces the list and does not append to it.
  ASSERT_EQ(target.controller.Frames().Count(), 2);
  EXPECT_EQ(target.FrameAt<ID3TextFrame>(0)->Text(), "A");
  EXPECT_EQ(target.FrameAt(1)->FrameName(), "XYZW");
  EXPECT_EQ(target.FrameAt<ID3SkipFrame>(1)->Data(), B("raw"));
}

TEST(ID3FramesTest, DetachAndAttachAgain) {
  TaggedFile file(Tag(3, 0, Frame23("TALB", B("\0A"))) + Audio());
  file.Open();
  // Detaching passes ownership to the caller. The frame has index -1 until it is attached again,
  // and would be destroyed with the pointer if it were not.
  std::unique_ptr<ID3Frame> album = file.controller.Frames().DetachFrame(file.FrameAt(0));
  EXPECT_EQ(file.controller.Frames().Count(), 0);
  EXPECT_EQ(album->Index(), -1);
  file.controller.Frames().AttachFrame(std::move(album));
  EXPECT_EQ(file.FrameAt(0)->Index(), 0);
}

}  // namespace
}  // namespace tagvale::id3

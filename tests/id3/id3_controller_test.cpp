/*
 * Drives the controller through whole files: opening, changing frames, previewing, saving and
 * reading again. Most tests build a tag byte by byte, put it in front of some audio, and compare
 * the bytes of the file after the save, since the audio behind the tag must come through whole.
 * The order of calls matters: frames can be added and saved only while the controller is active,
 * and a save writes only when the new area differs from the old. An observer can be told of the
 * change beforehand and can stop it.
 */
#include "id3/id3_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "id3/frames/id3_skip_frame.h"
#include "id3/frames/id3_text_frame.h"
#include "id3/id3_crc32.h"
#include "id3/id3_error.h"
#include "id3/id3_tag_file.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using namespace testing;

// Decodes the four size bytes of a tag header, seven bits in each and the highest first: 00 00 1F
// 76 gives 31 * 128 + 118 = 4086. The size does not include the 10-byte header, so callers add 10
// to get the whole area.
std::uint32_t SyncSafeAt(const Bytes& bytes, std::size_t offset) {
  return ((bytes[offset] & 0x7Fu) << 21) | ((bytes[offset + 1] & 0x7Fu) << 14) |
         ((bytes[offset + 2] & 0x7Fu) << 7) | (bytes[offset + 3] & 0x7Fu);
}

// The start must not lie beyond the end of the bytes; a start equal to the size gives an empty
// result.
Bytes Tail(const Bytes& bytes, std::size_t from) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
}

// Changes the title already there and adds one only when it is missing, so the same call serves
// tagged and untagged files.
void SetTitle(TaggedFile& file, const std::string& text) {
  auto* title = dynamic_cast<ID3TextFrame*>(file.controller.Frames().FrameOfID(fiTitle));
  if (title == nullptr)
    title = dynamic_cast<ID3TextFrame*>(file.controller.Frames().AddFrame(fiTitle));
  title->SetText(text);
}

// --- states ---

TEST(ID3ControllerStateTest, OpenCloseAndListeners) {
  TaggedFile file(Tag(3, 0, Frame23("TIT2", B("\0T"))) + Audio());
  std::vector<std::string> calls;
  int first = 0;
  int second = 0;
  // The address passed first is the key for removal and is handed back to the callback, which
  // checks it here.
  file.controller.AddActiveListener(&first, [&](const void* listener, ID3Controller&, bool active) {
    calls.push_back(std::string(listener == &first ? "first " : "? ") + (active ? "on" : "off"));
  });
  file.controller.AddActiveListener(&second, [&](const void*, ID3Controller& c, bool active) {
    // Records whether the controller already reports its new state during the call: "on!" and
    // "off." show that the state changes before the listeners are told.
    calls.push_back(std::string("second ") + (active ? "on" : "off") + (c.Active() ? "!" : "."));
  });
  file.controller.OpenTag();
  file.controller.OpenTag();  // already active: nothing
  EXPECT_EQ(file.controller.Frames().Count(), 1);
  // Removed before the close, so just the second listener hears of it.
  file.controller.RemoveActiveListener(&first);
  file.controller.CloseTag();
  EXPECT_EQ(file.controller.Frames().Count(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first on", "second on!", "second off."}));
}

TEST(ID3ControllerStateTest, FileNameChangesReopenOnlyWhenDifferent) {
  TaggedFile a(Tag(3, 0, Frame23("TIT2", B("\0A"))) + Audio());
  TaggedFile b(Tag(3, 0, Frame23("TIT2", B("\0B")) + Frame23("TALB", B("\0B"))) + Audio());
  a.Open();
  // An unsaved edit serves as a marker: a reopen would bring back "A" from the file.
  SetTitle(a, "changed");
  a.controller.SetFileName(a.Path().string());  // same text: nothing happens
  EXPECT_EQ(a.FrameAt<ID3TextFrame>(0)->Text(), "changed");
  a.controller.SetFileName(b.Path().string());
  EXPECT_TRUE(a.controller.Active());
  // Another name while active loads the other file at once; two frames instead of one show whose
  // tag is now held.
  EXPECT_EQ(a.controller.Frames().Count(), 2);
}

TEST(ID3ControllerStateTest, ModifiedFollowsChangesOutsideReading) {
  TaggedFile file(Tag(3, 0, Frame23("TIT2", B("\0T")), 100) + Audio());
  file.Open();
  EXPECT_FALSE(file.controller.Modified());
  SetTitle(file, "T");  // the same text
  EXPECT_FALSE(file.controller.Modified());
  SetTitle(file, "U");
  EXPECT_TRUE(file.controller.Modified());
  file.controller.SaveTag();
  EXPECT_FALSE(file.controller.Modified());
  // Adding a frame counts as a change even before it has any text.
  file.controller.Frames().AddFrame(fiAlbum);
  EXPECT_TRUE(file.controller.Modified());
  // Closing discards the unsaved frame and clears the flag with it.
  file.controller.CloseTag();
  EXPECT_FALSE(file.controller.Modified());
}

// The file is never opened here. The frame list refuses by itself, with its own wording.
TEST(ID3ControllerStateTest, InactiveControllerRefusesSaveAndAdd) {
  TaggedFile file(Tag(3, 0, {}) + Audio());
  EXPECT_EQ(ErrorOf([&] { file.controller.SaveTag(); }), "Controller is not active");
  EXPECT_EQ(ErrorOf([&] { file.controller.Frames().AddFrame(fiTitle); }),
            "ID3v2: Controller is not active");
}

// The tag stream exists only while a tag is read or written: the controller
// is in neither state between an open and a save, also after one failed (a
// change then counts as one, and the next save can write).
TEST(ID3ControllerStateTest, ReadsAndWritesOnlyInsideOpenAndSave) {
  const Bytes original = Tag(3, 0, {}) + Audio();
  TaggedFile file(original);
  // Looks at the controller through the interface that frames see, where Reading is asked.
  const ID3FrameOwner& owner = file.controller;
  EXPECT_FALSE(owner.Reading());
  file.Open();
  EXPECT_FALSE(owner.Reading());
  SetTitle(file, "T");
  EXPECT_TRUE(file.controller.Modified());
  file.controller.SaveTag();
  EXPECT_FALSE(file.controller.Modified());
  SetTitle(file, "U");
  // Makes the next save fail, to see what state a failed one leaves behind.
  std::filesystem::remove(file.Path());
  EXPECT_ANY_THROW(file.controller.SaveTag());
  EXPECT_FALSE(owner.Reading());
  // Puts the file back with its original tag, so that the same controller can save its pending
  // title without being opened again.
  tagvale::test::WriteFileBytes(file.Path(), original);
  file.controller.SaveTag();
  EXPECT_FALSE(file.controller.Modified());
  SetTitle(file, "V");
  EXPECT_TRUE(file.controller.Modified());
}

// --- reading ---

TEST(ID3ControllerReadTest, ShortFileOpensEmptyAndGetsAVersion24Tag) {
  // Three bytes are fewer than a tag header, so nothing can be read, but the file still opens.
  TaggedFile file(B("abc"));
  file.Open();
  EXPECT_EQ(file.controller.Frames().Count(), 0);
  EXPECT_FALSE(file.controller.Header().HasTag());
  // -1 stands for no audio found.
  EXPECT_EQ(file.controller.FileInfo().AudioStart, -1);
  SetTitle(file, "T");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  // The new area takes 4096 bytes and the three original bytes follow it untouched.
  ASSERT_EQ(written.size(), 4096u + 3);
  EXPECT_EQ(Slice(written, 0, 4), B("ID3\x04"));
  EXPECT_EQ(SyncSafeAt(written, 6), 4096u - 10);
  EXPECT_EQ(Tail(written, 4096), B("abc"));
}

// Major version 5 is beyond what is read. The header is recognised but no frame is taken from it,
// and the save replaces the whole tag with one of version 2.4.
TEST(ID3ControllerReadTest, UnreadableVersionOpensWithoutFramesAndIsOverwritten) {
  TaggedFile file(Tag(5, 0, Frame23("TIT2", B("\0T")), 20) + Audio());
  file.Open();
  EXPECT_TRUE(file.controller.Header().HasTag());
  EXPECT_EQ(file.controller.Frames().Count(), 0);
  SetTitle(file, "New");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(written[3], 4);
  file.Reopen();
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(0)->Text(), "New");
  EXPECT_EQ(Tail(written, written.size() - 3000), Audio());
}

// In ID3v2.3 and ID3v2.4 this bit announces an extended header, but in ID3v2.2 it does not.
// Skipping bytes for one here would lose the title.
TEST(ID3ControllerReadTest, Version22HeaderBitSixIsNoExtendedHeader) {
  TaggedFile file(Tag(2, 0x40, Frame22("TT2", B("\0T"))) + Audio());
  file.Open();
  EXPECT_EQ(file.controller.Frames().Count(), 1);
}

TEST(ID3ControllerReadTest, HeaderDeclaringMoreThanTheFileReadsWhatIsThere) {
  Bytes tag = Tag(3, 0, Frame23("TIT2", B("\0T")), 500);
  // The header still declares 500 bytes of padding while 100 remain; the frame before the cut is
  // whole and must be read.
  tag.resize(tag.size() - 400);  // cut inside the padding
  TaggedFile file(tag);
  file.Open();
  EXPECT_EQ(file.controller.Frames().Count(), 1);
}

// Where such a tag really ends is unknown: writing it over would replace the
// audio after its frames with padding. Its frames are read, the save refused.
TEST(ID3ControllerWriteTest, AreaDeclaredBeyondTheFileIsNeverWritten) {
  // The frame takes 12 bytes, so the declared body is 0x0FFFFFF0, close to the largest size four
  // seven-bit bytes can express.
  Bytes tag = Tag(3, 0, Frame23("TIT2", B("\0T")), 0x0FFFFFF0 - 12);  // about 256 MB declared
  tag.resize(200);
  TaggedFile file(tag);
  file.Open();
  // The damage is known from the opening on, before anything is saved.
  EXPECT_EQ(file.controller.TagDamage(), "Tag extends past the end of the file");
  SetTitle(file, "U");
  EXPECT_THROW(file.controller.SaveTag(), ID3SaveRefused);
  EXPECT_EQ(file.FileBytes(), tag);
}

// The file may be cut between the reading of its tag and the save: the
// save measures it again.
TEST(ID3ControllerWriteTest, FileCutAfterReadingIsNeverWritten) {
  // The tag area is 10 + 12 + 500 = 522 bytes, so the cut at 300 falls inside its padding.
  const Bytes sound = Tag(3, 0, Frame23("TIT2", B("\0T")), 500) + Audio(100);
  TaggedFile file(sound);
  file.Open();
  // At the time of reading the tag was whole, so the refusal below can come only from the second
  // measurement.
  EXPECT_EQ(file.controller.TagDamage(), "");
  const Bytes cut = Slice(sound, 0, 300);
  tagvale::test::WriteFileBytes(file.Path(), cut);
  SetTitle(file, "U");
  EXPECT_EQ(ErrorOf([&] { file.controller.SaveTag(); }), "Tag extends past the end of the file");
  EXPECT_EQ(file.FileBytes(), cut);
}

TEST(ID3ControllerReadTest, AudioSummaryStartsAfterTheTag) {
  // Two MPEG-1 Layer III frames, 128 kbit/s, 44.1 kHz: 417 bytes each.
  const Bytes frame = B("\xFF\xFB\x90\x64") + Bytes(413, 0);
  const Bytes audio = frame + frame;
  TaggedFile file(Tag(3, 0, Frame23("TIT2", B("\0T")), 30) + audio);
  file.Open();
  // Tag header, title frame and padding: the audio begins at offset 52.
  EXPECT_EQ(file.controller.FileInfo().AudioStart, 10 + 12 + 30);

  // Without the summary the tag reads the same and the summary stays empty.
  file.controller.SetReadsAudioSummary(false);
  file.Reopen();
  EXPECT_EQ(file.controller.Frames().Count(), 1);
  EXPECT_EQ(file.controller.FileInfo().AudioStart, -1);
}

TEST(ID3ControllerReadTest, ProbeTagVersionOnShortFiles) {
  // Nine bytes, one short of a tag header, though they begin like one.
  TaggedFile short9(B("ID3\x03\0\0\0\0\0"));
  // Starts as true so that the probe has to clear it; the version is likewise preset to something
  // other than the later answer.
  bool hasTag = true;
  ID3Version version = ive2_2;
  ProbeTagVersion(short9.Path().string(), hasTag, version);
  EXPECT_FALSE(hasTag);
  TaggedFile tagged(Tag(3, 0, {}));
  ProbeTagVersion(tagged.Path().string(), hasTag, version);
  EXPECT_TRUE(hasTag);
  EXPECT_EQ(version, ive2_3);
}

// The conversion happens while opening: the year is already a recording time when the frames are
// first looked at.
TEST(ID3ControllerReadTest, ReadVersionPolicyConvertsOnOpen) {
  TaggedFile file(Tag(3, 0,
                      Frame23("TYER", B("\0"
                                        "2004")) +
                          Frame23("TIT2", B("\0T")),
                      50) +
                  Audio());
  file.controller.SetReadVersionPolicy(vp2_4);
  file.Open();
  EXPECT_FALSE(file.controller.Frames().HasFrameOf(fiYear));
  EXPECT_TRUE(file.controller.Frames().HasFrameOf(fiRecordingTime));
}

// --- writing: padding and placement ---

TEST(ID3ControllerWriteTest, FileWithoutTagGetsAlignedAreaWithPadding) {
  TaggedFile file(Audio());
  file.Open();
  SetTitle(file, "Title");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  std::uint32_t area = SyncSafeAt(written, 6) + 10;
  // Tag header, frame header, and a body of the encoding byte plus five letters: 26 bytes.
  std::uint32_t used = 10 + 10 + 6;
  EXPECT_EQ(area, used + PaddingFor(0, used));
  // The area ends on a multiple of 2048 with at least 2048 bytes of padding. For 26 used bytes
  // 2048 would leave just 2022, so it becomes 4096.
  EXPECT_EQ(area % 2048, 0u);
  EXPECT_GE(area - used, 2048u);
  EXPECT_EQ(Tail(written, area), Audio());
}

TEST(ID3ControllerWriteTest, SmallerTagIsRewrittenInPlace) {
  Bytes frames =
      Frame23("TIT2", B("\0") + Bytes(2000, 'a')) + Frame23("TALB", B("\0") + Bytes(1500, 'b'));
  // The frames take 2011 + 1511 = 3522 bytes; with the header and 564 bytes of padding the area
  // comes to exactly 4096.
  Bytes tag = Tag(3, 0, frames, 4096 - 10 - static_cast<std::uint32_t>(frames.size()));
  ASSERT_EQ(tag.size(), 4096u);
  TaggedFile file(tag + Audio());
  file.Open();
  SetTitle(file, std::string(1468, 'c'));  // the frames now take 1479 + 1511 = 3000 - 10 bytes
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  // Neither the file nor the area has changed its size, so the audio did not have to move.
  ASSERT_EQ(written.size(), 4096u + 3000);
  EXPECT_EQ(SyncSafeAt(written, 6), 4086u);
  EXPECT_EQ(file.controller.Header().Size(), 4086u);
  // The place of the old frames is cleared; leftover bytes there could be taken for frames.
  EXPECT_EQ(Slice(written, 3000, 1096), Bytes(1096, 0));
  EXPECT_EQ(Tail(written, 4096), Audio());
}

TEST(ID3ControllerWriteTest, ExactFitCountsAsGrowing) {
  Bytes frames = Frame23("TIT2", B("\0abc"));
  TaggedFile file(Tag(3, 0, frames, 2) + Audio());  // area 10 + 14 + 2 = 26
  file.Open();
  SetTitle(file, "abcde");  // 10 + 16 = 26: Pad would be 0
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  // A tag that would fill its area to the last byte does not stay in place. It gets new padding,
  // and the audio moves behind the larger area.
  EXPECT_EQ(SyncSafeAt(written, 6) + 10, 26 + PaddingFor(26, 26));
  EXPECT_EQ(Tail(written, SyncSafeAt(written, 6) + 10), Audio());
}

TEST(ID3ControllerWriteTest, GrowingFrom1000To1500GivesA4096ByteArea) {
  Bytes frames = Frame23("TIT2", B("\0") + Bytes(900, 'a'));
  // The padding tops up header and frame, 921 bytes, to an area of 1000.
  TaggedFile file(Tag(3, 0, frames, 1000 - 10 - static_cast<std::uint32_t>(frames.size())) +
                  Audio());
  file.Open();
  SetTitle(file, std::string(1479, 'b'));  // 10 + 10 + 1480 = 1500
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  // 2048 would hold the 1500 bytes but leave only 548 of padding, so the area goes to the next
  // multiple.
  EXPECT_EQ(SyncSafeAt(written, 6) + 10, 4096u);
  EXPECT_EQ(Tail(written, 4096), Audio());
}

TEST(ID3ControllerWriteTest, TagKeepsItsVersionAndWritePolicyChangesIt) {
  TaggedFile file(Tag(2, 0, Frame22("TT2", B("\0T")), 50) + Audio());
  file.Open();
  SetTitle(file, "U");
  file.controller.SaveTag();
  EXPECT_EQ(file.FileBytes()[3], 2);
  file.controller.SetWriteVersionPolicy(vp2_3);
  // Nothing was edited since the last save. The changed policy alone makes the new bytes differ,
  // and TT2 turns into TIT2 on the way.
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(written[3], 3);
  EXPECT_EQ(Slice(written, 10, 12), Frame23("TIT2", B("\0U")));
}

TEST(ID3ControllerWriteTest, UnchangedTagIsNotWrittenAgain) {
  TaggedFile file(Tag(3, 0, Frame23("TIT2", B("\0T")), 100) + Audio());
  file.Open();
  file.controller.SaveTag();
  Bytes first = file.FileBytes();
  auto time = std::filesystem::last_write_time(file.Path());
  file.controller.SaveTag();
  EXPECT_EQ(file.FileBytes(), first);
  // Equal bytes would also result from writing the same content again; the unchanged time shows
  // that no write took place.
  EXPECT_EQ(std::filesystem::last_write_time(file.Path()), time);
}

// --- what a save is about to change ---

// Keeps what it is told, as owned bytes.
struct SeenChange {
  std::string path;
  Bytes oldArea;
  std::int64_t fileSize;
  std::filesystem::file_time_type modificationTime;
  Bytes newArea;
  bool operator==(const SeenChange&) const = default;
};

// Notes each announced change and can refuse it. It is used both as the argument of a preview and
// as the observer of a save.
class RecordingObserver : public TagWriteObserver {
 public:
  void BeforeTagWrite(const TagAreaChange& change) override {
    seen.push_back({std::string(change.path), Bytes(change.oldArea.begin(), change.oldArea.end()),
                    change.fileSize, change.modificationTime,
                    Bytes(change.newArea.begin(), change.newArea.end())});
    // The change is recorded before the refusal, so a refused one can still be looked at.
    if (refuse) throw std::runtime_error("refused");
  }
  std::vector<SeenChange> seen;
  bool refuse = false;
};

// A run leaves most files as they are: deciding that costs the one open of
// the reading. The file is gone before the save, so a second open would fail.
TEST(ID3ControllerWriteTest, ASaveThatChangesNothingDoesNotOpenTheFileAgain) {
  const Bytes title23 = Frame23("TIT2", B("\0T"));
  struct Case {
    const char* what;
    Bytes area;
  };
  // One tag for each version and for two header flags, since the comparison must also hold when
  // unsynchronisation or an extended header shapes the bytes. The extended header here is a size
  // of 6, two flag bytes and a padding size of 100.
  const Case cases[] = {
      {"ID3v2.2", Tag(2, 0, Frame22("TT2", B("\0T")), 100)},
      {"ID3v2.3", Tag(3, 0, title23, 100)},
      {"ID3v2.4", Tag(4, 0, Frame24("TIT2", B("\0T")), 100)},
      {"ID3v2.3 unsynchronised", Tag(3, 0x80, Frame23("TIT2", B("\0\xFF\xFF\0T")), 100)},
      {"ID3v2.3 extended header", Tag(3, 0x40, BE32(6) + Bytes{0, 0} + BE32(100) + title23, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaggedFile file(c.area + Audio());
    file.Open();
    file.controller.SaveTag();  // settles what the engine writes for this tag
    file.Reopen();
    // From here on, touching the file would throw, so the two calls below must decide from memory.
    std::filesystem::remove(file.Path());
    RecordingObserver observer;
    EXPECT_NO_THROW(file.controller.PreviewSave(observer));
    file.controller.SetWriteObserver(&observer);
    EXPECT_NO_THROW(file.controller.SaveTag());
    EXPECT_TRUE(observer.seen.empty());
  }
}

// A preview tells the change from what was read, without opening the file.
TEST(ID3ControllerObserverTest, APreviewTellsTheAreaReadWithTheFileSizeAndTime) {
  const Bytes area = Tag(3, 0, Frame23("TIT2", B("\0T")), 100);
  TaggedFile file(area + Audio());
  // Taken now because the file is removed before the preview.
  const auto time = std::filesystem::last_write_time(file.Path());
  file.Open();
  std::filesystem::remove(file.Path());
  SetTitle(file, "New");
  RecordingObserver observer;
  file.controller.PreviewSave(observer);
  ASSERT_EQ(observer.seen.size(), 1u);
  EXPECT_EQ(observer.seen[0].oldArea, area);
  // The size and time were remembered from the reading; the file can no longer be asked.
  EXPECT_EQ(observer.seen[0].fileSize, static_cast<std::int64_t>(area.size() + Audio().size()));
  EXPECT_EQ(observer.seen[0].modificationTime, time);
  // The longer title still fits into the padding, so the area keeps its size.
  EXPECT_EQ(observer.seen[0].newArea.size(), area.size());
}

// Another program may rewrite the tag between the reading and the save: a
// save that writes measures the file as it is then, so the audio stays whole
// whatever the tag's size has become.
TEST(ID3ControllerWriteTest, ATagRewrittenAfterReadingIsMeasuredAgain) {
  const Bytes read = Tag(3, 0, Frame23("TIT2", B("\0T")), 100);
  struct Case {
    const char* what;
    Bytes meanwhile;
  };
  // The area read was 122 bytes, and meanwhile it becomes 926, 42 or 0. Relying on the old 122
  // would leave tag remains in front of the audio in the first case and overwrite 80 or 122 bytes
  // of audio in the others.
  const Case cases[] = {
      {"larger area", Tag(3, 0, Frame23("TIT2", B("\0Other")), 900)},
      {"smaller area", Tag(3, 0, Frame23("TIT2", B("\0O")), 20)},
      {"tag removed", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaggedFile file(read + Audio());
    file.Open();
    tagvale::test::WriteFileBytes(file.Path(), c.meanwhile + Audio());
    SetTitle(file, "New");
    file.controller.SaveTag();
    const Bytes after = file.FileBytes();
    const std::uint32_t areaSize = SyncSafeAt(after, 6) + 10;
    // Whatever size the new area has, the complete audio must begin right after it.
    EXPECT_EQ(Tail(after, areaSize), Audio());
    file.Reopen();
    // The frames held by the controller win over those the other program wrote.
    EXPECT_EQ(file.First<ID3TextFrame>(fiTitle)->Text(), "New");
  }
}

TEST(ID3ControllerObserverTest, PreviewAndSaveTellTheOldAndNewAreaOnlyWhenTheFileChanges) {
  const Bytes padded = Tag(3, 0, Frame23("TIT2", B("\0T")), 100);
  const Bytes full = Tag(4, 0, Frame24("TIT2", B("\0T")));
  struct Case {
    const char* what;
    Bytes area;
    std::string title;
    bool changes;
  };
  // The second tag has no padding, so 300 letters force a larger area and the audio has to move.
  // The last case sets the title it already has.
  const Case cases[] = {
      {"in place", padded, "New", true},
      {"growing", full, std::string(300, 'x'), true},
      {"new tag", {}, "New", true},
      {"unchanged", padded, "T", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaggedFile file(c.area + Audio());
    const Bytes before = file.FileBytes();
    const auto time = std::filesystem::last_write_time(file.Path());
    file.Open();
    SetTitle(file, c.title);

    RecordingObserver observer;
    file.controller.PreviewSave(observer);
    // A preview must alter neither the bytes nor the time of the file.
    EXPECT_EQ(file.FileBytes(), before);
    EXPECT_EQ(std::filesystem::last_write_time(file.Path()), time);
    // Attached only after the preview, so the first record came through the argument of
    // PreviewSave.
    file.controller.SetWriteObserver(&observer);
    file.controller.SaveTag();

    if (!c.changes) {
      EXPECT_TRUE(observer.seen.empty());
      continue;
    }
    // One record from the preview and one from the save.
    ASSERT_EQ(observer.seen.size(), 2u);
    EXPECT_EQ(observer.seen[0], observer.seen[1]);  // the preview told what the save did
    const SeenChange& change = observer.seen[1];
    const Bytes after = file.FileBytes();
    EXPECT_EQ(change.path, file.Path().string());
    // For a file without a tag the old area is empty.
    EXPECT_EQ(change.oldArea, c.area);
    EXPECT_EQ(change.fileSize, static_cast<std::int64_t>(before.size()));
    EXPECT_EQ(change.modificationTime, time);
    // What was announced must be what now stands at the start of the file, with the audio straight
    // after it.
    EXPECT_EQ(change.newArea, Slice(after, 0, change.newArea.size()));
    EXPECT_EQ(Tail(after, change.newArea.size()), Audio());
  }
}

TEST(ID3ControllerObserverTest, AnObserverThatThrowsStopsTheSaveBeforeAnyWrite) {
  TaggedFile file(Tag(3, 0, Frame23("TIT2", B("\0T")), 100) + Audio());
  const Bytes before = file.FileBytes();
  file.Open();
  SetTitle(file, "New");
  RecordingObserver observer;
  observer.refuse = true;
  file.controller.SetWriteObserver(&observer);
  // The observer's own exception reaches the caller, and the file still has the bytes it had
  // before.
  EXPECT_THROW(file.controller.SaveTag(), std::runtime_error);
  EXPECT_EQ(file.FileBytes(), before);
}

// --- unsynchronisation ---

TEST(ID3ControllerUnsynchronisationTest, Version23WholeTagBothWays) {
  // TXXX-like binary in a skip frame: FF 00 E0 stored, FF E0 meant.
  Bytes stored = Frame23("PRIV", B("\xFF\x00\xE0\xFF\x1F\x41")) + Frame23("TIT2", B("\0T"));
  // The size field of PRIV counts the resynchronised bytes: 5.
  stored[7] = 5;
  TaggedFile file(Tag(3, 0x80, stored, 20) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 2);
  // The zero between FF and E0 is gone, and the size of 5 applies to this resynchronised form.
  EXPECT_EQ(file.FrameAt<ID3SkipFrame>(0)->Data(), B("\xFF\xE0\xFF\x1F\x41"));
  auto* skip = file.FrameAt<ID3SkipFrame>(0);
  // Four pairs to try the rule. On writing, FF gets a zero behind it before 00, E0 and 20 but not
  // before 1F, so 8 bytes become 11.
  const std::uint8_t data[] = {0xFF, 0x00, 0xFF, 0xE0, 0xFF, 0x20, 0xFF, 0x1F};
  skip->SetData(data, sizeof data);
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(written[5], 0x80);
  // The size field still says 8, the length before unsynchronisation. The slice covers the 10-byte
  // frame header, the 11 stored bytes and the first letter of the next frame, to show where the
  // data ends.
  EXPECT_EQ(Slice(written, 10, 22),
            B("PRIV\0\0\0\x08\0\0\xFF\x00\x00\xFF\x00\xE0\xFF\x00\x20\xFF\x1F"
              "T"));
  file.Reopen();
  EXPECT_EQ(file.FrameAt<ID3SkipFrame>(0)->Data(), Bytes(data, data + sizeof data));
}

TEST(ID3ControllerUnsynchronisationTest, Version24FrameFlagIsKept) {
  // TIT2 "Hi" in UTF-16 whose mark FF FE is stored as FF 00 FE.
  Bytes body =
      B("\x01\xFF\x00\xFE"
        "H\0i\0");
  // The flag is set on the frame alone while the tag header has none.
  TaggedFile file(Tag(4, 0, Frame24("TIT2", body, 0, 0x02), 30) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 1);
  // The mark is recognised only once the inserted zero is removed, so resynchronising has to come
  // before decoding.
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(0)->TextW(), u"Hi");
  SetTitle(file, "Hi!");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  // The frame size 0x0E is 14, made up of four indicator bytes and ten stored ones.
  EXPECT_EQ(written[5], 0x00);  // the header flag only when every frame is
  // Flags 0x03 (unsynchronisation, data length indicator), indicator 9, 10 bytes stored.
  EXPECT_EQ(Slice(written, 10, 24), B("TIT2\0\0\0\x0E\0\x03\0\0\0\x09\x01\xFF\x00\xFE"
                                      "H\0i\0!\0"));
  file.Reopen();
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(0)->TextW(), u"Hi!");
}

TEST(ID3ControllerUnsynchronisationTest, Version24HeaderFlagUnsynchronisesEveryFrame) {
  // Frame sizes count the stored bytes; each frame is resynchronised after the split.
  Bytes frames = Frame24("PRIV", B("\xFF\x00\xE0")) + Frame24("TIT2", B("\0T"));
  // The frames carry no flag of their own; the header flag alone has them resynchronised.
  TaggedFile file(Tag(4, 0x80, frames, 20) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 2);
  EXPECT_EQ(file.FrameAt<ID3SkipFrame>(0)->Data(), B("\xFF\xE0"));
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(1)->Text(), "T");
  SetTitle(file, "U");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(written[5], 0x80);
  // After the save both frames carry the flag and an indicator. PRIV has size 7 = 4 + 3 stored
  // bytes and indicator 2, the length without the inserted zero. The 33 bytes are 17 for PRIV and
  // 16 for TIT2.
  EXPECT_EQ(Slice(written, 10, 33), B("PRIV\0\0\0\x07\0\x03\0\0\0\x02\xFF\x00\xE0"
                                      "TIT2\0\0\0\x06\0\x03\0\0\0\x02\0U"));
  file.Reopen();
  EXPECT_EQ(file.FrameAt<ID3SkipFrame>(0)->Data(), B("\xFF\xE0"));
}

// --- tags that once lost data or were written wrong ---

TEST(ID3ControllerFaultTest, FlaggedExtendedHeaderThatIsNotThere) {
  // The flag announces an extended header, but a frame follows directly. Taking its first bytes
  // for a header would lose the title.
  TaggedFile file(Tag(4, 0x40, Frame24("TIT2", B("\x03Punk")), 20) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 1);
  // The flag is already dropped on reading. That makes the save below write although no frame was
  // changed.
  EXPECT_FALSE(file.controller.Header().Flags().Contains(hfExtendedHeader));
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(written[5], 0x00);
  EXPECT_EQ(Slice(written, 10, 15), Frame24("TIT2", B("\x03Punk")));
}

TEST(ID3ControllerFaultTest, FooterIsNeitherAnnouncedNorLeftBehind) {
  Bytes tag = Tag(4, 0x10, Frame24("TIT2", B("\0T")), 10);
  // A footer repeats the header with the letters reversed, so the size bytes are copied from the
  // tag. It takes ten bytes and is not counted in that size.
  Bytes footer = B("3DI\x04\0\x10") + Slice(tag, 6, 4);
  TaggedFile file(tag + footer + Audio());
  file.Open();
  EXPECT_TRUE(file.controller.Header().Flags().Contains(hfFooterPresent));
  EXPECT_EQ(file.controller.FileInfo().AudioStart, -1);
  // The saved tag has no footer, so these ten bytes must go into the area; otherwise they would
  // stay behind in front of the audio.
  SetTitle(file, "U");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(written[5], 0x00);
  // The old footer's place became padding: the area keeps its size.
  EXPECT_EQ(SyncSafeAt(written, 6) + 10, tag.size() + footer.size());
  EXPECT_EQ(Tail(written, tag.size() + footer.size()), Audio());
}

TEST(ID3ControllerFaultTest, ExtendedHeaderFieldsAreTrueForVersion23) {
  // Size 10, the flag for a CRC, a padding size of 5 and a CRC of 0. Both values are deliberately
  // untrue, as the tag has 60 bytes of padding.
  Bytes extended = B("\0\0\0\x0A\x80\0\0\0\0\x05\0\0\0\0");
  Bytes frames = Frame23("TIT2", B("\0T"));
  TaggedFile file(Tag(3, 0x40, extended + frames, 60) + Audio());
  file.Open();
  // Reading gives the stored number as it is; the true one is worked out on saving.
  EXPECT_EQ(file.controller.ExtendedHeader().SizeOfPadding(), 5u);
  SetTitle(file, "U");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  EXPECT_EQ(written[5], 0x40);
  Bytes newFrames = Frame23("TIT2", B("\0U"));
  // The tag size without its header, less the 14 bytes of extended header and the frames, is what
  // remains as padding.
  std::uint32_t padding =
      SyncSafeAt(written, 6) - 14 - static_cast<std::uint32_t>(newFrames.size());
  ID3Crc32 crc;
  // In ID3v2.3 the CRC covers the frames alone, neither the extended header nor the padding.
  crc.Update(newFrames.data(), newFrames.size());
  EXPECT_EQ(Slice(written, 10, 14), B("\0\0\0\x0A\x80\0") + BE32(padding) + BE32(crc.Value()));
}

TEST(ID3ControllerFaultTest, ExtendedHeaderCrcOfVersion24CoversThePadding) {
  // Here the size of 12 counts the whole extended header, its own four bytes included. One flag
  // byte follows, then the length 5 and the five bytes of the CRC.
  Bytes extended = B("\0\0\0\x0C\x01\x20\x05\0\0\0\0\0");
  Bytes frames = Frame24("TIT2", B("\0T"));
  TaggedFile file(Tag(4, 0, {}) + Audio());  // replaced below
  Bytes tag = Tag(4, 0x40, extended + frames, 40);
  tagvale::test::WriteFileBytes(file.Path(), tag + Audio());
  file.Open();
  SetTitle(file, "U");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  std::uint32_t area = SyncSafeAt(written, 6) + 10;
  // Begins behind the 10-byte tag header and the 12-byte extended header and runs to the end of
  // the area, so the padding is part of the sum.
  Bytes after = Slice(written, 22, area - 22);
  ID3Crc32 crc;
  crc.Update(after.data(), after.size());
  std::uint32_t value = crc.Value();
  // The 32 bits are spread over five bytes of seven bits each, which leaves the topmost four bits
  // for the first byte.
  Bytes expected =
      B("\0\0\0\x0C\x01\x20\x05") + Bytes{static_cast<std::uint8_t>((value >> 28) & 0x7F),
                                          static_cast<std::uint8_t>((value >> 21) & 0x7F),
                                          static_cast<std::uint8_t>((value >> 14) & 0x7F),
                                          static_cast<std::uint8_t>((value >> 7) & 0x7F),
                                          static_cast<std::uint8_t>(value & 0x7F)};
  EXPECT_EQ(Slice(written, 10, 12), expected);
}

TEST(ID3ControllerFaultTest, DataLengthIndicatorIsTheBodyLength) {
  // A reader that trusted the wrong indicator 99 of this frame would read garbage.
  Bytes frame = B("TIT2\0\0\0\x07\0\x01\0\0\0\x63\0Ti");
  TaggedFile file(Tag(4, 0, frame, 20) + Audio());
  file.Open();
  // The text comes from the frame size, 7 less the four indicator bytes, and not from the
  // indicator.
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(0)->Text(), "Ti");
  SetTitle(file, "Tit");
  file.controller.SaveTag();
  // The size is now 8 and the indicator 4: the encoding byte and three letters.
  EXPECT_EQ(Slice(file.FileBytes(), 10, 18), B("TIT2\0\0\0\x08\0\x01\0\0\0\x04\0Tit"));
}

TEST(ID3ControllerFaultTest, PlainVersion24FrameSizesAreReadAndWrittenSyncSafe) {
  Bytes picture(0x8CEA, 0x55);
  // The picture's size is stored as a plain number. The byte 8C has its top bit set, which a
  // sync-safe size cannot have; dropping the top bits would give 1642 instead of 36074, and the
  // title would be sought in the middle of the data.
  Bytes frames = B("PRIV\0\0\x8C\xEA\0\0") + picture + B("TIT2\0\0\0\x03\0\0\0Hi");
  TaggedFile file(Tag(4, 0, frames, 100) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 2);
  EXPECT_EQ(file.FrameAt<ID3SkipFrame>(0)->DataSize(), 0x8CEAu);
  EXPECT_EQ(file.FrameAt<ID3TextFrame>(1)->Text(), "Hi");
  SetTitle(file, "Ho");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  // Written again, the same size becomes the sync-safe bytes 00 02 19 6A.
  EXPECT_EQ(Slice(written, 10, 10), B("PRIV") + SyncSafe(0x8CEA) + B("\0\0"));
  file.Reopen();
  EXPECT_EQ(file.controller.Frames().Count(), 2);
}

TEST(ID3ControllerFaultTest, CompressedFramesAreKeptWhileTheVersionStays) {
  // The body need not be real compressed data, because such a frame is kept as raw bytes and not
  // unpacked. Its first four bytes declare the unpacked size.
  Bytes compressed = Frame23("TIT2",
                             B("\0\0\0\x20"
                               "zlib-data"),
                             0, 0x80);
  Bytes encrypted = Frame23("TALB",
                            B("\x81"
                              "secret"),
                            0, 0x40);
  TaggedFile file(Tag(3, 0, compressed + encrypted + Frame23("TPE2", B("\0B")), 50) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 3);
  EXPECT_TRUE(file.FrameAt(0)->IsRaw());
  EXPECT_TRUE(file.FrameAt(0)->Flags().Contains(fhfIsCompressed));
  EXPECT_EQ(file.FrameAt(0)->DecompressedSize(), 0x20u);
  // The first byte of an encrypted body names the encryption method.
  EXPECT_EQ(file.FrameAt(1)->EncryptionID(), 0x81);
  // Raw frames have no readable content but must not be taken for empty ones.
  file.controller.Frames().PurgeEmptyFrames();
  EXPECT_EQ(file.controller.Frames().Count(), 3);
  auto* band = file.FrameAt<ID3TextFrame>(2);
  band->SetText("Band");
  file.controller.SaveTag();
  Bytes written = file.FileBytes();
  // Changing the third frame has the tag written again, yet the two raw ones must come out byte
  // for byte.
  EXPECT_EQ(Slice(written, 10, compressed.size() + encrypted.size()), compressed + encrypted);
  // Another version cannot take them.
  file.controller.ConvertToVersion(ive2_4);
  // Only TPE2 is left, as it is the one frame here whose content is understood.
  EXPECT_EQ(file.controller.Frames().Count(), 1);
}

TEST(ID3ControllerFaultTest, ChangingARawFrameWritesItAnew) {
  Bytes compressed = Frame23("TIT2",
                             B("\0\0\0\x20"
                               "zlib-data"),
                             0, 0x80);
  TaggedFile file(Tag(3, 0, compressed, 50) + Audio());
  file.Open();
  // Setting a text gives the frame content of its own, so it stops being raw. It is then written
  // without the compression flag and without the stored size in front.
  SetTitle(file, "Plain");
  EXPECT_FALSE(file.FrameAt(0)->IsRaw());
  file.controller.SaveTag();
  EXPECT_EQ(Slice(file.FileBytes(), 10, 16), Frame23("TIT2", B("\0Plain")));
}

TEST(ID3ControllerFaultTest, FrameWithUnknownEncodingIsKeptAsStored) {
  // The known encoding bytes run from 0 to 3, so the text behind a 7 cannot be interpreted.
  Bytes odd = Frame23("TIT2", B("\x07Seven"));
  TaggedFile file(Tag(3, 0, odd + Frame23("TALB", B("\0A")), 30) + Audio());
  file.Open();
  ASSERT_EQ(file.controller.Frames().Count(), 2);
  EXPECT_TRUE(file.FrameAt(0)->IsRaw());
  // A change elsewhere forces a write, which must carry the unreadable frame along unchanged.
  file.FrameAt<ID3TextFrame>(1)->SetText("B");
  file.controller.SaveTag();
  EXPECT_EQ(Slice(file.FileBytes(), 10, odd.size()), odd);
}

}  // namespace
}  // namespace tagvale::id3

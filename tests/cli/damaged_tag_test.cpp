// Tags whose size fields run past what holds them (a flipped bit, a cut
// download): `tags show` reads them as far as they go and says so; `tags
// set` and a run refuse to write them and leave every byte as it was, while
// a sound file beside them is still tagged.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <string>

#include "../id3/id3_test_tags.h"
#include "../run/run_fixture.h"
#include "mpeg_audio_maker.h"
#include "run/id3_run_tag.h"
#include "run/run_work.h"
#include "tags_command_runner.h"
#include "test_files.h"

namespace tagvale {
namespace {

using namespace id3::testing;

// Where the false size sits: in the tag header, in the last frame's header, or in the extended
// header. DamagedFile keeps the other sizes right, so each row meets one kind of damage.
enum class Damage { AreaPastEnd, FramePastTag, ExtendedHeaderPastTag };

struct Row {
  const char* name;
  Damage damage;
  std::uint32_t beyond;  // AreaPastEnd: bytes declared beyond the file, 0 for 0x0FFFFFFF
  std::string message;
};

// The messages are matched with contains(), so a row may hold just the part that does not vary.
// The frame row leaves out the start of its message for that reason.
const Row kRows[] = {
    {"area 1 byte past the end", Damage::AreaPastEnd, 1, "Tag extends past the end of the file"},
    {"area 4096 bytes past the end", Damage::AreaPastEnd, 4096,
     "Tag extends past the end of the file"},
    {"area 0x0FFFFFFF", Damage::AreaPastEnd, 0, "Tag extends past the end of the file"},
    {"frame past the tag", Damage::FramePastTag, 0, "extends past the end of the tag"},
    {"extended header past the tag", Damage::ExtendedHeaderPastTag, 0,
     "Extended header extends past the end of the tag"},
};

// ID3v2.2 has three-letter frame ids and later versions have four-letter ones, so callers pass
// both and the version picks one.
Bytes TextFrame(int version, const char* id22, const char* id, const Bytes& body) {
  if (version == 2) return Frame22(id22, body);
  return version == 3 ? Frame23(id, body) : Frame24(id, body);
}

// The order matters: the title comes first and the album second, and the test reads the album the
// run wrote from frames[1].
Bytes SoundFrames(int version) {
  return TextFrame(version, "TT2", "TIT2", B("\0Title")) +
         TextFrame(version, "TAL", "TALB", B("\0Album"));
}

// Builds the 10 bytes before a tag's content: "ID3", version, revision 0, flags and a syncsafe
// size. The size does not count these 10 bytes, and nothing here checks it against the content,
// which is what lets DamagedFile declare a false one.
Bytes Header(int version, std::uint8_t flags, std::uint32_t size) {
  return B("ID3") + Bytes{static_cast<std::uint8_t>(version), 0, flags} + SyncSafe(size);
}

// A file of `version` with `row`'s damage, its audio after the tag.
Bytes DamagedFile(int version, const Row& row) {
  // The test subtracts the size of MakeMpegAudio(6) to find where the audio starts, so the count
  // must be the same there.
  const Bytes audio = corpus::MakeMpegAudio(6);
  Bytes body = SoundFrames(version);
  std::uint8_t flags = 0;
  switch (row.damage) {
    case Damage::AreaPastEnd: {
      // With 64 bytes of padding, the ID3v2.3 body is 16 + 16 + 64 = 96 bytes. A row with `beyond`
      // 1 then declares 96 + the audio's size + 1, one byte more than follows the header.
      // 0x0FFFFFFF is the largest size that four syncsafe bytes can hold.
      body.resize(body.size() + 64, 0);
      const auto inFile = static_cast<std::uint32_t>(body.size() + audio.size());
      return Header(version, 0, row.beyond == 0 ? 0x0FFFFFFF : inFile + row.beyond) + body + audio;
    }
    case Damage::FramePastTag: {
      // The last frame declares 5000 bytes; the tag ends after its 6.
      Bytes last = TextFrame(version, "TCO", "TCON", B("\0Genre"));
      // The size follows the id, so it starts at byte 3 or 4. Its form differs by version: 5000 is
      // 00 13 88 in ID3v2.2, 00 00 13 88 in 2.3 and, with 7 bits a byte, 00 00 27 08 in 2.4.
      const std::size_t sizeAt = version == 2 ? 3 : 4;
      const Bytes size = version == 2 ? BE24(5000) : version == 3 ? BE32(5000) : SyncSafe(5000);
      std::copy(size.begin(), size.end(), last.begin() + static_cast<std::ptrdiff_t>(sizeAt));
      body = body + last;
      break;
    }
    // Flag 0x40 announces an extended header, whose declared 0x7F7F (32639) bytes are far more
    // than the tag holds. The size is a plain number in ID3v2.3 and syncsafe in 2.4.
    case Damage::ExtendedHeaderPastTag:
      flags = 0x40;
      body = (version == 3 ? BE32(0x7F7F) : SyncSafe(0x7F7F)) + B("\0\0\0\0\0\0") + body;
      break;
  }
  return Header(version, flags, static_cast<std::uint32_t>(body.size())) + body + audio;
}

class DamagedTagTest : public ::testing::Test {
 protected:
  QString Write(const std::string& name, const Bytes& bytes) {
    test::WriteFileBytes(dir_ / name, bytes);
    return test::QPath(dir_ / name);
  }

  RunReport RunOverFolder() {
    const std::vector<CollectionRecord> collections{
        test::Collection("Show", dir_.path(), {.album = true})};
    RunWork work([&] { return collections; }, MakeId3RunTag);
    work.Execute();
    return work.Report();
  }

  test::TempDir dir_;
};

TEST_F(DamagedTagTest, ShowReadsWhileSetAndARunRefuseAndLeaveTheFileAsItWas) {
  for (int version : {2, 3, 4}) {
    for (const Row& row : kRows) {
      // ID3v2.2 has no extended header; there the same flag bit means compression.
      if (row.damage == Damage::ExtendedHeaderPastTag && version == 2) continue;
      SCOPED_TRACE(std::string(row.name) + " in ID3v2." + std::to_string(version));
      const Bytes damaged = DamagedFile(version, row);
      const QString file = Write("damaged.mp3", damaged);
      const QString sound = Write(
          "sound.mp3", Header(version, 0, static_cast<std::uint32_t>(SoundFrames(version).size())) +
                           SoundFrames(version) + corpus::MakeMpegAudio(6));

      const QJsonObject shown = test::ShowJson({file})[0].toObject();
      EXPECT_FALSE(shown.contains("error"));
      EXPECT_TRUE(shown["tag"].toObject()["damage"].toString().contains(
          QString::fromStdString(row.message)))
          << shown["tag"].toObject()["damage"].toString().toStdString();
      // The damaged frame is the third, so the title and album before it must still be read.
      // Behind a bad extended header no frame count is asked for.
      if (row.damage != Damage::ExtendedHeaderPastTag) {
        EXPECT_GE(shown["tag"].toObject()["frames"].toArray().size(), 2);
      }
      // The start must come from where the tag's content really ends, not from the declared size:
      // in ID3v2.3 with the area past the end it is 10 + 96 = 106.
      EXPECT_EQ(shown["audio"].toObject()["start"].toInteger(),
                static_cast<qint64>(damaged.size() - corpus::MakeMpegAudio(6).size()))
          << "the audio summary looks behind the frames";
      const test::TagsOutcome text = test::RunTags({"show", file});
      EXPECT_EQ(text.exitCode, 0);
      EXPECT_TRUE(text.out.contains("\n  damaged: ")) << text.out.toStdString();

      const test::TagsOutcome set = test::RunTags({"set", file, "--album", "New"});
      EXPECT_EQ(set.exitCode, 1);
      EXPECT_TRUE(set.err.startsWith("tagvale: " + file + ": ")) << set.err.toStdString();
      EXPECT_TRUE(set.err.contains(QString::fromStdString(row.message))) << set.err.toStdString();
      EXPECT_EQ(test::ReadFileBytes(dir_ / "damaged.mp3"), damaged);

      // The refusal must be a warning and not an error, since an error would mean the run ended
      // before it was done with the folder.
      const RunReport report = RunOverFolder();
      EXPECT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
      ASSERT_EQ(report.Warnings.size(), 1);
      EXPECT_TRUE(report.Warnings[0].startsWith(file + ": left untouched: "))
          << report.Warnings[0].toStdString();
      EXPECT_EQ(test::ReadFileBytes(dir_ / "damaged.mp3"), damaged);
      const QJsonArray frames =
          test::ShowJson({sound})[0].toObject()["tag"].toObject()["frames"].toArray();
      // Still two frames: the run replaces the album and does not add a second one. The sound file
      // is written anew for each row, so "New album" comes from this row's run.
      ASSERT_EQ(frames.size(), 2);
      EXPECT_EQ(frames[1].toObject()["text"].toString(), "New album");
    }
  }
}

}  // namespace
}  // namespace tagvale

/*
 * Checks the `tags` command from argument list to file bytes. A test builds a small file from
 * hand-written ID3 frames and generated MPEG audio, runs the command on it in the test process,
 * then compares the exit code, the two output texts and, where nothing may change, the bytes on
 * disk. What `set` wrote is mostly read back through `show --json`, so the tests of `set` lean on
 * those of `show`. Exit code 0 stands for success, 1 for a file that could not be handled and 2
 * for wrong arguments. The last test repeats a few calls through the real executable.
 */
#include "cli/tags_command.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "../id3/id3_test_tags.h"
#include "mpeg_audio_maker.h"
#include "tags_command_runner.h"
#include "test_files.h"

namespace tagvale {
namespace {

using namespace id3::testing;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

using Outcome = test::TagsOutcome;
using test::RunTags;
using test::ShowJson;

// Ten MPEG frames; the audio report in the first test depends on this number and on the format the
// maker produces.
Bytes MpegAudio() {
  return corpus::MakeMpegAudio(10);
}

// GoogleTest constructs a new fixture object for each test, so tests can reuse names such as
// `a.mp3` without seeing each other's files.
class TagsCommandTest : public ::testing::Test {
 protected:
  // Returns the path in the form the tests pass to the command and expect back in its output.
  // Writing a name again replaces the content, which the loop over refused values relies on.
  QString Write(const std::string& name, const Bytes& bytes) {
    WriteFileBytes(dir_ / name, bytes);
    return QString::fromStdString((dir_ / name).string());
  }

  TempDir dir_;
};

// An ID3v2.3 tag with a frame of each class the engine decodes, and one it
// keeps as raw data.
Bytes EveryKindTag23() {
  // Some literals are split because an escape would otherwise swallow the next characters: `\xFE`
  // followed by `C` would read on as one hex number, and `\0` followed by `20` would become the
  // octal escape `\020`. The first byte of a text frame gives its encoding: 1 is UTF-16 with a
  // byte order mark, here little-endian, and 0 is Latin-1. The slash in TPE1 separates two list
  // items in version 2.3.
  return Tag(3, 0,
             Frame23("TIT2", B("\x01\xFF\xFE"
                               "C\0a\0f\0\xE9\0")) +
                 Frame23("TPE1", B("\0One/Two")) +
                 Frame23("TYER", B("\0"
                                   "2004")) +
                 Frame23("TBPM", B("\0"
                                   "120.5")) +
                 Frame23("PRIV", B("owner\0\x01\x02")),
             64);
}

// The tag has five frames in a known order, so the reports can be checked by index.
TEST_F(TagsCommandTest, ShowJsonGivesVersionSizeDecodedFramesAndAudio) {
  const QString file = Write("a.mp3", EveryKindTag23() + MpegAudio());
  const QJsonArray reports = ShowJson({file});
  ASSERT_EQ(reports.size(), 1);
  const QJsonObject report = reports[0].toObject();
  EXPECT_EQ(report["file"].toString(), file);
  EXPECT_FALSE(report.contains("error"));

  const QJsonObject tag = report["tag"].toObject();
  EXPECT_EQ(tag["version"].toString(), "2.3");
  // The reported size leaves out the 10-byte ID3v2 header, while the audio start below counts it.
  EXPECT_EQ(tag["size"].toInteger(), static_cast<qint64>(EveryKindTag23().size() - 10));
  const QJsonArray frames = tag["frames"].toArray();
  ASSERT_EQ(frames.size(), 5);
  // Whole objects are compared, so a surplus key fails as well as a missing one. The outer
  // parentheses are needed because the preprocessor would take the commas inside the braces as
  // separators of macro arguments.
  EXPECT_EQ(frames[0].toObject(),
            (QJsonObject{{"id", "TIT2"}, {"kind", "text"}, {"text", "Café"}}));
  EXPECT_EQ(frames[1].toObject(),
            (QJsonObject{{"id", "TPE1"}, {"kind", "list"}, {"items", QJsonArray{"One", "Two"}}}));
  EXPECT_EQ(frames[2].toObject(),
            (QJsonObject{{"id", "TYER"}, {"kind", "number"}, {"number", 2004}}));
  // "120.5" is not a whole number: the number becomes 0 and the text is given beside it. TYER
  // above parses cleanly and therefore has no `text` key.
  EXPECT_EQ(frames[3].toObject(),
            (QJsonObject{{"id", "TBPM"}, {"kind", "number"}, {"number", 0}, {"text", "120.5"}}));
  // A frame kept as raw data reports only its length: `owner` is 5 bytes, then a zero byte and two
  // data bytes, 8 together. The zero that ends the C++ literal is not part of the frame.
  EXPECT_EQ(frames[4].toObject(), (QJsonObject{{"id", "PRIV"}, {"kind", "skip"}, {"dataSize", 8}}));

  const QJsonObject audio = report["audio"].toObject();
  // The audio begins right behind the tag, so its start equals the length of the whole tag, header
  // included.
  EXPECT_EQ(audio["start"].toInteger(), static_cast<qint64>(EveryKindTag23().size()));
  EXPECT_EQ(audio["mpegVersion"].toString(), "1");
  EXPECT_EQ(audio["layer"].toInt(), 3);
  EXPECT_EQ(audio["sampleRate"].toInt(), 48000);
  EXPECT_EQ(audio["bitrate"].toInt(), 128);
  EXPECT_EQ(audio["frames"].toInt(), 10);
  EXPECT_EQ(audio["channelMode"].toString(), "joint stereo");
}

// Version 2.4 separates several values in one frame by a zero byte, not by a slash; encoding byte
// 3 means UTF-8.
TEST_F(TagsCommandTest, ShowJsonOfTimestampsAndFurtherValuesInAnID3v24Tag) {
  const QString file = Write("b.mp3", Tag(4, 0,
                                          Frame24("TDRC", B("\0"
                                                            "2004")) +
                                              Frame24("TALB", B("\x03"
                                                                "A\0B")) +
                                              Frame24("TPE1", B("\x03"
                                                                "X\0Y"))) +
                                          MpegAudio());
  const QJsonArray frames = ShowJson({file})[0].toObject()["tag"].toObject()["frames"].toArray();
  ASSERT_EQ(frames.size(), 3);
  // A timestamp keeps its text as stored, while `date` fills a missing month and day with 1:
  // "2004" gives 2004-01-01.
  EXPECT_EQ(frames[0].toObject(),
            (QJsonObject{
                {"id", "TDRC"}, {"kind", "timestamp"}, {"text", "2004"}, {"date", "2004-01-01"}}));
  // A text frame with more than one value shows the first as `text` and the complete list as
  // `values`. A frame with a single value, like TIT2 in the 2.3 test, has no `values` key.
  EXPECT_EQ(
      frames[1].toObject(),
      (QJsonObject{
          {"id", "TALB"}, {"kind", "text"}, {"text", "A"}, {"values", QJsonArray{"A", "B"}}}));
  EXPECT_EQ(frames[2].toObject()["items"].toArray(), (QJsonArray{"X", "Y"}));
}

// One frame for each remaining kind, each with the layout its kind prescribes: language codes are
// three letters without a terminator, and descriptions end with a zero byte.
TEST_F(TagsCommandTest, ShowJsonDecodesTheOtherFrameKinds) {
  // The 8 bytes of the PNG signature are enough, since the report gives the length of the picture
  // data and not the image itself.
  const Bytes png = B("\x89PNG\r\n\x1A\n");
  const QString file = Write(
      "c.mp3", Tag(4, 0,
                   Frame24("COMM", B("\0engdesc\0text")) + Frame24("TXXX", B("\0MOOD\0calm")) +
                       Frame24("WXXX", B("\0home\0http://example.org/")) +
                       Frame24("WOAR", B("http://artist.example/")) +
                       Frame24("APIC", B("\0image/png\0\x03"
                                         "cover\0") +
                                           png) +
                       Frame24("PCNT", B("\0\0\0\x0C")) +
                       Frame24("POPM", B("a@example.org\0\xC4\0\0\0\x03")) +
                       Frame24("TIPL", B("\0producer\0Ann")) + Frame24("USER", B("\0engTerms")) +
                       Frame24("OWNE", B("\0USD1.00\0"
                                         "20010203"
                                         "Shop"))) +
                   MpegAudio());
  const QJsonArray frames = ShowJson({file})[0].toObject()["tag"].toObject()["frames"].toArray();
  // Listed in the order of the frames in the file, because the loop below pairs them by index. The
  // binary fields decode as big-endian numbers: `\0\0\0\x0C` is the counter 12, and `\xC4` is the
  // rating 196. The ownership date 20010203 becomes 2001-02-03.
  const QJsonObject expected[] = {
      {{"id", "COMM"},
       {"kind", "content"},
       {"language", "eng"},
       {"description", "desc"},
       {"text", "text"}},
      {{"id", "TXXX"}, {"kind", "usertext"}, {"description", "MOOD"}, {"value", "calm"}},
      {{"id", "WXXX"},
       {"kind", "userlink"},
       {"description", "home"},
       {"url", "http://example.org/"}},
      {{"id", "WOAR"}, {"kind", "link"}, {"url", "http://artist.example/"}},
      {{"id", "APIC"},
       {"kind", "picture"},
       {"mimeType", "image/png"},
       {"pictureType", 3},
       {"description", "cover"},
       {"dataSize", 8}},
      {{"id", "PCNT"}, {"kind", "counter"}, {"counter", 12}},
      {{"id", "POPM"},
       {"kind", "popularimeter"},
       {"email", "a@example.org"},
       {"rating", 196},
       {"counter", 3}},
      {{"id", "TIPL"}, {"kind", "people"}, {"entries", QJsonArray{QJsonArray{"producer", "Ann"}}}},
      {{"id", "USER"}, {"kind", "terms"}, {"language", "eng"}, {"text", "Terms"}},
      {{"id", "OWNE"},
       {"kind", "ownership"},
       {"price", "USD1.00"},
       {"date", "2001-02-03"},
       {"seller", "Shop"}},
  };
  // Must stop the test on a mismatch, or the loop would compare frames that are not there. A new
  // frame in the file needs its entry in `expected` at the same position.
  ASSERT_EQ(frames.size(), static_cast<qsizetype>(std::size(expected)));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(frames[static_cast<qsizetype>(i)].toObject(), expected[i])
        << QJsonDocument(frames[static_cast<qsizetype>(i)].toObject()).toJson().toStdString();
  }
}

TEST_F(TagsCommandTest, ShowTextListsTheSameFieldsOneFramePerLine) {
  const QString file = Write("a.mp3", EveryKindTag23() + MpegAudio());
  const Outcome outcome = RunTags({"show", file});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.err.isEmpty());
  // The output makes eight lines: the file, the tag, five frames and the audio. Splitting also
  // yields an empty piece after a final line break, hence at least 8 and not exactly 8.
  const QStringList lines = outcome.out.split('\n');
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines[0], file);
  EXPECT_EQ(
      lines[1],
      QStringLiteral("  ID3v2.3 tag, %1 bytes after the header").arg(EveryKindTag23().size() - 10));
  EXPECT_EQ(lines[2], "  TIT2 (text) text=\"Café\"");
  EXPECT_EQ(lines[3], "  TPE1 (list) items=[\"One\",\"Two\"]");
  EXPECT_EQ(lines[5], "  TBPM (number) number=0 text=\"120.5\"");
  EXPECT_EQ(lines[6], "  PRIV (skip) dataSize=8");
  // Only the start of the line is fixed here; the audio values themselves are checked in the JSON
  // test.
  EXPECT_TRUE(lines[7].startsWith("  audio start=")) << lines[7].toStdString();
}

// Each file that cannot be read gets one line on standard error; the others
// are still shown, and the exit code tells that something failed.
TEST_F(TagsCommandTest, ShowReportsEachUnreadableFileAndGoesOn) {
  const QString good = Write("good.mp3", EveryKindTag23() + MpegAudio());
  const QString future = Write("future.mp3", Tag(5, 0, Frame24("TIT2", B("\0x"))) + MpegAudio());
  const QString missing = QString::fromStdString((dir_ / "missing.mp3").string());
  const QString folder = QString::fromStdString(dir_.path().string());

  // The good file stands between failing ones, which shows that a failure neither stops the run
  // nor hides a later file.
  const Outcome text = RunTags({"show", missing, good, folder, future});
  EXPECT_EQ(text.exitCode, 1);
  // The complete error text is compared, so the messages must come in argument order and the good
  // file must add none.
  EXPECT_EQ(text.err, QStringLiteral("tagvale: %1: no such file\n"
                                     "tagvale: %2: is a folder, not a file\n"
                                     "tagvale: %3: an ID3v2.5 tag cannot be read\n")
                          .arg(missing, folder, future));
  EXPECT_TRUE(text.out.startsWith(good + "\n")) << text.out.toStdString();

  // JSON output has one report per argument, failed ones included, so index 1 is the good file and
  // index 3 the one of version 2.5.
  const QJsonArray reports = ShowJson({missing, good, folder, future});
  ASSERT_EQ(reports.size(), 4);
  EXPECT_EQ(reports[0].toObject()["error"].toString(), "no such file");
  EXPECT_TRUE(reports[0].toObject()["tag"].isNull());
  EXPECT_EQ(reports[1].toObject()["tag"].toObject()["frames"].toArray().size(), 5);
  // The version is still reported for a tag that cannot be read.
  EXPECT_EQ(reports[3].toObject()["tag"].toObject()["version"].toString(), "2.5");
}

TEST_F(TagsCommandTest, ShowOfAFileWithoutTagSaysSo) {
  const QString file = Write("plain.mp3", MpegAudio());
  const QJsonObject report = ShowJson({file})[0].toObject();
  // `report` is const, so a missing key would give an undefined value, for which `isNull` is
  // false: the key has to be there, holding null.
  EXPECT_TRUE(report["tag"].isNull());
  EXPECT_EQ(report["audio"].toObject()["start"].toInt(), 0);
  // `value(1)` gives an empty string when there is no second line, so short output fails the
  // comparison instead of indexing out of range.
  EXPECT_EQ(RunTags({"show", file}).out.split('\n').value(1), "  no ID3v2 tag");
}

TEST_F(TagsCommandTest, WrongArgumentsGiveOneLineAndExitCode2AndTouchNothing) {
  const Bytes original = EveryKindTag23() + MpegAudio();
  const QString file = Write("a.mp3", original);
  // In order: no subcommand, an unknown one, `show` without a file, an unknown option, `set`
  // without a change, without a file and with an option lacking its value. Then come an unknown
  // option of `set`, `--text` without an equals sign, two frames `--text` does not take, a value
  // that is no number, one that is no time, and a malformed identifier.
  const QStringList cases[] = {
      {},
      {"list", file},
      {"show"},
      {"show", "--yaml", file},
      {"set", file},
      {"set", "--album", "A"},
      {"set", file, "--album"},
      {"set", file, "--genre", "Rock"},
      {"set", file, "--text", "TALB"},
      {"set", file, "--text", "COMM=hello"},
      {"set", file, "--text", "XYZW=1"},
      {"set", file, "--text", "TBPM=fast"},
      {"set", file, "--text", "TDRC=someday"},
      {"set", file, "--remove", "T!T2"},
  };
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Outcome outcome = RunTags(arguments);
    EXPECT_EQ(outcome.exitCode, 2);
    // Exactly one line break, so no usage text may follow the message.
    EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.startsWith("tagvale: ")) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.isEmpty());
  }
  // The cases share one file, so a single comparison at the end catches a change made by any of
  // them.
  EXPECT_EQ(ReadFileBytes(dir_ / "a.mp3"), original);
}

TEST_F(TagsCommandTest, SetChangesTheNamedFramesKeepsTheOthersTheVersionAndTheAudio) {
  const Bytes audio = MpegAudio();
  const QString file = Write("a.mp3", EveryKindTag23() + audio);
  // A repeated `--artist` collects its values into one list frame. The lower-case `tcom` has to
  // end up as frame TCOM, and TBPM and TIT2 replace frames that are already there.
  const Outcome outcome =
      RunTags({"set", file, "--album", "Альбом", "--artist", "Ann", "--artist", "Bob", "--title",
               "Title", "--track", "3/9", "--text", "TBPM=128", "--text", "tcom=Composer"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out, file + ": ID3v2.3 tag saved\n");

  const QJsonObject tag = ShowJson({file})[0].toObject()["tag"].toObject();
  EXPECT_EQ(tag["version"].toString(), "2.3");
  // Frames are looked up by identifier, so this test does not depend on their order after saving.
  // `insert` overwrites, so of two frames with the same identifier the later one would be seen.
  QJsonObject byID;
  for (const QJsonValue& frame : tag["frames"].toArray()) {
    byID.insert(frame.toObject()["id"].toString(), frame);
  }
  EXPECT_EQ(byID["TALB"].toObject()["text"].toString(), "Альбом");
  EXPECT_EQ(byID["TPE1"].toObject()["items"].toArray(), (QJsonArray{"Ann", "Bob"}));
  EXPECT_EQ(byID["TIT2"].toObject()["text"].toString(), "Title");
  EXPECT_EQ(byID["TRCK"].toObject()["text"].toString(), "3/9");
  EXPECT_EQ(byID["TBPM"].toObject()["number"].toInt(), 128);
  EXPECT_EQ(byID["TCOM"].toObject()["items"].toArray(), QJsonArray{"Composer"});
  // TYER and PRIV were not named on the command line and must come through unchanged, also the one
  // kept as raw data.
  EXPECT_EQ(byID["TYER"].toObject()["number"].toInt(), 2004);
  EXPECT_EQ(byID["PRIV"].toObject()["dataSize"].toInt(), 8);

  const Bytes file2 = ReadFileBytes(dir_ / "a.mp3");
  // Compared from the end of the file, because the start of the audio moves if the tag changes its
  // length.
  EXPECT_EQ(Bytes(file2.end() - static_cast<long>(audio.size()), file2.end()), audio);
}

TEST_F(TagsCommandTest, SetRemovesFramesByIdentifierAlsoThoseNotInTheTable) {
  const QString file = Write(
      "a.mp3",
      Tag(4, 0, Frame24("TIT2", B("\0T")) + Frame24("XYZW", B("data")) + Frame24("TALB", B("\0A")),
          32) +
          MpegAudio());
  // Removing accepts any well-formed identifier, whereas `--text XYZW=1` is refused as a wrong
  // argument.
  EXPECT_EQ(RunTags({"set", file, "--remove", "XYZW", "--remove", "TIT2"}).exitCode, 0);
  const QJsonArray frames = ShowJson({file})[0].toObject()["tag"].toObject()["frames"].toArray();
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].toObject()["id"].toString(), "TALB");
}

// A value the frame cannot hold, or a frame the tag's version does not
// have, leaves the file as it is.
TEST_F(TagsCommandTest, SetRefusesValuesTheFileCannotStore) {
  // One file of each version, since some refusals depend on the version of the existing tag.
  const Bytes v24 = Tag(4, 0, Frame24("TIT2", B("\0T")), 32) + MpegAudio();
  const Bytes v23 = EveryKindTag23() + MpegAudio();
  struct Case {
    QStringList options;
    Bytes file;
    QString error;
  };
  // These arguments are well-formed, so they end with exit code 1 and not 2. TYER belongs to
  // version 2.3 and TDRC to 2.4, so each is tried on the other version. "AC/DC" fails only because
  // the slash separates list items in 2.3 and the name would read back as two artists.
  const Case cases[] = {
      {{"--track", "three"},
       v24,
       "Error in frame TRCK (TRCK), 'three' is an invalid 'part in set' value"},
      {{"--text", "TYER=2004"}, v24, "TYER cannot be stored in an ID3v2.4 tag"},
      {{"--text", "TDRC=2004-05-06"}, v23, "TDRC cannot be stored in an ID3v2.3 tag"},
      {{"--artist", "AC/DC"},
       v23,
       "Error in frame TPE1 (TPE1), Invalid char '/' in string 'AC/DC' in list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const QString file = Write("refused.mp3", c.file);
    const Outcome outcome = RunTags(QStringList{"set", file} + c.options);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(
        outcome.err.toStdString(),
        ("tagvale: " + file + ": " + c.error + "; the file is left as it is\n").toStdString());
    EXPECT_TRUE(outcome.out.isEmpty());
    // Compared byte for byte, so even a rewrite with the same frames but another layout would
    // fail.
    EXPECT_EQ(ReadFileBytes(dir_ / "refused.mp3"), c.file);
  }
}

TEST_F(TagsCommandTest, SetReportsEachFileItCannotChangeAndGoesOn) {
  const QString missing = QString::fromStdString((dir_ / "missing.mp3").string());
  const QString folder = QString::fromStdString(dir_.path().string());
  const QString good = Write("good.mp3", EveryKindTag23() + MpegAudio());
  // The good file comes last: it is saved although two files failed before it, and the exit code
  // still tells of the failures.
  const Outcome outcome = RunTags({"set", missing, folder, good, "--album", "A"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err.toStdString(), QStringLiteral("tagvale: %1: no such file\n"
                                                      "tagvale: %2: is a folder, not a file\n")
                                           .arg(missing, folder)
                                           .toStdString());
  EXPECT_EQ(outcome.out.toStdString(), (good + ": ID3v2.3 tag saved\n").toStdString());
}

TEST_F(TagsCommandTest, SetOnAFileWithoutTagWritesID3v24UnlessEverythingIsEmpty) {
  const Bytes audio = MpegAudio();
  const QString file = Write("plain.mp3", audio);
  // An empty value stores no frame. With no tag to change either, this counts as success and must
  // not add an empty tag.
  Outcome outcome = RunTags({"set", file, "--album", "", "--title", ""});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, file + ": no tag and nothing to store; left as it is\n");
  EXPECT_EQ(ReadFileBytes(dir_ / "plain.mp3"), audio);

  outcome = RunTags({"set", file, "--album", "A"});
  // With no existing tag there is no version to keep, so the new one is 2.4.
  EXPECT_EQ(outcome.out, file + ": ID3v2.4 tag saved\n");
  const QJsonObject tag = ShowJson({file})[0].toObject()["tag"].toObject();
  EXPECT_EQ(tag["version"].toString(), "2.4");
  EXPECT_EQ(tag["frames"].toArray().size(), 1);
}

TEST_F(TagsCommandTest, SetPutsNoTagInFrontOfAnotherContainer) {
  // `ftyp` at offset 4 marks an MP4 file. The file is named `.mp3` and has real MPEG frames behind
  // that start, so neither the name nor audio found further on may be enough to let a tag be
  // written.
  const Bytes mp4 = B("\0\0\0\x18"
                      "ftypM4A \0\0\0\0") +
                    MpegAudio();
  const QString file = Write("song.mp3", mp4);
  const Outcome outcome = RunTags({"set", file, "--album", "A"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err.toStdString(),
            ("tagvale: " + file + ": an MP4 file, not MPEG audio; the file is left as it is\n")
                .toStdString());
  EXPECT_EQ(ReadFileBytes(dir_ / "song.mp3"), mp4);
}

TEST_F(TagsCommandTest, SetLeavesATagOfAnUnreadableVersionAlone) {
  // Same kind of file as in the `show` test; here the bytes must also stay, since a tag that
  // cannot be read cannot be rewritten without losing its frames.
  const Bytes future = Tag(5, 0, Frame24("TIT2", B("\0x"))) + MpegAudio();
  const QString file = Write("future.mp3", future);
  const Outcome outcome = RunTags({"set", file, "--album", "A"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err,
            "tagvale: " + file + ": an ID3v2.5 tag cannot be read; the file is left as it is\n");
  EXPECT_EQ(ReadFileBytes(dir_ / "future.mp3"), future);
}

// Through the program: the command line reaches the tags command, standard
// output and error are kept apart, and the exit codes come through.
TEST_F(TagsCommandTest, ProgramRunsTheTagsCommand) {
  const QString file = Write("a.mp3", EveryKindTag23() + MpegAudio());
  const QString missing = QString::fromStdString((dir_ / "missing.mp3").string());
  // `stdoutStart` is compared as a prefix, so an empty one accepts any output; `stderrLines`
  // counts line breaks.
  struct Case {
    QStringList arguments;
    int exitCode;
    QString stdoutStart;
    int stderrLines;
  };
  // The first case changes the title and the others only read, so the check after the loop still
  // finds it.
  const Case cases[] = {
      {{"tags", "set", file, "--title", "Новое"}, 0, file + ": ID3v2.3 tag saved", 0},
      {{"tags", "show", file, missing}, 1, file + "\n", 1},
      {{"tags", "show", "--json", file}, 0, "[", 0},
      {{"tags", "show", "--bogus"}, 2, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess process;
    // The arguments go to the program as a list, without a shell, so the Cyrillic title and spaces
    // in a path need no quoting.
    process.start(QString::fromStdString(test::TagvaleExecutable().string()), c.arguments);
    // Also false when the program could not be started; the test then stops, as exit code and
    // output would mean nothing.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), c.exitCode);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(out.left(c.stdoutStart.size()), c.stdoutStart) << out.toStdString();
    EXPECT_EQ(err.count('\n'), c.stderrLines) << err.toStdString();
  }
  // Read back in the test process: the title went through the real command line and its encoding.
  // TIT2 is expected to have kept its place as first frame.
  EXPECT_EQ(ShowJson({file})[0]
                .toObject()["tag"]
                .toObject()["frames"]
                .toArray()[0]
                .toObject()["text"]
                .toString(),
            "Новое");
}

}  // namespace
}  // namespace tagvale

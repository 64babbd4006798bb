// Tags changed by `tagvale tags set` read in mutagen, an independent and
// widely used tagger: the values set, every other frame as it was, the
// audio bytes as they were, the tag's version kept. A text that fits
// ISO-8859-1 is written in it; one that does not survives in full.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <set>

#include "interop_peers.h"
#include "mpeg_audio_maker.h"
#include "test_files.h"

namespace tagvale::interop {
namespace {

using test::Bytes;

QJsonObject Frame(const QString& frameClass, const QJsonObject& args) {
  return {{"class", frameClass}, {"args", args}};
}

// The tag before the change: the frames the command sets and others of
// every common kind, which it must leave alone.
QJsonArray FramesBefore(int version, int encoding) {
  // ISO-8859-1 frames hold the first text, the others the second.
  const auto text = [encoding](const char* latin1, const char* wide) {
    return QString::fromUtf8(encoding == 0 ? latin1 : wide);
  };
  QJsonArray frames{
      Frame("TIT2", {{"encoding", encoding}, {"text", QJsonArray{"Old title"}}}),
      Frame("TPE1", {{"encoding", encoding}, {"text", QJsonArray{"Old", "Artists"}}}),
      Frame("TALB",
            {{"encoding", encoding}, {"text", QJsonArray{text("Old album ©", "Old album ♪")}}}),
      Frame("TRCK", {{"encoding", encoding}, {"text", QJsonArray{"1/9"}}}),
      Frame("TCOM",
            {{"encoding", encoding}, {"text", QJsonArray{text("Compositeur", "Сочинитель")}}}),
      Frame("COMM", {{"encoding", encoding},
                     {"lang", "eng"},
                     {"desc", "note"},
                     {"text", QJsonArray{text("Remarque", "Комментарий")}}}),
      Frame("TXXX", {{"encoding", encoding}, {"desc", "MOOD"}, {"text", QJsonArray{"calm"}}}),
      Frame("USLT", {{"encoding", encoding},
                     {"lang", "deu"},
                     {"desc", ""},
                     {"text", "Erste Zeile\nzweite Zeile"}}),
      Frame("WXXX", {{"encoding", encoding}, {"desc", "home"}, {"url", "http://example.org/"}}),
      Frame("PCNT", {{"count", 12}}),
      Frame("POPM", {{"email", "a@example.org"}, {"rating", 196}, {"count", 3}}),
  };
  if (version == 4) {
    frames.append(Frame("TDRC", {{"encoding", encoding}, {"text", QJsonArray{"2001-02-03"}}}));
  } else {
    frames.append(Frame("TYER", {{"encoding", encoding}, {"text", QJsonArray{"2001"}}}));
  }
  if (version != 2) {
    frames.append(Frame("APIC", {{"encoding", encoding},
                                 {"mime", "image/png"},
                                 {"type", 3},
                                 {"desc", "cover"},
                                 {"data_hex", "89504e470d0a1a0a0000000d49484452"}}));
    frames.append(Frame("PRIV", {{"owner", "tagvale-test"}, {"data_hex", "00ff00ff"}}));
    frames.append(Frame("UFID", {{"owner", "http://example.org"}, {"data_hex", "0102"}}));
  }
  return frames;
}

// Where a file's tag area ends: the header's size plus 10.
std::size_t TagAreaEnd(const Bytes& file) {
  if (file.size() < 10 || file[0] != 'I' || file[1] != 'D' || file[2] != '3') return 0;
  std::size_t size = 0;
  for (int i = 6; i < 10; ++i) size = (size << 7) | (file[i] & 0x7F);
  return size + 10;
}

Bytes AfterTag(const Bytes& file) {
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(TagAreaEnd(file)), file.end());
}

struct SetCase {
  int version;
  int encoding;
  int padding;  // 0 makes the tag grow, so the audio moves
  QJsonValue separator;
};

TEST(TagvaleToMutagenTest, MutagenReadsTheValuesSetAndEverythingElseUnchanged) {
  if (MutagenPython().isEmpty()) GTEST_SKIP() << "no Python with mutagen";
  const SetCase cases[] = {
      {2, 1, 512, QJsonValue()},  {3, 1, 0, QJsonValue("/")}, {3, 0, 2048, QJsonValue("/")},
      {3, 1, 1024, QJsonValue()}, {4, 3, 0, QJsonValue()},    {4, 1, 4096, QJsonValue()},
  };
  // The album fits ISO-8859-1, the title and one artist do not.
  const QString album = "Café";
  const QString title = "Дом у реки 🎵 東京";
  const QStringList artists{"Анна", "Bob"};
  const std::set<QString> setKeys{"TALB", "TIT2", "TPE1", "TRCK"};
  for (const SetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "ID3v2." << c.version << " encoding " << c.encoding
                                    << " padding " << c.padding);
    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "song.mp3").string());
    test::WriteFileBytes(dir / "song.mp3", corpus::MakeMpegAudio(20));
    QString error;
    ASSERT_TRUE(MutagenWrite(file,
                             {{"version", c.version},
                              {"padding", c.padding},
                              {"separator", c.separator},
                              {"frames", FramesBefore(c.version, c.encoding)}},
                             error))
        << error.toStdString();
    const QJsonObject before = MutagenRead(file);
    const Bytes bytesBefore = test::ReadFileBytes(dir / "song.mp3");

    const TagvaleRun run =
        RunTagvale({"tags", "set", file, "--album", album, "--title", title, "--artist", artists[0],
                    "--artist", artists[1], "--track", "5/9"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QJsonObject after = MutagenRead(file);
    EXPECT_EQ(after["version"].toString(), before["version"].toString());
    const QJsonObject frames = after["frames"].toObject();
    EXPECT_EQ(frames["TALB"].toObject()["text"].toArray(), QJsonArray{album});
    EXPECT_EQ(frames["TALB"].toObject()["encoding"].toInt(), 0) << "Latin-1 stays ISO-8859-1";
    EXPECT_EQ(frames["TRCK"].toObject()["text"].toArray(), QJsonArray{"5/9"});
    EXPECT_EQ(frames["TIT2"].toObject()["text"].toArray(), QJsonArray{title});
    EXPECT_EQ(frames["TIT2"].toObject()["encoding"].toInt(), c.version == 4 ? 3 : 1)
        << "UTF-8 in ID3v2.4, UTF-16 before";
    // A list keeps its separator: "/" or NUL, as the frame was read.
    QStringList artistTexts;
    for (const QJsonValue& text : frames["TPE1"].toObject()["text"].toArray()) {
      artistTexts << text.toString();
    }
    EXPECT_EQ(artistTexts.join('/'), artists.join('/'));

    const QJsonObject framesBefore = before["frames"].toObject();
    EXPECT_EQ(frames.keys(), framesBefore.keys());
    for (const QString& key : framesBefore.keys()) {
      if (setKeys.count(key) != 0) continue;
      EXPECT_EQ(frames[key].toObject()["repr"].toString().toStdString(),
                framesBefore[key].toObject()["repr"].toString().toStdString())
          << key.toStdString();
    }
    EXPECT_TRUE(AfterTag(test::ReadFileBytes(dir / "song.mp3")) == AfterTag(bytesBefore))
        << "the audio changed";
  }
}

// Real files hold duplicates (a second TPE1 for a second artist) and frames
// their version does not have (a TYER in an ID3v2.4 tag). After a save
// mutagen reads every value, in the frames of the tag's own version.
TEST(TagvaleToMutagenTest, DuplicatesAndFramesOfOtherVersionsKeepTheirValues) {
  if (MutagenPython().isEmpty()) GTEST_SKIP() << "no Python with mutagen";
  struct Case {
    const char* what;
    int version;
    QJsonArray frames;
    QJsonObject texts;  // mutagen's key -> texts after the save
    QStringList gone;   // keys no longer there
  };
  const auto text = [](const char* id, QJsonArray texts) {
    return Frame(id, {{"encoding", 0}, {"text", texts}});
  };
  const Case cases[] = {
      {"two TPE1 in ID3v2.3",
       3,
       {text("TPE1", {"piman"}), text("TPE1", {"jzig"})},
       {{"TPE1", QJsonArray{"piman", "jzig"}}},
       {}},
      {"two COMM of one key",
       3,
       {Frame("COMM", {{"encoding", 0}, {"lang", "eng"}, {"desc", ""}, {"text", QJsonArray{"x"}}}),
        Frame("COMM", {{"encoding", 0}, {"lang", "eng"}, {"desc", ""}, {"text", QJsonArray{"y"}}})},
       {{"COMM::eng", QJsonArray{"x", "y"}}},
       {}},
      {"TYER in ID3v2.4", 4, {text("TYER", {"1999"})}, {{"TDRC", QJsonArray{"1999"}}}, {"TYER"}},
      {"TDRC in ID3v2.3",
       3,
       {text("TDRC", {"2004-05-06"})},
       {{"TYER", QJsonArray{"2004"}}, {"TDAT", QJsonArray{"0605"}}},
       {"TDRC"}},
      {"TSS in ID3v2.2", 2, {text("TSSE", {"LAME 3.99"})}, {{"TSSE", QJsonArray{"LAME 3.99"}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "song.mp3").string());
    test::WriteFileBytes(dir / "song.mp3", corpus::MakeMpegAudio(20));
    QString error;
    ASSERT_TRUE(MutagenWrite(
        file, {{"version", c.version}, {"padding", 256}, {"as_given", true}, {"frames", c.frames}},
        error))
        << error.toStdString();

    const TagvaleRun run = RunTagvale({"tags", "set", file, "--album", "Round trip"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QJsonObject after = MutagenRead(file);
    EXPECT_EQ(after["version"].toString(), QStringLiteral("2.%1").arg(c.version));
    const QJsonObject frames = after["frames"].toObject();
    for (const QString& key : c.texts.keys()) {
      EXPECT_EQ(frames[key].toObject()["text"].toArray(), c.texts[key].toArray())
          << key.toStdString() << ": " << frames[key].toObject()["repr"].toString().toStdString();
    }
    for (const QString& key : c.gone) EXPECT_FALSE(frames.contains(key)) << key.toStdString();
  }
}

}  // namespace
}  // namespace tagvale::interop

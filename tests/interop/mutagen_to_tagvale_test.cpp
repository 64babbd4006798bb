// Tags written by mutagen, an independent and widely used tagger, read in
// Tagvale with the same values: every version, every encoding the version
// allows (and UTF-8 or UTF-16BE in older versions, as some taggers write
// them), text beyond Latin-1, several values in one frame, with and without
// padding.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "interop_peers.h"
#include "mpeg_audio_maker.h"
#include "test_files.h"

namespace tagvale::interop {
namespace {

// The values that vary with the encoding; track, tempo and date are fixed in Spec.
struct Texts {
  QString title;
  QString album;
  QStringList artists;
  QString composer;
};

// ISO-8859-1 holds only the first set.
const Texts kLatin1Texts{"Café au lait", "Øre", {"José", "Zoë"}, "Müller"};
// Cyrillic, Japanese and Chinese text, with emoji beyond U+FFFF that need surrogate pairs in
// UTF-16.
const Texts kWideTexts{"Дом у реки 🎵", "東京の夜", {"Анна", "李小龙"}, "🎹 Ёлка"};

// The version is the 2, 3 or 4 of ID3v2.x. The encoding is the byte ID3 stores in a text frame: 0
// ISO-8859-1, 1 UTF-16 with a byte order mark, 2 UTF-16BE, 3 UTF-8.
struct WriteCase {
  int version;
  int encoding;
  int padding;
  QJsonValue separator;  // "/" or null (NUL between values)
};

// Describes one frame for the peer script: a class name and the arguments to build it with. The
// texts are a list even for a single value.
QJsonObject Frame(const QString& frameClass, int encoding, const QStringList& texts) {
  return {
      {"class", frameClass},
      {"args", QJsonObject{{"encoding", encoding}, {"text", QJsonArray::fromStringList(texts)}}}};
}

// Identifiers have four characters for version 2 as well; on the reading side FramesByID
// translates the short ones back to these.
QJsonObject Spec(const WriteCase& c, const Texts& texts) {
  QJsonArray frames{
      Frame("TIT2", c.encoding, {texts.title}),    Frame("TPE1", c.encoding, texts.artists),
      Frame("TALB", c.encoding, {texts.album}),    Frame("TRCK", c.encoding, {"3/12"}),
      Frame("TCOM", c.encoding, {texts.composer}), Frame("TBPM", c.encoding, {"120"})};
  // ID3v2.4 replaced the year frame with a timestamp, so only version 4 carries a full date and
  // time. Either way the tag has seven frames.
  frames.append(c.version == 4 ? Frame("TDRC", c.encoding, {"2004-05-06T07:08:09"})
                               : Frame("TYER", c.encoding, {"2004"}));
  return {{"version", c.version},
          {"padding", c.padding},
          {"separator", c.separator},
          {"frames", frames}};
}

TEST(MutagenToTagvaleTest, TagvaleReadsTheValuesMutagenWrote) {
  if (MutagenPython().isEmpty()) GTEST_SKIP() << "no Python with mutagen";
  const QJsonValue slash("/");
  // A default QJsonValue is null, which asks for NUL between values.
  const QJsonValue nul;
  const WriteCase cases[] = {
      {2, 0, 0, slash},   {2, 1, 1024, nul}, {2, 1, 0, slash},    {2, 3, 100, nul},
      {3, 0, 512, slash}, {3, 1, 0, nul},    {3, 1, 2048, slash}, {3, 2, 0, nul},
      {3, 3, 64, slash},  {4, 0, 0, nul},    {4, 1, 1024, nul},   {4, 2, 0, nul},
      {4, 3, 4096, nul},
  };
  const std::vector<std::uint8_t> audio = corpus::MakeMpegAudio(8);
  for (const WriteCase& c : cases) {
    // A null separator is not a string, so toString falls back to "NUL" in the message.
    SCOPED_TRACE(testing::Message()
                 << "ID3v2." << c.version << " encoding " << c.encoding << " padding " << c.padding
                 << " separator " << c.separator.toString("NUL").toStdString());
    // Encoding 0 is ISO-8859-1, which cannot hold the wide set.
    const Texts& texts = c.encoding == 0 ? kLatin1Texts : kWideTexts;
    // A new directory for each case, so no tag is written on top of an earlier one.
    test::TempDir dir;
    const QString file = QString::fromStdString((dir / "song.mp3").string());
    test::WriteFileBytes(dir / "song.mp3", audio);
    QString error;
    // Fatal, because without the tag every check below would fail for the wrong reason.
    ASSERT_TRUE(MutagenWrite(file, Spec(c, texts), error)) << error.toStdString();

    const QJsonObject report = TagvaleShow(file);
    const QJsonObject tag = report["tag"].toObject();
    EXPECT_EQ(tag["version"].toString(), QStringLiteral("2.%1").arg(c.version));
    // The audio is found right after the tag and its padding.
    EXPECT_EQ(report["audio"].toObject()["start"].toInteger(), tag["size"].toInteger() + 10);
    // The same 8 frames that MakeMpegAudio was asked for, so neither tag nor padding was taken for
    // audio.
    EXPECT_EQ(report["audio"].toObject()["frames"].toInt(), 8);

    const QJsonObject frames = FramesByID(report);
    // Six frames common to all versions plus the one for the date.
    EXPECT_EQ(frames.size(), 7);
    EXPECT_EQ(frames["TIT2"].toObject()["text"].toString(), texts.title);
    EXPECT_EQ(frames["TALB"].toObject()["text"].toString(), texts.album);
    EXPECT_EQ(frames["TRCK"].toObject()["text"].toString(), "3/12");
    // Artists and composer are reported as lists, so two artists must come back as two items,
    // whichever separator was written.
    EXPECT_EQ(frames["TPE1"].toObject()["items"].toArray(),
              QJsonArray::fromStringList(texts.artists));
    EXPECT_EQ(frames["TCOM"].toObject()["items"].toArray(), QJsonArray{texts.composer});
    EXPECT_EQ(frames["TBPM"].toObject()["number"].toInt(), 120);
    if (c.version == 4) {
      // The text and the date parsed from it are reported separately, and both must keep the time
      // to the second.
      EXPECT_EQ(frames["TDRC"].toObject()["text"].toString(), "2004-05-06T07:08:09");
      EXPECT_EQ(frames["TDRC"].toObject()["date"].toString(), "2004-05-06T07:08:09");
    } else {
      // The year of older versions is a number frame, so it is compared as a number and not as
      // text.
      EXPECT_EQ(frames["TYER"].toObject()["number"].toInt(), 2004);
    }
  }
}

}  // namespace
}  // namespace tagvale::interop

// File names are bytes: a name that is not valid UTF-8 (Latin-1 names
// copied from old Windows disks) is tagged and counted by a run, and taken
// by `tags show` and `tags set`; texts for the user replace what cannot be
// shown.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QProcess>

#include "../id3/id3_test_tags.h"
#include "../run/run_fixture.h"
#include "id3/tag/id3_tag.h"
#include "mpeg_audio_maker.h"
#include "run/id3_run_tag.h"
#include "run/run_work.h"
#include "tags_command_runner.h"
#include "test_files.h"

namespace tagvale {
namespace {

using namespace id3::testing;

// "café.mp3" and "naïve.mp3" in Latin-1 bytes.
const QByteArray kCafe("caf\xE9.mp3");
const QByteArray kNaive("na\xEFve.mp3");
const QString kCafeShown = QString::fromUtf8("caf\xEF\xBF\xBD.mp3");

class ByteNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const QByteArray& name : {kCafe, kNaive, QByteArray("plain.mp3")}) {
      test::WriteFileBytes(dir_.path() / name.toStdString(),
                           Tag(3, 0, Frame23("TALB", B("\0Old")), 200) + corpus::MakeMpegAudio(2));
    }
  }
  QByteArray Native(const QByteArray& name) const {
    return QByteArray::fromStdString((dir_.path() / name.toStdString()).string());
  }
  std::string AlbumOf(const QByteArray& name) const {
    id3::ID3Tag tag;
    tag.SetFileName(Native(name).toStdString());
    tag.OpenTag();
    return tag.Texts().Album();
  }

  test::TempDir dir_;
};

TEST_F(ByteNamesTest, ARunTagsAndCountsEveryFile) {
  const std::vector<CollectionRecord> collections{
      test::Collection("Old disk", dir_.path(), {.album = true, .title = true})};
  RunWork work([&] { return collections; }, MakeId3RunTag);
  work.Execute();
  const RunReport& report = work.Report();
  EXPECT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
  EXPECT_TRUE(report.Warnings.isEmpty());
  ASSERT_EQ(report.ProcessedInfo.size(), 1);
  EXPECT_TRUE(report.ProcessedInfo[0].startsWith("3 file(s)"))
      << report.ProcessedInfo[0].toStdString();
  for (const QByteArray& name : {kCafe, kNaive, QByteArray("plain.mp3")}) {
    EXPECT_EQ(AlbumOf(name), "New album") << name.toStdString();
  }
  // The title comes from the name as shown.
  id3::ID3Tag cafe;
  cafe.SetFileName(Native(kCafe).toStdString());
  cafe.OpenTag();
  EXPECT_EQ(cafe.Texts().Title(), "caf\xEF\xBF\xBD");
}

TEST_F(ByteNamesTest, ARunsErrorNamesAFileOnceAndReadably) {
  // A folder named like an MP3 file: the run ends at it, and the system's
  // message, which holds the name's bytes, does not repeat them.
  test::TempDir folder;
  std::filesystem::create_directory(folder.path() / kCafe.toStdString());
  const std::vector<CollectionRecord> collections{
      test::Collection("Old disk", folder.path(), {.album = true})};
  RunWork work([&] { return collections; }, MakeId3RunTag);
  work.Execute();
  EXPECT_EQ(work.Report().Error,
            QString::fromStdString(folder.path().string()) + "/" + kCafeShown + ": Is a directory");
}

TEST_F(ByteNamesTest, TagsShowAndSetTakeTheNameAsBytesAndShowItReadably) {
  const QString shownPath = QFile::decodeName(Native(kCafe));
  EXPECT_TRUE(shownPath.endsWith(kCafeShown));

  const test::TagsOutcome set = test::RunTagsOnBytes({"set", Native(kCafe), "--album", "Café"});
  EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
  EXPECT_EQ(set.out, shownPath + ": ID3v2.3 tag saved\n");
  EXPECT_EQ(AlbumOf(kCafe), "Caf\xC3\xA9");

  const test::TagsOutcome json = test::RunTagsOnBytes({"show", "--json", Native(kCafe)});
  EXPECT_EQ(json.exitCode, 0);
  const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8());
  const QJsonObject report = document.array()[0].toObject();
  EXPECT_EQ(report["file"].toString(), shownPath);
  EXPECT_FALSE(report.contains("error"));

  const test::TagsOutcome text = test::RunTagsOnBytes({"show", Native(kNaive)});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_TRUE(text.out.startsWith(QFile::decodeName(Native(kNaive)) + "\n"));
}

// Through the program: the arguments reach the command as the bytes given.
TEST_F(ByteNamesTest, TheProgramTakesTheNameFromItsCommandLine) {
  QProcess process;
  process.start("/bin/sh",
                {"-c", R"sh(exec "$0" tags show --json "$(printf '%s/caf\351.mp3' "$1")")sh",
                 QString::fromStdString(test::TagvaleExecutable().string()),
                 QString::fromStdString(dir_.path().string())});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QJsonObject report =
      QJsonDocument::fromJson(process.readAllStandardOutput()).array()[0].toObject();
  EXPECT_TRUE(report["file"].toString().endsWith(kCafeShown));
  EXPECT_EQ(report["tag"].toObject()["version"].toString(), "2.3");
}

}  // namespace
}  // namespace tagvale

// A file another program still has open for writing (a podcast download
// landing in a collection folder during a scheduled run) is never replaced
// under it: `tags set` and a run that would grow its tag refuse it and name
// it, and every byte the other program writes afterwards is in the file.
#include <gtest/gtest.h>

#include <QProcess>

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

// A process that opens `path` for appending, says "ready", and appends the
// line it reads from its standard input.
class Downloader {
 public:
  explicit Downloader(const QString& path) {
    process_.start(
        "/bin/sh",
        {"-c", R"(exec 3>>"$1"; echo ready; read line; printf %s "$line" >&3)", "sh", path});
    EXPECT_TRUE(process_.waitForReadyRead(30000));
    EXPECT_EQ(process_.readLine(), "ready\n");
  }
  void AppendAndFinish(const QByteArray& bytes) {
    process_.write(bytes + "\n");
    process_.closeWriteChannel();
    EXPECT_TRUE(process_.waitForFinished(30000));
    EXPECT_EQ(process_.exitCode(), 0);
  }

 private:
  QProcess process_;
};

TEST(FileInUseTest, AFileBeingWrittenIsRefusedAndKeepsWhatTheWriterAddsAfterwards) {
  test::TempDir dir;
  // No padding: any change grows the tag, so the file would be replaced.
  const Bytes audio = corpus::MakeMpegAudio(4);
  const Bytes original = Tag(3, 0, Frame23("TALB", B("\0Old"))) + audio;
  test::WriteFileBytes(dir / "download.mp3", original);
  test::WriteFileBytes(dir / "done.mp3", original);
  const QString path = test::QPath(dir / "download.mp3");

  Downloader downloader(path);
  const test::TagsOutcome set = test::RunTags({"set", path, "--album", "A longer album"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_EQ(set.err, "tagvale: " + path +
                         ": The file is open in another program; the file is left as it is\n");
  EXPECT_EQ(test::ReadFileBytes(dir / "download.mp3"), original);

  const std::vector<CollectionRecord> collections{
      test::Collection("Podcasts", dir.path(), {.album = true})};
  RunWork work([&] { return collections; }, MakeId3RunTag);
  work.Execute();
  EXPECT_TRUE(work.Report().Error.isEmpty());
  EXPECT_EQ(work.Report().Warnings,
            QStringList{path + ": left untouched: The file is open in another program"});
  EXPECT_NE(test::ReadFileBytes(dir / "done.mp3"), original) << "the other file is tagged";

  downloader.AppendAndFinish("the rest of the download");
  EXPECT_EQ(test::ReadFileBytes(dir / "download.mp3"),
            original + test::ToBytes("the rest of the download"));

  // Nobody else has it open now.
  EXPECT_EQ(test::RunTags({"set", path, "--album", "A longer album"}).exitCode, 0);
  const QJsonObject report = test::ShowJson({path})[0].toObject();
  EXPECT_EQ(report["tag"].toObject()["frames"].toArray()[0].toObject()["text"].toString(),
            "A longer album");
  const Bytes expectedEnd = audio + test::ToBytes("the rest of the download");
  const Bytes tagged = test::ReadFileBytes(dir / "download.mp3");
  ASSERT_GT(tagged.size(), expectedEnd.size());
  EXPECT_EQ(Slice(tagged, tagged.size() - expectedEnd.size(), expectedEnd.size()), expectedEnd);
}

}  // namespace
}  // namespace tagvale

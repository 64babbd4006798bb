// `tagvale --run-now --dry-run` end to end: over a generated world it shows
// exactly what the real run then changes, compared with `tags show --json`
// before and after that run, and it changes nothing itself.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "generated_world.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;
using test::GeneratedWorld;
using test::RunTagvale;

// One process shows all the files. The test pairs entry i of the result with world.Files()[i], so
// it relies on the answer keeping the order of the arguments.
QJsonArray ShowTags(const std::vector<fs::path>& files) {
  QStringList arguments{"tags", "show", "--json"};
  for (const fs::path& file : files) arguments << QString::fromStdString(file.string());
  return QJsonDocument::fromJson(RunTagvale(arguments).out.toUtf8()).array();
}

// What the dry run tells of a tag header: its version and size, or null.
QJsonValue Header(const QJsonValue& tag) {
  // A file without a tag must compare equal to a null in the dry run's list, not to an object with
  // empty fields.
  if (tag.isNull()) return QJsonValue();
  return QJsonObject{{"version", tag["version"]}, {"size", tag["size"]}};
}

// Frames with the same id are gathered in one array in their order in the tag, so repeated frames
// are compared as a list. A null tag has no frames and gives an empty map.
std::map<QString, QJsonArray> FramesById(const QJsonValue& tag) {
  std::map<QString, QJsonArray> frames;
  for (const QJsonValue& frame : tag["frames"].toArray())
    frames[frame["id"].toString()].append(frame);
  return frames;
}

// The frames that differ between two `tags show` tags: id -> [before, after].
std::map<QString, QJsonArray> ChangedFrames(const QJsonValue& before, const QJsonValue& after) {
  std::map<QString, QJsonArray> changed;
  auto old = FramesById(before);
  auto now = FramesById(after);
  // Both maps are walked to catch ids that were removed as well as added. operator[] puts an empty
  // array where an id is missing, so a TALB new to the file becomes [[], [frame]]. Inserting is
  // sound here because it does not invalidate the iterators of a std::map.
  for (const auto* frames : {&old, &now}) {
    for (const auto& [id, unused] : *frames) {
      if (old[id] != now[id]) changed[id] = QJsonArray{old[id], now[id]};
    }
  }
  return changed;
}

// Brings the dry run's own list into the shape ChangedFrames gives, so that the two maps can be
// compared whole.
std::map<QString, QJsonArray> ListedFrames(const QJsonValue& change) {
  std::map<QString, QJsonArray> listed;
  for (const QJsonValue& frame : change["frames"].toArray()) {
    listed[frame["id"].toString()] = QJsonArray{frame["before"], frame["after"]};
  }
  return listed;
}

// Returns the lines without their start. An empty start keeps each line, which the test uses to
// split the run's output before filtering it.
QStringList LinesStartingWith(const QString& text, const QString& start) {
  QStringList lines;
  for (const QString& line : text.split('\n')) {
    if (line.startsWith(start)) lines << line.mid(start.size());
  }
  return lines;
}

TEST(DryRunCommandTest, ShowsExactlyWhatTheRunThenChangesAndChangesNothing) {
  test::TempDir dir;
  const GeneratedWorld world(dir.path(), 2);
  // The snapshot and the shown tags must be taken before either command, as the real run changes
  // the files for good.
  const auto untouched = world.Snapshot();
  const QJsonArray before = ShowTags(world.Files());

  const test::Outcome dryRun =
      RunTagvale({"--run-now", "--dry-run", "--json", "--data-dir", world.DataDirArgument()});
  ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
  // This compares bytes and times of the MP3 files. The data folder is not part of a snapshot, so
  // the undo file is looked for separately.
  EXPECT_EQ(world.Snapshot(), untouched);
  EXPECT_FALSE(fs::exists(world.DataDir() / "Tagvale.undo"));

  const test::Outcome run = RunTagvale({"--run-now", "--data-dir", world.DataDirArgument()});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray after = ShowTags(world.Files());
  // The loop below reads before[i] and after[i] with one index, so unequal lengths must end the
  // test here.
  ASSERT_EQ(after.size(), before.size());

  const QJsonObject shown = QJsonDocument::fromJson(dryRun.out.toUtf8()).object();
  std::map<QString, QJsonValue> listed;
  for (const QJsonValue& change : shown["changes"].toArray()) {
    // emplace does not replace an entry and returns false for a known key, which shows a file
    // listed twice.
    EXPECT_TRUE(listed.emplace(change["file"].toString(), change).second) << "listed twice";
  }
  const auto written = world.Snapshot();
  int changedFiles = 0;
  for (qsizetype i = 0; i < before.size(); ++i) {
    const QString file = before[i]["file"].toString();
    SCOPED_TRACE(file.toStdString());
    // A file is listed when the run writes it, also when only bytes that
    // `tags show` does not tell change (a text encoding, the padding).
    const bool changed = written.at(world.Files()[i]).bytes != untouched.at(world.Files()[i]).bytes;
    // An assertion rather than an expectation, because the checks below look the file up in
    // `listed`, and operator[] would quietly add a missing one and spoil the count at the end.
    ASSERT_EQ(listed.contains(file), changed);
    if (!changed) continue;
    ++changedFiles;
    const QJsonValue oldTag = before[i]["tag"];
    const QJsonValue newTag = after[i]["tag"];
    EXPECT_EQ(listed[file]["before"], Header(oldTag));
    EXPECT_EQ(listed[file]["after"], Header(newTag));
    EXPECT_EQ(ListedFrames(listed[file]), ChangedFrames(oldTag, newTag));
  }
  // Each changed file was found in the list, so equal counts mean nothing else is listed. For each
  // number that is 6 tagged and 1 untagged file in "show", 2 in "dated", 2 in "shared" and 1 in
  // "quiet": 12, and 24 for two.
  EXPECT_EQ(static_cast<int>(listed.size()), changedFiles);
  // Every kind but the steady files and the other container.
  EXPECT_EQ(changedFiles, 2 * 12);

  QStringList statistics;
  for (const QJsonValue& line : shown["statistics"].toArray()) statistics << line.toString();
  EXPECT_EQ(statistics, LinesStartingWith(run.out, "").filter(" file(s) in folder "));
  QStringList warnings;
  for (const QJsonValue& line : shown["warnings"].toArray()) warnings << line.toString();
  // The real run puts its warnings on stderr behind the program's name, which the JSON leaves out.
  // The single one is for the RIFF file.
  EXPECT_EQ(warnings, LinesStartingWith(run.err, "tagvale: "));
  EXPECT_EQ(warnings.size(), 1);
  EXPECT_TRUE(shown["error"].isNull());
}

TEST(DryRunCommandTest, TextFormShowsEachChangedFrameTheWarningsAndTheStatistics) {
  test::TempDir dir;
  const GeneratedWorld world(dir.path(), 1);
  const test::Outcome dryRun =
      RunTagvale({"--run-now", "--dry-run", "--data-dir", world.DataDirArgument()});
  ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
  const QString show = QString::fromStdString((dir.path() / "show").string());
  // One string for the whole block also fixes the order of its lines. The title is made from the
  // file's name: "no tag 1.mp3" loses its digit and extension but keeps the space, giving "no tag
  // ".
  EXPECT_TRUE(dryRun.out.contains(show + "/no tag 1.mp3\n"
                                         "  tag none -> ID3v2.4, 4086 bytes after the header\n"
                                         "  TALB none -> (text) text=\"New album\"\n"
                                         "  TPE1 none -> (list) items=[\"New artist\"]\n"
                                         "  TRCK none -> (text) text=\"1\"\n"
                                         "  TIT2 none -> (text) text=\"no tag \"\n"))
      << dryRun.out.toStdString();
  // Digits go from anywhere in the name: "v23 grows 1.mp3" becomes "v grows ".
  EXPECT_TRUE(dryRun.out.contains("  TIT2 (text) text=\"Old title\" -> (text) text=\"v grows \"\n"))
      << dryRun.out.toStdString();
  EXPECT_TRUE(dryRun.out.contains(show + "/riff.mp3: left untouched, it is a RIFF file"));
  // "Quiet" is the last collection in the settings, and its statistics line must be the last thing
  // printed.
  EXPECT_TRUE(
      dryRun.out.endsWith(QString("1 file(s) in folder %1 for MP3 Collection \"Quiet\"\n")
                              .arg(QString::fromStdString((dir.path() / "quiet").string()))));
}

}  // namespace
}  // namespace tagvale

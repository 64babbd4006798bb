// `tagvale --undo-last-run` end to end: after a run over a generated world
// every file is given back byte-identical with its modification time, a file
// edited since is left as edited and named, undoing twice does nothing the
// second time, and the data folder's run lock keeps runs and undos apart.
#include <gtest/gtest.h>

#include <QLockFile>

#include "generated_world.h"
#include "run/tag_update_run.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;
using test::GeneratedWorld;
using test::RunTagvale;

QString Text(const fs::path& path) {
  return QString::fromStdString(path.string());
}

TEST(UndoCommandTest, GivesBackEveryFileAsItWasAndLeavesAFileEditedSinceAlone) {
  test::TempDir dir;
  const GeneratedWorld world(dir.path(), 2);
  const auto beforeRun = world.Snapshot();
  const test::Outcome run = RunTagvale({"--run-now", "--data-dir", world.DataDirArgument()});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const auto afterRun = world.Snapshot();
  int written = 0;
  for (const auto& [file, state] : afterRun) written += state.bytes != beforeRun.at(file).bytes;
  ASSERT_EQ(written, 2 * 12);  // tags of every version grown, changed in place, created

  const fs::path edited = dir.path() / "show" / "v23 in place 1.mp3";
  ASSERT_EQ(RunTagvale({"tags", "set", Text(edited), "--title", "Edited by hand"}).exitCode, 0);
  const test::FileState editedState = world.Snapshot().at(edited);

  const test::Outcome undo = RunTagvale({"--undo-last-run", "--data-dir", world.DataDirArgument()});
  EXPECT_EQ(undo.exitCode, 1);
  EXPECT_EQ(undo.err, "tagvale: " + Text(edited) + ": changed since the run, left as it is\n");
  EXPECT_TRUE(undo.out.contains("restored: " + Text(dir.path() / "show" / "v22 grows 1.mp3")))
      << undo.out.toStdString();
  EXPECT_TRUE(undo.out.endsWith("Undo of the last run: 23 of 24 file(s) restored.\n"))
      << undo.out.toStdString();
  const auto undone = world.Snapshot();
  for (const auto& [file, state] : undone) {
    EXPECT_TRUE(state == (file == edited ? editedState : beforeRun.at(file))) << file;
  }

  const test::Outcome again =
      RunTagvale({"--undo-last-run", "--data-dir", world.DataDirArgument()});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out, "Nothing to undo: the last run was undone already.\n");
  EXPECT_EQ(world.Snapshot(), undone);
}

TEST(UndoCommandTest, WaitsForNoRunAndHasNothingToUndoBeforeTheFirstRun) {
  test::TempDir dir;
  const GeneratedWorld world(dir.path(), 1);
  const auto files = world.Snapshot();
  {
    // A run (or another undo) holding the data folder.
    QLockFile lock(Text(world.DataDir() / kRunLockFileName));
    ASSERT_TRUE(lock.tryLock(0));
    const test::Outcome locked =
        RunTagvale({"--undo-last-run", "--data-dir", world.DataDirArgument()});
    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_TRUE(locked.err.startsWith("tagvale: a run or an undo is going on in the data folder"))
        << locked.err.toStdString();
  }
  // What a run killed between making its lock file and writing to it leaves
  // holds up nothing.
  test::WriteFileBytes(world.DataDir() / kRunLockFileName, {});
  const test::Outcome nothing =
      RunTagvale({"--undo-last-run", "--data-dir", world.DataDirArgument()});
  EXPECT_EQ(nothing.exitCode, 0);
  EXPECT_EQ(nothing.out, "Nothing to undo: no run has changed a file in this data folder.\n");
  EXPECT_EQ(world.Snapshot(), files);
}

}  // namespace
}  // namespace tagvale

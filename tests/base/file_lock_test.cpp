/*
 * Checks that a lock file is refused while its holder lives and taken over once the holder is
 * gone. The holder is played in turn by bytes left in the file, by another lock object in this
 * process, and by a forked child that gets killed. A fresh temporary folder for each case keeps
 * one case's file from deciding the next.
 */
#include "base/file_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QLockFile>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

QString Text(const fs::path& path) {
  return QString::fromStdString(path.string());
}

TEST(FileLockTest, WhatAKilledHolderLeftInTheFileIsTakenOverAndRemovedOnUnlock) {
  struct Case {
    const char* what;
    std::optional<std::string> left;
  };
  // The number 999999999 is above the highest process number Linux gives out, so it can't belong
  // to a running process.
  const Case cases[] = {
      {"no file", std::nullopt},
      {"an empty file (killed between making the file and writing to it)", ""},
      {"the number of a process that ended", "999999999\n"},
      {"text that names no holder", "\x01garbage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path file = dir / "Tagvale.run.lock";
    // No value leaves the file out altogether, while an empty string makes an empty file.
    if (c.left) test::WriteFileBytes(file, test::ToBytes(*c.left));
    FileLock lock(Text(file));
    ASSERT_TRUE(lock.TryLock());
    EXPECT_EQ(test::ReadFileBytes(file), test::ToBytes(std::to_string(::getpid()) + "\n"));
    lock.Unlock();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(lock.TryLock());  // and it can be taken again
  }
}

TEST(FileLockTest, AHolderInThisProcessKeepsItUntilItUnlocks) {
  struct Holder {
    const char* what;
    // The returned function shares ownership of the lock object. Without that the object would be
    // destroyed when take returns, and the lock would go with it.
    std::function<std::function<void()>(const QString&)> take;  // returns the unlock
  };
  const Holder holders[] = {
      {"another lock object",
       [](const QString& path) {
         auto other = std::make_shared<FileLock>(path);
         EXPECT_TRUE(other->TryLock());
         return [other] { other->Unlock(); };
       }},
      {"a QLockFile, as the tests of other programs hold it",
       [](const QString& path) {
         auto other = std::make_shared<QLockFile>(path);
         EXPECT_TRUE(other->tryLock(0));
         return [other] { other->unlock(); };
       }},
  };
  for (const Holder& holder : holders) {
    SCOPED_TRACE(holder.what);
    test::TempDir dir;
    const QString path = Text(dir / "Tagvale.run.lock");
    const std::function<void()> unlock = holder.take(path);
    FileLock lock(path);
    EXPECT_FALSE(lock.TryLock());
    EXPECT_FALSE(lock.IsLocked());
    unlock();
    EXPECT_TRUE(lock.TryLock());
  }
}

// The system lets go of a killed holder's lock at once: the next holder does
// not wait for the holder's parent to collect it.
TEST(FileLockTest, AKilledHolderInAnotherProcessHoldsNothingEvenBeforeItIsReaped) {
  test::TempDir dir;
  const QString path = Text(dir / "Tagvale.run.lock");
  // The pipe tells the parent when the child has tried the lock, so the test needs no sleep.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held(path);
    const char locked = held.TryLock() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t written = ::write(ready[1], &locked, 1);
    // The child must not return into the test runner, and it has to keep the lock until it is
    // killed.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char locked = 0;
  // Waits for the child's answer. The parent has closed its own writing end, so a child that died
  // early gives 0 bytes here instead of an endless wait.
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(locked, 'y');
  FileLock lock(path);
  EXPECT_FALSE(lock.TryLock());

  ::kill(child, SIGKILL);
  siginfo_t info{};
  // WNOWAIT waits for the child's end but leaves it a zombie. Its process number still exists
  // then, so a check by number alone would take it for a living holder.
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  EXPECT_TRUE(lock.TryLock());  // the child is a zombie, not yet reaped
  ::waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace tagvale

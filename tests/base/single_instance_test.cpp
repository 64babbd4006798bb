#include "base/single_instance.h"

#include <gtest/gtest.h>

#include <QLockFile>
#include <filesystem>
#include <optional>
#include <string>

#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

QString Text(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// A tray program killed at any moment must not keep the next one from
// starting: the lock file it left, whatever it holds, is taken over.
TEST(SingleInstanceTest, WhatADeadHolderLeftNeverKeepsTheProgramFromStarting) {
  const std::optional<std::string> leftovers[] = {std::nullopt, "", "999999999\n",
                                                  "999999999\nTagvale\nhost\n"};
  for (const auto& left : leftovers) {
    SCOPED_TRACE(left ? "left: \"" + *left + "\"" : "no file");
    test::TempDir dir;
    if (left) test::WriteFileBytes(dir / "Tagvale.lock", test::ToBytes(*left));
    SingleInstance instance(Text(dir.path()));
    EXPECT_EQ(instance.TryAcquire(), SingleInstance::Outcome::Acquired);
  }
}

TEST(SingleInstanceTest, ARunningCopyHoldsItAndAFolderThatCannotHoldItFails) {
  test::TempDir dir;
  SingleInstance first(Text(dir.path()));
  ASSERT_EQ(first.TryAcquire(), SingleInstance::Outcome::Acquired);
  SingleInstance second(Text(dir.path()));
  EXPECT_EQ(second.TryAcquire(), SingleInstance::Outcome::HeldElsewhere);

  // An earlier version of the program held the same file through QLockFile.
  test::TempDir otherDir;
  QLockFile earlier(Text(otherDir / "Tagvale.lock"));
  ASSERT_TRUE(earlier.tryLock(0));
  SingleInstance beside(Text(otherDir.path()));
  EXPECT_EQ(beside.TryAcquire(), SingleInstance::Outcome::HeldElsewhere);

  SingleInstance nowhere(Text(dir / "no such folder"));
  EXPECT_EQ(nowhere.TryAcquire(), SingleInstance::Outcome::Failed);
}

}  // namespace
}  // namespace tagvale

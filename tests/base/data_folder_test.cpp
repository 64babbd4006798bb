/*
 * Checks which folder holds the program's data and how the paths in it are built. Choose gets all
 * its inputs as arguments, so one table can try it on many prepared folders. Select and Set keep
 * the folder in state that the static path methods read. That state outlives a test, so each test
 * that reads a path sets the folder first.
 */
#include "base/data_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>

#include "base/app_folder.h"
#include "scoped_environment.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

QString ToQString(const fs::path& path) {
  return QString::fromStdString(path.string());
}

TEST(DataFolderTest, ChoosesRequestedThenPortableCopyThenConfigurationFolder) {
  test::TempDir temp;
  const fs::path empty = temp / "empty";
  const fs::path emptyReadOnly = temp / "empty-read-only";
  const fs::path portable = temp / "portable";
  const fs::path portableReadOnly = temp / "portable-read-only";
  const fs::path settingsFolder = temp / "settings-is-a-folder";
  for (const fs::path& folder : {empty, emptyReadOnly, portable, portableReadOnly}) {
    fs::create_directories(folder);
  }
  // A folder that bears the settings file's name: existence alone must not make a portable copy,
  // so this case expects the configuration folder.
  fs::create_directories(settingsFolder / kSettingsFileName);
  for (const fs::path& folder : {portable, portableReadOnly}) {
    test::WriteFileBytes(folder / kSettingsFileName, test::ToBytes("<ID3Updater/>"));
  }
  // Owner read and execute without write: the settings file can still be found inside, but nothing
  // new can be made there.
  for (const fs::path& folder : {emptyReadOnly, portableReadOnly}) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const QString config = ToQString(temp / "config");

  struct Case {
    QString requested;
    fs::path program;
    QString expected;
  };
  const Case cases[] = {
      {"/chosen", portable, "/chosen"},
      {"", portable, ToQString(portable)},
      {"", portableReadOnly, ToQString(portableReadOnly)},
      // A writable program folder is an installed program's folder as often
      // as not (root, a prefix in the home folder): never written to unasked.
      {"", empty, config},
      {"", emptyReadOnly, config},
      {"", settingsFolder, config},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::Choose(c.requested, ToQString(c.program), config), c.expected)
        << c.program.string();
  }
  // Removing an entry needs write permission on the folder that holds it, so it is given back
  // before the temporary folder is cleaned up.
  for (const fs::path& folder : {emptyReadOnly, portableReadOnly}) {
    fs::permissions(folder, fs::perms::owner_all);
  }
}

TEST(DataFolderTest, SelectedFolderIsCreatedAndNamesTheDataFiles) {
  test::TempDir temp;
  const QString requested = ToQString(temp / "data" / "nested");
  ASSERT_TRUE(DataFolder::Select(requested));
  EXPECT_TRUE(QDir(requested).exists());
  EXPECT_EQ(DataFolder::Path(), requested + "/");
  EXPECT_EQ(DataFolder::SettingsPath(), requested + "/DI3DedUrizezi.xml");
  EXPECT_EQ(DataFolder::ActivityPath(), requested + "/Tagvale.dat");
  // Unlike the other two names, this one follows the running program, here test_base.
  EXPECT_EQ(DataFolder::IniPath(), requested + "/test_base.INI");

  DataFolder::Set("");  // relative paths are made absolute
  EXPECT_EQ(DataFolder::Path(), QDir::currentPath() + "/");
}

TEST(DataFolderTest, WithoutARequestTheUsersConfigurationFolderIsCreated) {
  test::TempDir temp;
  // The variable must be set before Select, which looks up the configuration folder when no
  // request is given.
  const test::ScopedEnvironment config("XDG_CONFIG_HOME", (temp / "config").string());
  // The test program's own folder is writable and holds no settings file.
  ASSERT_TRUE(DataFolder::Select(""));
  const QString expected = ToQString(temp / "config" / "test_base");
  EXPECT_EQ(DataFolder::Path(), expected + "/");
  EXPECT_TRUE(QDir(expected).exists());
}

}  // namespace
}  // namespace tagvale

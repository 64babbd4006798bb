#include "base/data_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <filesystem>

#include "base/app_folder.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

QString ToQString(const fs::path& path) {
  return QString::fromStdString(path.string());
}

TEST(DataFolderTest, ChoosesRequestedThenProgramThenConfigurationFolder) {
  test::TempDir temp;
  const fs::path program = temp / "program";
  const fs::path withSettings = temp / "with-settings";
  fs::create_directories(program);
  fs::create_directories(withSettings);
  test::WriteFileBytes(withSettings / kSettingsFileName, test::ToBytes("<ID3Updater/>"));
  const QString config = ToQString(temp / "config");

  EXPECT_EQ(DataFolder::Choose("/chosen", ToQString(program), config), "/chosen");
  EXPECT_EQ(DataFolder::Choose("", ToQString(program), config), ToQString(program));

  // A read-only program folder is still used when it holds the settings file.
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(withSettings, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(DataFolder::Choose("", ToQString(withSettings), config), ToQString(withSettings));
  if (geteuid() != 0) {  // root may write anywhere
    EXPECT_EQ(DataFolder::Choose("", ToQString(program), config), config);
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
  EXPECT_EQ(DataFolder::IniPath(), requested + "/test_base.INI");

  DataFolder::Set("");  // relative paths are made absolute
  EXPECT_EQ(DataFolder::Path(), QDir::currentPath() + "/");
}

}  // namespace
}  // namespace tagvale

/*
 * Checks how the program finds its own folder and words its version. Both lookups are compared
 * with the running test executable, so they need the QCoreApplication that main creates before the
 * tests run. The lookup by file name builds its expected text with FormatVersionText, which the
 * table before it pins down.
 */
#include "base/app_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tagvale {
namespace {

TEST(GetAppFolderTest, IsTheExecutablesAbsoluteFolderWithATrailingSlash) {
  const QString folder = GetAppFolder();
  ASSERT_TRUE(folder.endsWith('/'));
  EXPECT_TRUE(QDir::isAbsolutePath(folder));
  const QString executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_TRUE(QFileInfo::exists(folder + executableName));
  EXPECT_EQ(folder, QFileInfo(folder).canonicalFilePath() + '/');
}

TEST(FormatVersionTextTest, LeavesOutTheThirdNumber) {
  struct Case {
    QString version;
    QString expected;
  };
  const Case cases[] = {
      {"1.0.0.14", "1.0.14"},
      {"2.5.7.1", "2.5.1"},
      {"", ".."},
      {"3.1", "3.1."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatVersionText(c.version), c.expected) << c.version.toStdString();
  }
}

TEST(GetFileVersionTextTest, OnlyTheProgramsOwnExecutableHasAVersion) {
  const QString own = FormatVersionText(TAGVALE_VERSION_TEXT);
  const QString path = QCoreApplication::applicationFilePath();
  EXPECT_EQ(GetFileVersionText(QFileInfo(path).fileName()), own);
  EXPECT_EQ(GetFileVersionText(path), own);
  EXPECT_EQ(GetFileVersionText("Tagvale.exe"), "");
  EXPECT_EQ(GetFileVersionText("/no/such/file"), "");
  EXPECT_EQ(GetFileVersionText(""), "");
}

}  // namespace
}  // namespace tagvale

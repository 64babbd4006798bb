// The libraries the built program and its tray module need, read from their
// dynamic sections: the program itself needs no window library, so that a
// command without windows starts without loading and relocating any of them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

// The NEEDED entries of `file`, as readelf -d lists them.
QStringList NeededLibraries(const fs::path& file) {
  QProcess readelf;
  readelf.start(QStringLiteral("readelf"), {"-d", "-W", QString::fromStdString(file.string())});
  EXPECT_TRUE(readelf.waitForFinished(60000)) << "readelf (binutils) did not run";
  EXPECT_EQ(readelf.exitCode(), 0) << readelf.readAllStandardError().toStdString();
  QStringList needed;
  static const QRegularExpression entry(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
  for (const QByteArray& line : readelf.readAllStandardOutput().split('\n')) {
    if (const auto match = entry.match(QString::fromUtf8(line)); match.hasMatch())
      needed.append(match.captured(1));
  }
  return needed;
}

TEST(LinkedLibrariesTest, TheWindowLibrariesAreTheTrayModulesAlone) {
  const QStringList program = NeededLibraries(test::TagvaleExecutable());
  const QStringList module = NeededLibraries(test::TrayModule());
  // Both read: a list that could not be read would pass the checks below.
  ASSERT_TRUE(program.contains("libQt6Core.so.6")) << program.join(' ').toStdString();
  ASSERT_TRUE(module.contains("libQt6Core.so.6")) << module.join(' ').toStdString();
  for (const char* library :
       {"libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Network.so.6", "libQt6DBus.so.6"}) {
    EXPECT_FALSE(program.contains(library)) << "the program needs " << library;
    EXPECT_TRUE(module.contains(library)) << "the tray module does not need " << library;
  }
}

}  // namespace
}  // namespace tagvale

// The program starting the tray program from its module: a module that is
// missing, or that loads without the tray program's entry, ends the program
// with a message that names the module and exit code 1.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "base/tray_entry.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  QString errors;
};

// Runs the program copied into `folder`, without arguments: the tray
// program, whose module it looks for from that folder.
Outcome RunCopyIn(const fs::path& folder) {
  const fs::path program = folder / "tagvale";
  fs::copy_file(test::TagvaleExecutable(), program, fs::copy_options::overwrite_existing);
  QProcess process;
  process.start(QString::fromStdString(program.string()), {});
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(TrayLoaderTest, AMissingModuleOrEntryEndsWithAMessageNamingTheModule) {
  test::TempDir dir;
  const QString prefix = QStringLiteral("tagvale: cannot start the tray program: ");

  const Outcome missing = RunCopyIn(dir.path());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.errors.startsWith(prefix)) << missing.errors.toStdString();
  EXPECT_TRUE(missing.errors.contains(kTrayModuleFileName)) << missing.errors.toStdString();

  fs::copy_file(test::ModuleWithoutEntry(), dir / kTrayModuleFileName);
  const Outcome withoutEntry = RunCopyIn(dir.path());
  EXPECT_EQ(withoutEntry.exitCode, 1);
  EXPECT_TRUE(withoutEntry.errors.startsWith(prefix)) << withoutEntry.errors.toStdString();
  EXPECT_TRUE(
      withoutEntry.errors.contains(QString::fromStdString((dir / kTrayModuleFileName).string())))
      << withoutEntry.errors.toStdString();
  EXPECT_TRUE(withoutEntry.errors.contains(kTrayProgramEntryName))
      << withoutEntry.errors.toStdString();
}

}  // namespace
}  // namespace tagvale

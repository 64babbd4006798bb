// The tray program as a process: one copy per user, a second one ends at
// once; `tags` and `--run-now` are not held up by it; no display, no start;
// no module, no start, and the commands work without it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <fstream>

#include "tagged_mp3_maker.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

QString QPath(const fs::path& path) {
  return QString::fromStdString(path.string());
}

class TrayProgramTest : public testing::Test {
 protected:
  TrayProgramTest() {
    fs::create_directories(Runtime());
    fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
  }
  ~TrayProgramTest() override {
    for (QProcess* process : {&first_, &second_}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(10000);
      }
    }
  }

  fs::path Runtime() const { return dir_ / "runtime"; }

  // The environment of a desktop session without a display of its own.
  QProcessEnvironment Environment(bool display = true) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QPath(Runtime()));
    environment.insert("XDG_CACHE_HOME", QPath(dir_ / "cache"));
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");  // the first copy is killed
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    if (display)
      environment.insert("QT_QPA_PLATFORM", "offscreen");
    else
      environment.remove("QT_QPA_PLATFORM");
    return environment;
  }

  void StartTagvale(QProcess& process, const QStringList& arguments, bool display = true) {
    process.setProcessEnvironment(Environment(display));
    process.start(QString::fromStdString(test::TagvaleExecutable().string()), arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
  }

  // Runs a copy to its end: its exit code, and its standard error.
  std::pair<int, QString> RunTagvale(const QStringList& arguments, bool display = true) {
    QProcess process;
    StartTagvale(process, arguments, display);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
  }

  test::TempDir dir_;
  QProcess first_, second_;
};

TEST_F(TrayProgramTest, ASecondCopyEndsAtOnceWhileTheFirstRunsOnAndCommandsAreNotHeldUp) {
  const QString data = QPath(dir_ / "data");
  StartTagvale(first_, {"--data-dir", data});
  // The first copy holds the lock once its window is up (it waits in the
  // welcome page, as at a first start).
  for (int i = 0; i < 600 && !fs::exists(Runtime() / "Tagvale.lock"); ++i) QThread::msleep(100);
  ASSERT_TRUE(fs::exists(Runtime() / "Tagvale.lock"));

  const auto [secondExit, secondErr] = RunTagvale({"--data-dir", QPath(dir_ / "other")});
  EXPECT_EQ(secondExit, 0);
  EXPECT_TRUE(secondErr.isEmpty()) << secondErr.toStdString();
  EXPECT_FALSE(fs::exists(dir_ / "other"));  // it ended before choosing its data folder
  EXPECT_EQ(first_.state(), QProcess::Running);

  // Commands without windows do not take the tray program's lock.
  const auto [runNowExit, runNowErr] = RunTagvale({"--run-now", "--data-dir", data});
  EXPECT_EQ(runNowExit, 1);
  EXPECT_TRUE(runNowErr.startsWith("No Collection found")) << runNowErr.toStdString();
  const fs::path song = dir_ / "song.mp3";
  corpus::WriteMp3File(song, corpus::MakeTag(3, {{"TIT2", "Intro"}}), 2000);
  QProcess tags;
  StartTagvale(tags, {"tags", "show", QPath(song)});
  ASSERT_TRUE(tags.waitForFinished(60000));
  EXPECT_EQ(tags.exitCode(), 0);
  EXPECT_TRUE(QString::fromUtf8(tags.readAllStandardOutput()).contains("Intro"));
  EXPECT_EQ(first_.state(), QProcess::Running);
}

TEST_F(TrayProgramTest, WithoutADisplayItSaysSoAndTakesNoLock) {
  const auto [exitCode, err] = RunTagvale({"--data-dir", QPath(dir_ / "data")}, false);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(err, "tagvale: no display: use tagvale --run-now for a run without windows\n");
  EXPECT_FALSE(fs::exists(Runtime() / "Tagvale.lock"));
  EXPECT_FALSE(fs::exists(dir_ / "data"));

  // The commands that need no display work as before.
  EXPECT_EQ(RunTagvale({"--version"}, false).first, 0);
  EXPECT_EQ(RunTagvale({"--run-now", "--data-dir", QPath(dir_ / "data")}, false).first, 1);
}

// The program copied into a prefix of its own, with its tray module missing or
// replaced by a file that is no library.
TEST_F(TrayProgramTest, WithoutAUsableModuleItSaysWhichFileAndWhyAndTakesNoLock) {
  const fs::path prefix = fs::canonical(dir_.path());
  const fs::path program = prefix / "bin" / "tagvale";
  fs::create_directories(program.parent_path());
  fs::copy_file(test::TagvaleExecutable(), program);
  const fs::path notALibrary = program.parent_path() / "tagvale-tray.so";

  struct Case {
    const char* name;
    bool writeNotALibrary;
    std::string file;  // the start of the file named
    std::string reason;
  };
  const Case cases[] = {
      // Missing: named where it is installed.
      {"missing", false, (prefix / "lib").string(), "No such file or directory"},
      // Found beside the program, as in the build tree, but no library.
      {"not a library", true, notALibrary.string(), "invalid ELF header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.writeNotALibrary) std::ofstream(notALibrary) << std::string(4096, 'x');
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(QString::fromStdString(program.string()), {"--data-dir", QPath(dir_ / "data")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.starts_with("tagvale: cannot start the tray program: ")) << err;
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find("tagvale-tray.so"), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(Runtime() / "Tagvale.lock"));
    EXPECT_FALSE(fs::exists(dir_ / "data"));
  }

  // The commands without windows need no module.
  QProcess version;
  version.setProcessEnvironment(Environment());
  version.start(QString::fromStdString(program.string()), {"--version"});
  ASSERT_TRUE(version.waitForFinished(60000));
  EXPECT_EQ(version.exitCode(), 0);
  EXPECT_TRUE(version.readAllStandardOutput().startsWith("tagvale "));
}

}  // namespace
}  // namespace tagvale

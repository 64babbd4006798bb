// `tagvale --autostart`: the desktop entry it writes, how it reads one back,
// and the command end to end against a temporary configuration folder.
#include "cli/autostart_command.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as empty text, which lets a test check for a missing entry by
// comparing with "".
QString ReadText(const fs::path& path) {
  QFile file(QString::fromStdString(path.string()));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns the first Exec line together with its key, or an empty string if there is none, so a
// missing line fails the comparison instead of stopping the test.
QString ExecLine(const QString& entry) {
  for (const QString& line : entry.split(u'\n')) {
    if (line.startsWith("Exec=")) return line;
  }
  return {};
}

TEST(AutostartEntryTextTest, ExecLineQuotesAndEscapesAsDesktopEntriesRequire) {
  struct Case {
    QString program, dataDir, execLine;
  };
  // Two layers apply in turn. A quote inside the path first becomes \" and then, with the
  // backslash doubled, \\". A backslash becomes two and then four. A space or an apostrophe only
  // calls for the outer quotes. The line break in the last row is written as a backslash and an n,
  // so the Exec value stays on one line.
  const Case cases[] = {
      {"/usr/bin/tagvale", "", "Exec=/usr/bin/tagvale"},
      {"/usr/bin/tagvale", "/home/ann/tags", "Exec=/usr/bin/tagvale --data-dir /home/ann/tags"},
      {"/opt/My Apps/tagvale", "", R"(Exec="/opt/My Apps/tagvale")"},
      // Inside quotes ", `, $ and \ take a backslash; the string value then
      // doubles every backslash.
      {"/opt/a\"b`c$d\\e/tagvale", "", R"(Exec="/opt/a\\"b\\`c\\$d\\\\e/tagvale")"},
      // A percent sign would be a field code unless doubled.
      {"/opt/100%/tagvale", "/data/50% off",
       R"(Exec=/opt/100%%/tagvale --data-dir "/data/50%% off")"},
      {"/opt/tagvale", "/data/it's", R"(Exec=/opt/tagvale --data-dir "/data/it's")"},
      {"/opt/tagvale", "/data/two\nlines", R"(Exec=/opt/tagvale --data-dir "/data/two\nlines")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExecLine(AutostartEntryText(c.program, c.dataDir)), c.execLine)
        << c.program.toStdString();
  }
}

TEST(IsAutostartEntryOnTest, OnUnlessMissingOrSwitchedOffByTheDesktop) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    bool on;
  };
  // The switches count only in the [Desktop Entry] group, so Hidden=true under an action group
  // leaves the entry on. Spaces around the equals sign are allowed. The name is also used as the
  // file name, so it must differ from row to row.
  const Case cases[] = {
      {"missing", nullptr, false},
      {"plain", "[Desktop Entry]\nType=Application\nExec=tagvale\n", true},
      {"hidden", "[Desktop Entry]\nExec=tagvale\nHidden=true\n", false},
      {"hidden false", "[Desktop Entry]\nExec=tagvale\nHidden=false\n", true},
      {"gnome off", "[Desktop Entry]\nExec=tagvale\nX-GNOME-Autostart-enabled = false\n", false},
      {"gnome on", "[Desktop Entry]\nExec=tagvale\nX-GNOME-Autostart-enabled=true\n", true},
      {"other group", "[Desktop Entry]\nExec=tagvale\n[Desktop Action x]\nHidden=true\n", true},
  };
  test::TempDir temp;
  for (const Case& c : cases) {
    const fs::path path = temp / (std::string(c.name) + ".desktop");
    if (c.text) test::WriteFileBytes(path, test::ToBytes(c.text));
    EXPECT_EQ(IsAutostartEntryOn(QString::fromStdString(path.string())), c.on) << c.name;
  }
}

struct Outcome {
  int exitCode = -1;
  QString out, err;
};

// Runs the built program as a separate process, with a temporary folder as its working folder and
// as the home of its configuration. The autostart entry of the user who runs the tests is thus
// left alone, and each test starts without an entry.
class AutostartCommandTest : public testing::Test {
 protected:
  // The working folder matters: a relative --data-dir is resolved against it. A run that takes
  // over 30 seconds is reported as a failure, but the test goes on with whatever the process has
  // given so far.
  Outcome Run(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(temp_.path().string()));
    process.start(QString::fromStdString(test::TagvaleExecutable().string()), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  Outcome Run(const QStringList& arguments) { return Run(arguments, WithConfigHome()); }

  // Starts from the real environment, so that everything else the program needs to run is kept,
  // and replaces only the configuration folder.
  QProcessEnvironment WithConfigHome() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", Path("config"));
    return environment;
  }
  QString Path(const std::string& name) const {
    return QString::fromStdString((temp_ / name).string());
  }
  // Reads the file anew on each call, so it shows what the latest run left behind.
  QString Entry() const { return ReadText(temp_ / "config/autostart/org.tagvale.Tagvale.desktop"); }

  test::TempDir temp_;
};

TEST_F(AutostartCommandTest, OnWritesTheEntryForThisProgramOffRemovesItAloneTells) {
  const QString entryPath = Path("config/autostart/org.tagvale.Tagvale.desktop");
  // The entry names the program by its path with links resolved, so the expected path is resolved
  // in the same way.
  const QString program =
      QFileInfo(QString::fromStdString(test::TagvaleExecutable().string())).canonicalFilePath();

  // Not even the configuration folder exists yet. Having no entry is a normal answer, "off" with
  // exit code 0, and not an error.
  Outcome outcome = Run({"--autostart"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "off\n");

  outcome = Run({"--autostart", "on"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out, "on: " + entryPath + "\n");
  EXPECT_EQ(ExecLine(Entry()), "Exec=" + program);
  EXPECT_EQ(Run({"--autostart"}).out, "on: " + entryPath + "\n");

  // The data folder goes into the entry, made absolute: the session starts
  // the program in the home folder.
  outcome = Run({"--autostart=on", "--data-dir", "data"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  // "data" was given relative to the temporary working folder, so the entry must hold the full
  // path below it. The comparison expects paths that need no quoting.
  EXPECT_EQ(ExecLine(Entry()), "Exec=" + program + " --data-dir " + Path("data"));

  outcome = Run({"--autostart", "off"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.out, "off\n");
  EXPECT_FALSE(QFileInfo::exists(entryPath));
  // Switching off what is already off succeeds too.
  EXPECT_EQ(Run({"--autostart", "off"}).exitCode, 0);
}

TEST_F(AutostartCommandTest, AnEntrySwitchedOffByTheDesktopIsOffUntilSwitchedOnAgain) {
  ASSERT_EQ(Run({"--autostart", "on"}).exitCode, 0);
  // The added line belongs to the [Desktop Entry] group because that is the last group in the
  // entry, which also ends with a line break.
  const std::string switchedOff = (Entry() + "X-GNOME-Autostart-enabled=false\n").toStdString();
  test::WriteFileBytes(temp_ / "config/autostart/org.tagvale.Tagvale.desktop",
                       test::ToBytes(switchedOff));
  EXPECT_EQ(Run({"--autostart"}).out, "off\n");
  // Switching on writes the entry afresh instead of keeping the old one, so the desktop's switch
  // is gone afterwards.
  ASSERT_EQ(Run({"--autostart", "on"}).exitCode, 0);
  EXPECT_FALSE(Entry().contains("X-GNOME-Autostart-enabled"));
}

// Versions before the desktop id wrote "tagvale.desktop"; after an upgrade
// that entry still starts the program at login.
TEST_F(AutostartCommandTest, AnEntryUnderTheEarlierNameCountsAndIsReplacedOrRemoved) {
  const fs::path earlier = temp_ / "config/autostart/tagvale.desktop";
  const std::string earlierEntry =
      "[Desktop Entry]\nType=Application\nName=Tagvale\nExec=/usr/bin/tagvale\nIcon=tagvale\n";
  fs::create_directories(earlier.parent_path());

  test::WriteFileBytes(earlier, test::ToBytes(earlierEntry));
  // The path reported is that of the file found, here the earlier name.
  EXPECT_EQ(Run({"--autostart"}).out, "on: " + Path("config/autostart/tagvale.desktop") + "\n");
  Outcome outcome = Run({"--autostart", "on"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out, "on: " + Path("config/autostart/org.tagvale.Tagvale.desktop") + "\n");
  EXPECT_FALSE(fs::exists(earlier));  // else the session starts the program twice
  EXPECT_TRUE(Entry().contains("\nIcon=org.tagvale.Tagvale\n"));

  // Both files exist now: the new one from the run before and the earlier one put back here.
  // Switching off has to remove both, or the one left would still start the program.
  test::WriteFileBytes(earlier, test::ToBytes(earlierEntry));
  outcome = Run({"--autostart", "off"});
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_EQ(outcome.out, "off\n");
  EXPECT_FALSE(fs::exists(earlier));
  EXPECT_EQ(Entry(), "");

  // Switched off by the desktop, it is off.
  test::WriteFileBytes(earlier, test::ToBytes(earlierEntry + "Hidden=true\n"));
  // The new entry was removed above, so this answer rests on the earlier file alone.
  EXPECT_EQ(Run({"--autostart"}).out, "off\n");
}

TEST_F(AutostartCommandTest, WithoutXdgConfigHomeTheEntryGoesUnderTheHomeFolder) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("XDG_CONFIG_HOME");
  // HOME points into the temporary folder, or the run would write to the real home folder of the
  // user.
  environment.insert("HOME", Path("home"));
  const Outcome outcome = Run({"--autostart", "on"}, environment);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
  EXPECT_TRUE(fs::is_regular_file(temp_ / "home/.config/autostart/org.tagvale.Tagvale.desktop"));
}

TEST_F(AutostartCommandTest, AnEntryThatCannotBeWrittenFailsWithOneLine) {
  // A file where the autostart folder should be: not even root can create it.
  fs::create_directories(temp_ / "config");
  test::WriteFileBytes(temp_ / "config/autostart", test::ToBytes("not a folder"));
  const Outcome outcome = Run({"--autostart", "on"});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.out, "");
  // One line break means one line of error text. Together with the empty standard output, a script
  // can tell the failure from an "on" or "off" answer.
  EXPECT_EQ(outcome.err.count(u'\n'), 1) << outcome.err.toStdString();
}

}  // namespace
}  // namespace tagvale

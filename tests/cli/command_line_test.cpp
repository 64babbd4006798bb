/*
 * Checks the command line at two levels: tables of argument lists go straight to ParseCommandLine,
 * and a few go to the built program in a QProcess. Each row states what is expected of one
 * argument list, so a new option mostly means new rows. The parser tables need no process, while
 * the program table shows that an action ends in the right exit code and output.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "test_files.h"

namespace tagvale {
namespace {

TEST(CommandLineTest, ParsesKnownArgumentsAndRejectsOthers) {
  using Action = CommandLine::Action;
  struct Case {
    QStringList arguments;
    Action action;
    QString dataDir;
  };
  // The first element stands for the program's name, as in argv, so a lone "tagvale" means no
  // arguments and starts the tray. --dry-run and --full each need --run-now, and --json needs a
  // dry run; rows with the options in another order hold that order does not matter.
  const Case cases[] = {
      {{"tagvale"}, Action::StartTray, ""},
      {{"tagvale", "--help"}, Action::ShowHelp, ""},
      {{"tagvale", "--version"}, Action::ShowVersion, ""},
      {{"tagvale", "--data-dir", "/tmp/x"}, Action::StartTray, "/tmp/x"},
      {{"tagvale", "--data-dir=/tmp/y"}, Action::StartTray, "/tmp/y"},
      {{"tagvale", "--run-now"}, Action::RunNow, ""},
      {{"tagvale", "--run-now", "--data-dir", "/tmp/z"}, Action::RunNow, "/tmp/z"},
      {{"tagvale", "--data-dir=/tmp/z", "--run-now"}, Action::RunNow, "/tmp/z"},
      {{"tagvale", "--run-now", "--dry-run"}, Action::DryRun, ""},
      {{"tagvale", "--dry-run", "--json", "--run-now"}, Action::DryRun, ""},
      {{"tagvale", "--undo-last-run", "--data-dir", "/tmp/u"}, Action::UndoLastRun, "/tmp/u"},
      {{"tagvale", "--run-now", "--full"}, Action::RunNow, ""},
      {{"tagvale", "--full", "--dry-run", "--run-now"}, Action::DryRun, ""},
      {{"tagvale", "--full"}, Action::Invalid, ""},
      {{"tagvale", "--undo-last-run", "--full"}, Action::Invalid, ""},
      {{"tagvale", "--watch", "--data-dir", "/tmp/w"}, Action::Watch, "/tmp/w"},
      {{"tagvale", "--watch", "--run-now"}, Action::Invalid, ""},
      {{"tagvale", "--watch", "--dry-run"}, Action::Invalid, ""},
      {{"tagvale", "--dry-run"}, Action::Invalid, ""},
      {{"tagvale", "--run-now", "--json"}, Action::Invalid, ""},
      {{"tagvale", "--undo-last-run", "--run-now"}, Action::Invalid, ""},
      {{"tagvale", "--undo-last-run", "--json"}, Action::Invalid, ""},
      {{"tagvale", "--run-now", "--bogus"}, Action::Invalid, ""},
      {{"tagvale", "--data-dir"}, Action::Invalid, ""},
      {{"tagvale", "--bogus"}, Action::Invalid, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.dataDir, c.dataDir);
    // A reason and Action::Invalid come together: a row fails if a refusal gives no error text, or
    // if an accepted line carries one.
    EXPECT_EQ(line.error.isEmpty(), c.action != Action::Invalid);
    // Worked out from the arguments instead of a column: `--run-now --json` contains --json but is
    // Invalid, so json must stay false there.
    EXPECT_EQ(line.json, c.arguments.contains("--json") && c.action == Action::DryRun);
    EXPECT_EQ(line.full, c.arguments.contains("--full") && c.action != Action::Invalid);
  }
}

TEST(CommandLineTest, AutostartTakesAnOptionalOnOrOffAndStandsAlone) {
  using Action = CommandLine::Action;
  struct Case {
    QStringList arguments;
    Action action;
    QString autostart;
  };
  // A bare --autostart leaves the text empty. In `--autostart --data-dir /d` the next argument is
  // an option and must not be taken as the value. An empty value after the equals sign is refused,
  // unlike no value.
  const Case cases[] = {
      {{"tagvale", "--autostart"}, Action::Autostart, ""},
      {{"tagvale", "--autostart", "on"}, Action::Autostart, "on"},
      {{"tagvale", "--autostart=off"}, Action::Autostart, "off"},
      {{"tagvale", "--autostart", "--data-dir", "/d"}, Action::Autostart, ""},
      {{"tagvale", "--data-dir", "/d", "--autostart", "on"}, Action::Autostart, "on"},
      {{"tagvale", "--autostart", "yes"}, Action::Invalid, ""},
      {{"tagvale", "--autostart="}, Action::Invalid, ""},
      {{"tagvale", "--autostart", "on", "--run-now"}, Action::Invalid, ""},
      {{"tagvale", "--run-now", "--autostart"}, Action::Invalid, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.autostart, c.autostart) << c.arguments.join(' ').toStdString();
  }
}

TEST(CommandLineTest, ProgramAnswersHelpVersionAndBadArguments) {
  struct Case {
    QStringList arguments;
    int exitCode;
    QString stdoutStart;
  };
  // TAGVALE_VERSION_TEXT is joined to the literal before it, so it has to be a string literal
  // itself.
  const Case cases[] = {
      {{"--help"}, 0, "Usage: tagvale"},
      {{"--version"}, 0, "tagvale " TAGVALE_VERSION_TEXT},
      {{"--no-such-option"}, 2, ""},
  };
  for (const Case& c : cases) {
    QProcess process;
    process.start(QString::fromStdString(test::TagvaleExecutable().string()), c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), c.exitCode) << c.arguments.join(' ').toStdString();
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // The output is cut to the length of the expected start. For the refused row that length is 0,
    // so two empty strings are compared and stdout is left open.
    EXPECT_EQ(output.left(c.stdoutStart.size()), c.stdoutStart)
        << c.arguments.join(" ").toStdString() << ": " << output.toStdString();
    if (c.exitCode == 2) {
      const QString error = QString::fromUtf8(process.readAllStandardError());
      EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    }
  }
}

}  // namespace
}  // namespace tagvale

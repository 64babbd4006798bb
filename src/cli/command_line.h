// The program's command line: what to do, parsed from the arguments.
#pragma once

#include <QString>
#include <QStringList>

namespace tagvale {

struct CommandLine {
  enum class Action {
    StartTray,
    RunNow,
    Watch,
    DryRun,
    UndoLastRun,
    ShowHelp,
    ShowVersion,
    Tags,
    Autostart,
    Invalid
  };

  Action action = Action::StartTray;
  QString dataDir;            // --data-dir, empty when not given
  bool json = false;          // --json, for Action::DryRun
  bool full = false;          // --full, for Action::RunNow and Action::DryRun: read every file
  QStringList tagsArguments;  // for Action::Tags: the arguments after "tags"
  QString autostart;          // for Action::Autostart: "on", "off", or empty to ask
  QString error;              // one line for Action::Invalid
};

CommandLine ParseCommandLine(const QStringList& arguments);

// Usage text printed by --help.
QString UsageText();

}  // namespace tagvale

// Program entry: parses the command line first, then either loads the tray
// program's module (which creates its own QApplication) or creates the
// QCoreApplication of everything that works without a display.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/autostart_command.h"
#include "cli/command_line.h"
#include "cli/dry_run_command.h"
#include "cli/run_now_command.h"
#include "cli/tags_command.h"
#include "cli/tray_loader.h"
#include "cli/undo_command.h"
#include "cli/watch_command.h"
#include "run/id3_run_tag.h"

namespace {

// The arguments as QCoreApplication::arguments() gives them on this system.
QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
  const tagvale::CommandLine line = tagvale::ParseCommandLine(ArgumentsOf(argc, argv));
  if (line.action == tagvale::CommandLine::Action::StartTray) {
    return tagvale::StartTrayProgram(argc, argv, line.dataDir);
  }

  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("Tagvale");
  QCoreApplication::setApplicationVersion(TAGVALE_VERSION_TEXT);
  switch (line.action) {
    case tagvale::CommandLine::Action::ShowHelp:
      std::fputs(qPrintable(tagvale::UsageText()), stdout);
      return 0;
    case tagvale::CommandLine::Action::ShowVersion:
      std::printf("tagvale %s\n", TAGVALE_VERSION_TEXT);
      return 0;
    case tagvale::CommandLine::Action::Tags: {
      QTextStream out(stdout);
      QTextStream err(stderr);
      // File names are bytes that need not be valid text: the arguments as given.
      QList<QByteArray> arguments;
      for (int i = 2; i < argc; ++i) arguments.append(argv[i]);
      return tagvale::RunTagsCommand(arguments, out, err);
    }
    case tagvale::CommandLine::Action::Invalid:
      std::fprintf(stderr, "tagvale: %s\n", qPrintable(line.error));
      return 2;
    case tagvale::CommandLine::Action::RunNow:
      return tagvale::RunNowCommand(line.dataDir, tagvale::MakeId3RunTag, line.full);
    case tagvale::CommandLine::Action::Watch:
      return tagvale::WatchCommand(line.dataDir, tagvale::MakeId3RunTag);
    case tagvale::CommandLine::Action::DryRun:
      return tagvale::DryRunCommand(line.dataDir, line.json, tagvale::MakeId3RunTag, line.full);
    case tagvale::CommandLine::Action::UndoLastRun:
      return tagvale::UndoLastRunCommand(line.dataDir);
    case tagvale::CommandLine::Action::Autostart:
      return tagvale::AutostartCommand(line.autostart, line.dataDir);
    case tagvale::CommandLine::Action::StartTray:
      break;
  }
  return 1;
}

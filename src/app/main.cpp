// Program entry: parses the command line and hands over to what it asks for.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "app/command_line.h"
#include "app/run_now_command.h"
#include "app/tags_command.h"
#include "run/id3_run_tag.h"

// Turns the parsed command line into one action and that action's exit status. The
// QCoreApplication comes first because the arguments are read through it. Help and version end
// with 0, a rejected command line with 2 and its error on stderr, and the tray start with 1; tags
// and the immediate run return the status of the command they call.
int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName("Tagvale");
  QCoreApplication::setApplicationVersion(TAGVALE_VERSION_TEXT);

  const tagvale::CommandLine line = tagvale::ParseCommandLine(QCoreApplication::arguments());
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
      // Starts at 2 to leave out the program and the word "tags": `tagvale tags show a.mp3` passes
      // on "show" and "a.mp3".
      for (int i = 2; i < argc; ++i) arguments.append(argv[i]);
      return tagvale::RunTagsCommand(arguments, out, err);
    }
    case tagvale::CommandLine::Action::Invalid:
      std::fprintf(stderr, "tagvale: %s\n", qPrintable(line.error));
      return 2;
    case tagvale::CommandLine::Action::RunNow:
      return tagvale::RunNowCommand(line.dataDir, tagvale::MakeId3RunTag);
    case tagvale::CommandLine::Action::StartTray:
      std::fputs("tagvale: the tray program is not available in this build yet\n", stderr);
      return 1;
  }
  return 1;
}

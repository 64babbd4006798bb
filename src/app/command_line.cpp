/*
 * Turns the argument list into a CommandLine value and carries nothing out itself. The loop sets
 * the action and the data folder but only collects the options that depend on other options;
 * WithRunOptions judges those once all arguments are known, so their order does not matter.
 * Mistakes come back as the Invalid action with a message, not as an exception.
 */
#include "app/command_line.h"

namespace tagvale {

namespace {

// Starts from a fresh CommandLine, so nothing parsed before the mistake reaches the caller.
CommandLine Invalid(const QString& message) {
  CommandLine line;
  line.action = CommandLine::Action::Invalid;
  line.error = message;
  return line;
}

// --dry-run and --json change --run-now; --undo-last-run stands alone.
CommandLine WithRunOptions(CommandLine line, const QStringList& options) {
  // Taken before the action is replaced below, because the checks depend on whether --run-now was
  // given.
  const bool runNow = line.action == CommandLine::Action::RunNow;
  const bool dryRun = options.contains("--dry-run");
  const bool undo = options.contains("--undo-last-run");
  line.json = options.contains("--json");
  if (undo && (runNow || dryRun || line.json))
    return Invalid("--undo-last-run takes no other action");
  if (dryRun && !runNow) return Invalid("--dry-run goes with --run-now");
  // The check above has already tied a dry run to --run-now, so testing dryRun covers both.
  // "--run-now --json" fails here.
  if (line.json && !dryRun) return Invalid("--json goes with --run-now --dry-run");
  if (undo) line.action = CommandLine::Action::UndoLastRun;
  // Replaces RunNow, so callers see a dry run as an action of its own. It cannot override
  // UndoLastRun, as that pair was refused above.
  if (dryRun) line.action = CommandLine::Action::DryRun;
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  QStringList runOptions;
  // Index 0 is the program's name, and value() gives an empty string when there is no argument 1.
  // The word is recognised only in this place; after another option it is an unknown argument.
  if (arguments.value(1) == "tags") {
    line.action = CommandLine::Action::Tags;
    line.tagsArguments = arguments.mid(2);
    return line;
  }
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // Returns at once, so later arguments are not checked: "--help --bogus" shows the help, while
    // "--bogus --help" is invalid.
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::ShowHelp;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::ShowVersion;
      return line;
    }
    if (argument == "--run-now") {
      line.action = CommandLine::Action::RunNow;
      continue;
    }
    if (argument == "--dry-run" || argument == "--undo-last-run" || argument == "--json") {
      runOptions << argument;
      continue;
    }
    if (argument == "--data-dir") {
      if (i + 1 >= arguments.size()) return Invalid("--data-dir needs a folder");
      // The increment consumes the folder, so the loop does not judge it as an option. If the
      // option is repeated, the last folder wins.
      line.dataDir = arguments[++i];
      continue;
    }
    if (argument.startsWith("--data-dir=")) {
      line.dataDir = argument.mid(QStringLiteral("--data-dir=").size());
      continue;
    }
    return Invalid(QStringLiteral("unknown argument '%1' (see --help)").arg(argument));
  }
  return WithRunOptions(line, runOptions);
}

QString UsageText() {
  return QStringLiteral(
      "Usage: tagvale [--data-dir DIR]\n"
      "       tagvale --run-now [--dry-run [--json]] [--data-dir DIR]\n"
      "       tagvale --undo-last-run [--data-dir DIR]\n"
      "       tagvale tags show [--json] FILE...\n"
      "       tagvale tags set FILE... [--album T] [--artist T] [--title T] [--track T]\n"
      "                                [--text ID=T] [--remove ID]\n"
      "Keeps the ID3v2 tags of the MP3 files in your collections in order.\n"
      "\n"
      "  --run-now        run one tag update over all collections, print its\n"
      "                   report and exit (0 done, 1 on an error or nothing to run)\n"
      "  --dry-run        with --run-now: print what the run would change, write\n"
      "                   nothing (--json: as JSON)\n"
      "  --undo-last-run  put back the tags the last run changed\n"
      "  --data-dir DIR   folder of the settings file and the activity file\n"
      "  --help           show this text\n"
      "  --version        show the program's version\n"
      "  tags show        print each file's ID3v2 tag (--json: as JSON)\n"
      "  tags set         change frames and save; --artist and --text may be repeated\n");
}

}  // namespace tagvale

/*
 * Turns the program's arguments into one CommandLine, which holds a single action and its options.
 * ParseCommandLine reads them from left to right, and SetAction refuses a second, different
 * command. Options that depend on --run-now are only noted on the way and checked at the end by
 * WithDryRun, so their order does not matter. A mistake yields a line with Action::Invalid and a
 * message; nothing is printed here.
 */
#include "cli/command_line.h"

namespace tagvale {

namespace {

constexpr char kOneCommand[] =
    "--run-now, --watch, --undo-last-run and --autostart cannot be combined";

// Starts from a fresh CommandLine, so nothing parsed before the mistake reaches the caller.
CommandLine Invalid(const QString& message) {
  CommandLine line;
  line.action = CommandLine::Action::Invalid;
  line.error = message;
  return line;
}

// Two commands in one command line would leave one of them silently undone.
bool SetAction(CommandLine& line, CommandLine::Action action) {
  // StartTray is the default and here means that no command has been given yet. Repeating the same
  // command is accepted.
  if (line.action != CommandLine::Action::StartTray && line.action != action) return false;
  line.action = action;
  return true;
}

// --dry-run, --json and --full change --run-now.
CommandLine WithDryRun(CommandLine line, bool dryRun) {
  // Runs after all arguments are read, so "--dry-run --run-now" works like "--run-now --dry-run".
  if (dryRun && line.action != CommandLine::Action::RunNow) {
    return Invalid("--dry-run goes with --run-now");
  }
  // Has to come before the action becomes DryRun below, or --full together with --dry-run would be
  // refused.
  if (line.full && line.action != CommandLine::Action::RunNow) {
    return Invalid("--full goes with --run-now");
  }
  // A dry run has already been tied to --run-now above, so this one test covers both conditions of
  // --json.
  if (line.json && !dryRun) return Invalid("--json goes with --run-now --dry-run");
  if (dryRun) line.action = CommandLine::Action::DryRun;
  return line;
}

}  // namespace

// One flat case per option; the score counts each case as a branch.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  // Kept outside CommandLine because the caller learns of a dry run through Action::DryRun.
  bool dryRun = false;
  // "tags" is a command only as the first argument after the program name; further on it is an
  // unknown argument. Whatever follows it is handed over unchecked, options included. value()
  // gives an empty string when there is no argument at all.
  if (arguments.value(1) == "tags") {
    line.action = CommandLine::Action::Tags;
    line.tagsArguments = arguments.mid(2);
    return line;
  }
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // Sets the action directly, not through SetAction, so help can be asked for after any command.
    // It returns at once: "--help --bogus" shows the help, while "--bogus --help" is an error.
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::ShowHelp;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::ShowVersion;
      return line;
    }
    if (argument == "--run-now") {
      if (!SetAction(line, CommandLine::Action::RunNow)) return Invalid(kOneCommand);
      continue;
    }
    if (argument == "--watch") {
      if (!SetAction(line, CommandLine::Action::Watch)) return Invalid(kOneCommand);
      continue;
    }
    if (argument == "--undo-last-run") {
      if (!SetAction(line, CommandLine::Action::UndoLastRun)) return Invalid(kOneCommand);
      continue;
    }
    if (argument == "--full") {
      line.full = true;
      continue;
    }
    // One branch serves both flags, and the conditional below picks the variable to set.
    if (argument == "--dry-run" || argument == "--json") {
      (argument == "--json" ? line.json : dryRun) = true;
      continue;
    }
    if (argument == "--autostart" || argument.startsWith("--autostart=")) {
      if (!SetAction(line, CommandLine::Action::Autostart)) return Invalid(kOneCommand);
      // The setting may be left out: then a following option is not it.
      const bool joined = argument.contains(u'=');
      // "--autostart --data-dir DIR" therefore asks for the state, while "--autostart off" takes
      // the next argument as its setting.
      if (!joined && (i + 1 >= arguments.size() || arguments[i + 1].startsWith('-'))) continue;
      // section() returns all that follows the first equals sign, and ++i keeps the loop from
      // reading a separate setting again as an argument of its own.
      line.autostart = joined ? argument.section(u'=', 1) : arguments[++i];
      // "--autostart=" is refused here as well, so an empty setting can only mean that it was left
      // out.
      if (line.autostart != "on" && line.autostart != "off") {
        return Invalid("--autostart takes on or off");
      }
      continue;
    }
    if (argument == "--data-dir") {
      // The next argument is the folder whatever it looks like, even with a leading dash. If the
      // option is repeated, the last folder counts.
      if (i + 1 >= arguments.size()) return Invalid("--data-dir needs a folder");
      line.dataDir = arguments[++i];
      continue;
    }
    if (argument.startsWith("--data-dir=")) {
      // Later equals signs stay part of the folder's name. With nothing after the sign the folder
      // is empty, the same as when the option is not given.
      line.dataDir = argument.mid(QStringLiteral("--data-dir=").size());
      continue;
    }
    return Invalid(QStringLiteral("unknown argument '%1' (see --help)").arg(argument));
  }
  return WithDryRun(line, dryRun);
}

// The parser does not use this text, so an option added or changed above must be changed here by
// hand.
QString UsageText() {
  return QStringLiteral(
      "Usage: tagvale [--data-dir DIR]\n"
      "  or:  tagvale --run-now [--full] [--dry-run [--json]] [--data-dir DIR]\n"
      "  or:  tagvale --watch [--data-dir DIR]\n"
      "  or:  tagvale --undo-last-run [--data-dir DIR]\n"
      "  or:  tagvale --autostart [on|off] [--data-dir DIR]\n"
      "  or:  tagvale tags show [--json] FILE...\n"
      "  or:  tagvale tags set FILE... SETTING...\n"
      "Keeps the ID3v2 tags of the MP3 files in your collections in order.\n"
      "\n"
      "  --run-now             run one tag update over all collections, print its\n"
      "                        report and exit (0 done, 1 on an error or nothing to\n"
      "                        run); a file the last run left right and that has\n"
      "                        not changed since, under the same rules, is counted\n"
      "                        but not read\n"
      "  --full                with --run-now: read every file, and learn afresh\n"
      "                        which files are right\n"
      "  --dry-run             with --run-now: print what the run would change,\n"
      "                        write nothing (--json: as JSON), and how many\n"
      "                        files it did not need to read\n"
      "  --watch               run once, then tag new MP3 files as they arrive in\n"
      "                        the collections' folders (a run once the folders\n"
      "                        have been quiet for 5 seconds), printing each\n"
      "                        run's report, until SIGTERM or Ctrl+C, which end\n"
      "                        the run going on after its current file; for a\n"
      "                        service: systemctl --user enable --now\n"
      "                        tagvale-watch\n"
      "  --undo-last-run       put back the tags the last run changed; the next\n"
      "                        run reads the files put back\n"
      "  --autostart [on|off]  start the tray program at login (on) or no longer\n"
      "                        (off), with --data-dir on that folder; alone: say\n"
      "                        whether it does\n"
      "  --data-dir DIR        folder of the settings file, the activity file and\n"
      "                        what the runs know of the files\n"
      "  --help                show this text\n"
      "  --version             show the program's version\n"
      "  tags show             print each file's ID3v2 tag (--json: as JSON)\n"
      "  tags set              change frames and save, SETTING being --album T,\n"
      "                        --artist T, --title T, --track T, --text ID=T or\n"
      "                        --remove ID; --artist and --text may be repeated\n");
}

}  // namespace tagvale

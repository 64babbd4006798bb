/*
 * Picks the command for the first argument, `show` or `set`, and gives it the rest. ParseAndRun
 * needs a default-constructible command and calls Run only after Parse has succeeded.
 */
#include "cli/tags_command.h"

#include "cli/tags_set_command.h"
#include "cli/tags_show_command.h"

namespace tagvale {

namespace {

constexpr int kBadArguments = 2;

template <typename Command>
int ParseAndRun(const QList<QByteArray>& arguments, QTextStream& out, QTextStream& err) {
  Command command;
  QString error;
  if (!command.Parse(arguments, error)) {
    err << "tagvale: " << error << Qt::endl;
    return kBadArguments;
  }
  return command.Run(out, err);
}

}  // namespace

int RunTagsCommand(const QList<QByteArray>& arguments, QTextStream& out, QTextStream& err) {
  // value(0) gives an empty array when there are no arguments, where indexing would be out of
  // range. Only the verb is decoded; the rest stay bytes, as they may hold file names.
  const QString verb = QString::fromLocal8Bit(arguments.value(0));
  const QList<QByteArray> rest = arguments.mid(1);
  if (verb == "show") return ParseAndRun<TagsShowCommand>(rest, out, err);
  if (verb == "set") return ParseAndRun<TagsSetCommand>(rest, out, err);
  err << "tagvale: tags needs 'show' or 'set'"
      << (verb.isEmpty() ? QString() : QStringLiteral(", not '%1'").arg(verb)) << Qt::endl;
  return kBadArguments;
}

}  // namespace tagvale

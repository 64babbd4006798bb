// `tagvale tags show|set ...`: reading and editing tags from the command line.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace tagvale {

// Runs the verb that starts `arguments` (the arguments after "tags"). Exit
// code 2 with one line on `err` for wrong arguments; otherwise the verb's.
int RunTagsCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace tagvale

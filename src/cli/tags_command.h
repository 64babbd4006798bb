// `tagvale tags show|set ...`: reading and editing tags from the command line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QTextStream>

namespace tagvale {

// Runs the verb that starts `arguments` (the arguments after "tags", as the
// system gave them: a file name is bytes that need not be valid text). Exit
// code 2 with one line on `err` for wrong arguments; otherwise the verb's.
int RunTagsCommand(const QList<QByteArray>& arguments, QTextStream& out, QTextStream& err);

}  // namespace tagvale

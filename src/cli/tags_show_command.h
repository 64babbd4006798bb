// `tagvale tags show [--json] FILE...`: prints each file's tag.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextStream>

namespace tagvale {

class TagsShowCommand {
 public:
  // Takes the arguments after "show" as given (files named by their bytes).
  // False, with a one-line `error`, when they are wrong.
  bool Parse(const QList<QByteArray>& arguments, QString& error);
  // Prints every file's report to `out` (text, or one JSON array) and one
  // line per file that could not be read to `err`. 0 when every file was
  // read, else 1.
  int Run(QTextStream& out, QTextStream& err) const;

 private:
  bool json_ = false;
  QList<QByteArray> files_;
};

}  // namespace tagvale

/*
 * Reads a report for each file and prints it at once as text, or gathers the reports and prints
 * them together as JSON. Parse has to succeed before Run, since it sets the file list and the
 * output form.
 */
#include "cli/tags_show_command.h"

#include <QFile>
#include <vector>

#include "cli/tag_report.h"
#include "cli/tag_report_formats.h"

namespace tagvale {

bool TagsShowCommand::Parse(const QList<QByteArray>& arguments, QString& error) {
  bool optionsEnded = false;
  for (const QByteArray& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--json") {
      json_ = true;
    } else if (!optionsEnded && argument.startsWith('-')) {
      error = QStringLiteral("tags show: unknown option '%1'").arg(QFile::decodeName(argument));
      return false;
    } else {
      files_ << argument;
    }
  }
  if (files_.isEmpty()) {
    error = "tags show needs at least one file";
    return false;
  }
  return true;
}

int TagsShowCommand::Run(QTextStream& out, QTextStream& err) const {
  std::vector<TagReport> reports;
  int exitCode = 0;
  for (const QByteArray& file : files_) {
    TagReport report = ReadTagReport(file);
    if (!report.error.isEmpty()) {
      err << "tagvale: " << report.file << ": " << report.error << Qt::endl;
      exitCode = 1;
    }
    // A file with an error still has its report printed or kept, so the list handed to the JSON
    // writer holds one report per file given.
    if (!json_) out << TagReportText(report) << Qt::flush;
    reports.push_back(std::move(report));
  }
  if (json_) out << TagReportsJson(reports) << Qt::flush;
  return exitCode;
}

}  // namespace tagvale

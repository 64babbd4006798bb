/*
 * Formats a dry run's report as plain text or as JSON. Both forms go through the same changes,
 * each with its tag header and its frames before and after, and then add the run's own results. An
 * empty version stands for a missing tag: "none" in the text, null in the JSON.
 */
#include "cli/dry_run_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "cli/tag_report_formats.h"

namespace tagvale {

namespace {

QString TagHeaderText(const QString& version, qint64 size) {
  if (version.isEmpty()) return "none";
  return QStringLiteral("ID3v%1, %2 bytes after the header").arg(version).arg(size);
}

// A frame id can have several frames on one side and none on the other, as when a frame is added:
// "none" then stands before the arrow.
QString FramesText(const std::vector<FrameReport>& frames) {
  if (frames.empty()) return "none";
  QStringList texts;
  for (const FrameReport& frame : frames) texts << FrameText(frame);
  return texts.join(" | ");
}

QJsonValue TagHeaderJson(const QString& version, qint64 size) {
  if (version.isEmpty()) return QJsonValue();
  return QJsonObject{{"version", version}, {"size", size}};
}

QJsonArray FramesJson(const std::vector<FrameReport>& frames) {
  QJsonArray array;
  for (const FrameReport& frame : frames) array.append(FrameJson(frame));
  return array;
}

// QJsonObject sorts its keys, so the output does not follow the order written here.
QJsonObject ChangeJson(const TagChange& change) {
  QJsonArray frames;
  for (const FrameChange& frame : change.frames) {
    frames.append(QJsonObject{{"id", frame.id},
                              {"before", FramesJson(frame.before)},
                              {"after", FramesJson(frame.after)}});
  }
  return QJsonObject{{"file", change.file},
                     {"before", TagHeaderJson(change.versionBefore, change.sizeBefore)},
                     {"after", TagHeaderJson(change.versionAfter, change.sizeAfter)},
                     {"frames", frames}};
}

QString NotReadText(int count) {
  return QStringLiteral("%1 file(s) not read: as the last run left them, under the same rules")
      .arg(count);
}

}  // namespace

QString DryRunText(const DryRunReport& report) {
  QString text;
  for (const TagChange& change : report.changes) {
    text += change.file + "\n";
    text += "  tag " + TagHeaderText(change.versionBefore, change.sizeBefore) + " -> " +
            TagHeaderText(change.versionAfter, change.sizeAfter) + "\n";
    for (const FrameChange& frame : change.frames) {
      text += "  " + frame.id + " " + FramesText(frame.before) + " -> " + FramesText(frame.after) +
              "\n";
    }
  }
  // Warnings, the count of files not read and the run's message come after the changes, and are
  // there even if no file would change.
  for (const QString& warning : report.run.Warnings) text += warning + "\n";
  text += NotReadText(report.run.FilesNotRead) + "\n";
  QString message = report.run.MessageText();
  // The rest of the text ends its lines with a bare newline, so the message is brought into line.
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text + message;
}

QByteArray DryRunJson(const DryRunReport& report) {
  QJsonArray changes;
  for (const TagChange& change : report.changes) changes.append(ChangeJson(change));
  // Each key is present in every report: without an error, "error" is null, and lists with no
  // entries are empty arrays.
  const QJsonObject object{
      {"changes", changes},
      {"warnings", QJsonArray::fromStringList(report.run.Warnings)},
      {"statistics", QJsonArray::fromStringList(report.run.ProcessedInfo)},
      {"notRead", report.run.FilesNotRead},
      {"error", report.run.Error.isEmpty() ? QJsonValue() : QJsonValue(report.run.Error)},
  };
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

}  // namespace tagvale

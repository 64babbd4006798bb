/*
 * Formats tag reports as text lines or as indented JSON, both from the same ReportFields. The text
 * keeps the order of the fields as name=value parts, while a QJsonObject sorts its keys, so the
 * order is lost in JSON. FrameText and FrameJson render a single frame and also serve the
 * functions for whole reports.
 */
#include "cli/tag_report_formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace tagvale {

namespace {

// A value as compact JSON: strings quoted and escaped, so that an empty or
// blank text is visible.
QString CompactJson(const QJsonValue& value) {
  // The value is wrapped in an array because a QJsonDocument holds only an array or an object; the
  // brackets are then cut off. The text a b becomes ["a b"] and then "a b" with its quotes.
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString FieldsText(const ReportFields& fields) {
  QStringList parts;
  for (const auto& [name, value] : fields) parts << name + "=" + CompactJson(value);
  return parts.join(' ');
}

QJsonObject FieldsObject(const ReportFields& fields) {
  QJsonObject object;
  // A repeated name would keep only its last value here, whereas the text form prints both.
  for (const auto& [name, value] : fields) object.insert(name, value);
  return object;
}

QJsonObject ReportObject(const TagReport& report) {
  QJsonObject object{{"file", report.file}};
  if (!report.error.isEmpty()) object.insert("error", report.error);
  if (report.hasTag) {
    QJsonArray frames;
    for (const FrameReport& frame : report.frames) frames.append(FrameJson(frame));
    QJsonObject tag{{"version", report.version}, {"size", report.size}, {"frames", frames}};
    if (!report.damage.isEmpty()) tag.insert("damage", report.damage);
    object.insert("tag", tag);
  } else {
    // The "tag" key is present either way; null says that there is no tag.
    object.insert("tag", QJsonValue());
  }
  object.insert("audio", report.audio.empty() ? QJsonValue() : FieldsObject(report.audio));
  return object;
}

}  // namespace

QString TagReportText(const TagReport& report) {
  // Empty only when there is an error and no tag. A tag of an unsupported version has an error
  // too, but its header line is still printed.
  if (!report.error.isEmpty() && !report.hasTag) return {};
  QString text = report.file + "\n";
  if (report.hasTag) {
    text += QStringLiteral("  ID3v%1 tag, %2 bytes after the header\n")
                .arg(report.version)
                .arg(report.size);
    if (!report.damage.isEmpty()) {
      text += "  damaged: " + report.damage + "; read as far as it goes, never written\n";
    }
  } else {
    text += "  no ID3v2 tag\n";
  }
  for (const FrameReport& frame : report.frames) {
    text += "  " + frame.id + " " + FrameText(frame) + "\n";
  }
  text += report.audio.empty() ? QStringLiteral("  no MPEG audio found\n")
                               : "  audio " + FieldsText(report.audio) + "\n";
  return text;
}

QByteArray TagReportsJson(const std::vector<TagReport>& reports) {
  QJsonArray array;
  for (const TagReport& report : reports) array.append(ReportObject(report));
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QString FrameText(const FrameReport& frame) {
  return "(" + frame.kind + ") " + FieldsText(frame.fields);
}

QJsonObject FrameJson(const FrameReport& frame) {
  QJsonObject object = FieldsObject(frame.fields);
  // Inserted after the fields, so that "id" and "kind" win over a field of the same name.
  object.insert("id", frame.id);
  object.insert("kind", frame.kind);
  return object;
}

}  // namespace tagvale

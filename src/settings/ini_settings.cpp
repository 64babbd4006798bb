/*
 * Supplies QSettings with a plain text INI format and builds the on/off switches on top of it.
 * QSettings calls the reader and writer below to convert between the file's lines and a map whose
 * keys have the form "Section/Key". Both switch functions open the file by path for each call, so
 * no settings object is kept between calls.
 */
#include "settings/ini_settings.h"

#include <QIODevice>
#include <QStringList>
#include <QTextStream>

#include "settings/settings_error.h"

namespace tagvale {

namespace {

// "[Section]" lines open a section; "key=value" lines hold values, both
// sides trimmed; lines starting with ";" or "#" are comments.
bool ReadPlainIni(QIODevice& device, QSettings::SettingsMap& map) {
  QTextStream in(&device);
  QString section;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      section = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    // Skips lines without "=" and lines with nothing before it.
    if (equals <= 0) continue;
    const QString key = line.left(equals).trimmed();
    // Splits at the first "=" only: under [A], the line "b = c=d" stores "c=d" as "A/b". A key
    // that occurs twice keeps its last value.
    map.insert(section.isEmpty() ? key : section + u'/' + key, line.mid(equals + 1).trimmed());
  }
  return in.status() == QTextStream::Ok;
}

// Keys outside any section first, then each section with its keys.
bool WritePlainIni(QIODevice& device, const QSettings::SettingsMap& map) {
  QTextStream out(&device);
  QString section;
  bool first = true;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const qsizetype slash = it.key().indexOf(u'/');
    const QString keySection = slash < 0 ? QString() : it.key().left(slash);
    if (first || keySection != section) {
      if (!first) out << '\n';
      if (!keySection.isEmpty()) out << '[' << keySection << "]\n";
      section = keySection;
      first = false;
    }
    out << it.key().mid(slash + 1) << '=' << it.value().toString() << '\n';
  }
  // Pushes the buffered text to the device first, so that the status also covers a failure in that
  // last write.
  out.flush();
  return out.status() == QTextStream::Ok;
}

QSettings::Format PlainIniFormat() {
  // Static, so the format is registered once; QSettings has only a limited number of custom
  // formats, and each registration takes one.
  static const QSettings::Format format =
      QSettings::registerFormat(QStringLiteral("INI"), &ReadPlainIni, &WritePlainIni);
  return format;
}

}  // namespace

std::unique_ptr<QSettings> OpenIniSettings(const QString& path) {
  return std::make_unique<QSettings>(path, PlainIniFormat());
}

bool ReadIniSwitch(const QString& path, const QString& key) {
  const QString text = OpenIniSettings(path)->value(key).toString();
  bool isNumber = false;
  const qlonglong number = text.toLongLong(&isNumber);
  return isNumber && number != 0;
}

void WriteIniSwitch(const QString& path, const QString& key, bool on) {
  const std::unique_ptr<QSettings> settings = OpenIniSettings(path);
  settings->setValue(key, on ? QStringLiteral("1") : QStringLiteral("0"));
  // Writes now instead of in the destructor, where a failure would come too late for the status
  // test below.
  settings->sync();
  if (settings->status() != QSettings::NoError) {
    throw SettingsError(QStringLiteral("Cannot write the file \"%1\"").arg(path));
  }
}

}  // namespace tagvale

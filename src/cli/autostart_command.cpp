/*
 * Switches the start of the tray program at login on or off, by writing or removing a desktop
 * entry, and reports the state. AutostartCommand does the changes first and then calls PrintState,
 * which reads the files again, so the output shows what is on disk. The entry's command line is
 * escaped twice: ExecArgument quotes each argument, then StringValue escapes the finished line.
 * The file helpers report a failure through Fail and return false, which ends the command with
 * exit code 1.
 */
#include "cli/autostart_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "base/desktop_id.h"

namespace tagvale {

namespace {

// Characters that make an argument of an Exec key need quotes (the
// freedesktop.org desktop entry format, section "The Exec key").
constexpr QStringView kReservedCharacters = u" \t\n\"'\\><~|&;$*?#()`";
// Characters escaped with a backslash inside such quotes.
constexpr QStringView kEscapedInQuotes = u"\"`$\\";

bool ContainsAnyOf(const QString& text, QStringView characters) {
  return std::ranges::any_of(characters,
                             [&text](QChar character) { return text.contains(character); });
}

// One argument of an Exec key, quoted when it needs it; "%" is doubled so
// that it is not taken for a field code.
QString ExecArgument(const QString& argument) {
  // An empty argument becomes a pair of quotes, or it would vanish from the command line. A
  // percent sign is doubled with or without quotes: /a b/50% becomes "/a b/50%%" in quotes.
  QString quoted;
  const bool needsQuotes = argument.isEmpty() || ContainsAnyOf(argument, kReservedCharacters);
  for (const QChar character : argument) {
    if (needsQuotes && kEscapedInQuotes.contains(character)) quoted += u'\\';
    if (character == u'%') quoted += u'%';
    quoted += character;
  }
  return needsQuotes ? u'"' + quoted + u'"' : quoted;
}

// The Exec line is also a string value, whose own escapes come on top:
// a backslash doubled, and the control characters a line cannot hold.
struct StringValueEscape {
  // The raw character, and the two characters written in its place.
  char16_t character;
  const char* escape;
};
constexpr StringValueEscape kStringValueEscapes[] = {
    {u'\\', "\\\\"}, {u'\n', "\\n"}, {u'\t', "\\t"}, {u'\r', "\\r"}};

// Goes through the text once, character by character, so the backslash of an escape just added is
// not escaped again.
QString StringValue(const QString& text) {
  QString value;
  for (const QChar character : text) {
    const auto* escape = std::find_if(
        std::begin(kStringValueEscapes), std::end(kStringValueEscapes),
        [character](const StringValueEscape& entry) { return entry.character == character; });
    if (escape == std::end(kStringValueEscapes)) {
      value += character;
    } else {
      value += QLatin1String(escape->escape);
    }
  }
  return value;
}

QString AutostartFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) +
         QStringLiteral("/autostart/");
}

// The entry the session reads: the one under the desktop id, else one under
// the earlier name.
void PrintState() {
  // With neither file there, this picks the earlier path, which IsAutostartEntryOn cannot open,
  // and the state is "off".
  const QString path =
      QFile::exists(AutostartEntryPath()) ? AutostartEntryPath() : EarlierAutostartEntryPath();
  const QString state = IsAutostartEntryOn(path) ? QStringLiteral("on: ") + path : "off";
  std::printf("%s\n", state.toUtf8().constData());
}

// Returns false in every case, so that a caller can report and give up in one return statement.
bool Fail(const QString& message) {
  std::fprintf(stderr, "tagvale: %s\n", message.toUtf8().constData());
  return false;
}

bool WriteEntry(const QString& path, const QString& dataDir) {
  const QString folder = QFileInfo(path).path();
  if (!QDir().mkpath(folder)) return Fail("cannot create the folder " + folder);
  // The session may start the program in another working folder, so a relative path is resolved
  // now. An empty one stays empty: QDir would turn it into the current folder, and the entry would
  // gain a --data-dir nobody asked for.
  const QString absoluteDataDir = dataDir.isEmpty() ? dataDir : QDir(dataDir).absolutePath();
  // QSaveFile replaces the old entry only in commit(), so a failed write leaves that entry whole.
  // commit() also fails after an earlier write error, which is why the result of write() is not
  // looked at.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return Fail("cannot write " + path + ": " + file.errorString());
  file.write(AutostartEntryText(QCoreApplication::applicationFilePath(), absoluteDataDir).toUtf8());
  if (!file.commit()) return Fail("cannot write " + path + ": " + file.errorString());
  return true;
}

// An entry that is not there counts as removed, so "off" can be repeated.
bool RemoveEntry(const QString& path) {
  QFile file(path);
  if (!file.exists() || file.remove()) return true;
  return Fail("cannot remove " + path + ": " + file.errorString());
}

}  // namespace

QString AutostartEntryPath() {
  return AutostartFolder() + QString::fromLatin1(kDesktopId) + QStringLiteral(".desktop");
}

QString EarlierAutostartEntryPath() {
  return AutostartFolder() + QStringLiteral("tagvale.desktop");
}

QString AutostartEntryText(const QString& program, const QString& dataDir) {
  // Quoting comes before StringValue because a reader undoes the two in reverse. A dollar sign in
  // a quoted argument first gets one backslash, which StringValue then doubles in the file.
  QString exec = ExecArgument(program);
  if (!dataDir.isEmpty()) exec += QStringLiteral(" --data-dir ") + ExecArgument(dataDir);
  // Both values go into a single arg() call, which fills the places in one pass; with chained
  // calls, a "%2" inside the program's path would be replaced as well.
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Tagvale\n"
             "Comment=Keep the ID3v2 tags of your MP3 collections in order\n"
             "Exec=%1\n"
             "Icon=%2\n"
             "Terminal=false\n")
      .arg(StringValue(exec), QString::fromLatin1(kDesktopId));
}

bool IsAutostartEntryOn(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&file);
  bool inMainGroup = false;
  QString line;
  while (in.readLineInto(&line)) {
    line = line.trimmed();
    // Keys count only inside the main group; those of another group, such as a desktop action, are
    // passed over.
    if (line.startsWith(u'[')) {
      inMainGroup = line == QStringLiteral("[Desktop Entry]");
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!inMainGroup || equals < 0) continue;
    const QString key = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    // The first key that switches the entry off decides, whatever follows. Both values are
    // compared exactly, in lower case.
    if (key == QStringLiteral("Hidden") && value == QStringLiteral("true")) return false;
    if (key == QStringLiteral("X-GNOME-Autostart-enabled") && value == QStringLiteral("false")) {
      return false;
    }
  }
  return true;
}

int AutostartCommand(const QString& setting, const QString& dataDir) {
  // The new entry is written before the earlier one is removed, so that a failed write leaves the
  // user's old autostart working. ParseCommandLine lets only "on", "off" or an empty setting
  // through, and the empty one changes nothing.
  if (setting == QStringLiteral("on") && !WriteEntry(AutostartEntryPath(), dataDir)) return 1;
  if (!setting.isEmpty() && !RemoveEntry(EarlierAutostartEntryPath())) return 1;
  if (setting == QStringLiteral("off") && !RemoveEntry(AutostartEntryPath())) return 1;
  PrintState();
  return 0;
}

}  // namespace tagvale

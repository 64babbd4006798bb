// The program's INI file ("<executable base name>.INI" in the data folder):
// the welcome page's switch and the help and welcome page addresses.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace tagvale {

// QSettings over the INI file at `path`, reading and writing keys as they
// stand in the file. Qt's own INI format would write the key "Dont Show" as
// "Dont%20Show", which no other reader of the file finds. Values are texts.
std::unique_ptr<QSettings> OpenIniSettings(const QString& path);

// A switch of the INI file, "Section/Key", stored as "1" or "0". Reads true
// when the text is a whole number other than 0; "0", a missing key or file,
// an unreadable file and any other text read false.
bool ReadIniSwitch(const QString& path, const QString& key);
// Stores the switch at once. Throws SettingsError when the file cannot be written.
void WriteIniSwitch(const QString& path, const QString& key, bool on);

// The switch "Tag new files as they arrive", off unless stored.
inline constexpr char kTagOnArrivalKey[] = "Schedule/Tag On Arrival";

}  // namespace tagvale

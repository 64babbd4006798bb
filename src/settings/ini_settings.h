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

}  // namespace tagvale

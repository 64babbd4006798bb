// The help and welcome page addresses the INI file may name (section
// "Addresses", keys "Help" and "Welcome"). Only web addresses are taken: a
// file or program named there is never opened, the bundled page is used
// instead.
#pragma once

#include <QString>
#include <QUrl>

namespace tagvale {

inline constexpr char kHelpAddressKey[] = "Help";
inline constexpr char kWelcomeAddressKey[] = "Welcome";

// The http or https address stored under `key`; an empty URL when the key
// is missing or holds anything else.
QUrl ReadWebAddress(const QString& iniPath, const char* key);

// Whether `url` is an http or https address with a host.
bool IsWebAddress(const QUrl& url);

}  // namespace tagvale

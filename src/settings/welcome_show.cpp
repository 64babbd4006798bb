#include "settings/welcome_show.h"

#include "settings/ini_settings.h"
#include "settings/settings_error.h"

namespace tagvale {

namespace {

constexpr char kDontShowKey[] = "Welcome/Dont Show";

}  // namespace

WelcomeShow::WelcomeShow(QString iniPath) : iniPath_(std::move(iniPath)) {}

bool WelcomeShow::ReadDontShow() const {
  const QString text = OpenIniSettings(iniPath_)->value(kDontShowKey).toString();
  bool isNumber = false;
  const qlonglong number = text.toLongLong(&isNumber);
  return isNumber && number != 0;
}

void WelcomeShow::WriteDontShow(bool value) {
  const std::unique_ptr<QSettings> settings = OpenIniSettings(iniPath_);
  settings->setValue(kDontShowKey, value ? QStringLiteral("1") : QStringLiteral("0"));
  settings->sync();
  if (settings->status() != QSettings::NoError) {
    throw SettingsError(QStringLiteral("Cannot write the file \"%1\"").arg(iniPath_));
  }
}

}  // namespace tagvale

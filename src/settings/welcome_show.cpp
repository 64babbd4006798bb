/*
 * Keeps one switch in the INI file through ReadIniSwitch and WriteIniSwitch; the object holds just
 * the path, with no copy of the value.
 */
#include "settings/welcome_show.h"

#include "settings/ini_settings.h"

namespace tagvale {

namespace {

constexpr char kDontShowKey[] = "Welcome/Dont Show";

}  // namespace

WelcomeShow::WelcomeShow(QString iniPath) : iniPath_(std::move(iniPath)) {}

bool WelcomeShow::ReadDontShow() const {
  return ReadIniSwitch(iniPath_, kDontShowKey);
}

void WelcomeShow::WriteDontShow(bool value) {
  WriteIniSwitch(iniPath_, kDontShowKey, value);
}

}  // namespace tagvale

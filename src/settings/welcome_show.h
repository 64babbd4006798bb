// Whether the welcome page opens at start: section "Welcome", key
// "Dont Show" of the INI file, written as "1" or "0".
#pragma once

#include <QString>

namespace tagvale {

class WelcomeShow {
 public:
  explicit WelcomeShow(QString iniPath);

  // True when the stored text is a whole number other than 0; "0", a
  // missing key or file, an unreadable file and any other text are false.
  bool ReadDontShow() const;
  // Stores "1" or "0" at once. Throws SettingsError when the file cannot be
  // written.
  void WriteDontShow(bool value);

 private:
  QString iniPath_;
};

}  // namespace tagvale

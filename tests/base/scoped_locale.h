// Sets the default locale for one test and puts the old one back after it.
#pragma once

#include <QLocale>

namespace tagvale::test {

class ScopedLocale {
 public:
  explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ScopedLocale() { QLocale::setDefault(previous_); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  QLocale previous_;
};

inline QLocale EnglishLocale() {
  return QLocale(QLocale::English, QLocale::UnitedStates);
}

}  // namespace tagvale::test

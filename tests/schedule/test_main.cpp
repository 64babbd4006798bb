// The schedule tests run with an application object (the timers and the run's
// worker need one) and an English locale, so that stored times read
// "hh:mm:ss AM".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

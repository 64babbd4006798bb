// The tray program's tests run with a widget application object and an
// English locale, as the dialogs' texts and the stored times are English.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
  // Never a window on the desktop of whoever runs the tests, and no display
  // needed when the build lists the tests.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without a session bus a desktop's StatusNotifierItem host cannot take the
  // tray icon: the tests see the program without a notification area.
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  QApplication application(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

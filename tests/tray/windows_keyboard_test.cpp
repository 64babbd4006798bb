// The welcome page, the commands window and the tray menu for the keyboard
// and screen readers: every control named, Tab in reading order, and the
// program's icon on each window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include "keyboard_walk.h"
#include "tray/commands_window.h"
#include "tray/tray_menu.h"
#include "tray/welcome_dialog.h"

namespace tagvale {
namespace {

// The names of the window's controls; each must be there and its own.
QStringList NamesOfControls(QWidget& window) {
  QStringList names;
  for (const test::AccessibleControl& control : test::AccessibleControls(window)) {
    EXPECT_FALSE(control.name.isEmpty()) << control.objectName.toStdString();
    EXPECT_FALSE(names.contains(control.name)) << control.name.toStdString();
    names.append(control.name);
  }
  return names;
}

TEST(WindowsKeyboardTest, TheWelcomePageReadsFromThePageToCloseAndCarriesTheIcon) {
  WelcomeDialog dialog{QUrl()};
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(NamesOfControls(dialog),
            QStringList({"Welcome page", "Don't show this next time", "Close"}));
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "WebBrowser");
  EXPECT_EQ(test::TabOrder(), QStringList({"WebBrowser", "chkDontshow", "btnClose"}));
  EXPECT_FALSE(dialog.windowIcon().isNull());
}

TEST(WindowsKeyboardTest, TheCommandsWindowOffersEveryCommandInTheMenusOrder) {
  TrayMenu menu;
  menu.VersionAction()->setText("Version 1.0.1");
  CommandsWindow window(menu);
  window.SetStatusText("Tagvale Staterd");
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(NamesOfControls(window),
            QStringList({"Schedule", "Tag new files as they arrive", "MP3 Collections", "Run Now",
                         "Help", "Shut Down", "Version 1.0.1"}));
  window.findChild<QToolButton*>()->setFocus(Qt::TabFocusReason);
  // The version is information, not a command: Tab passes it by.
  EXPECT_EQ(test::TabOrder(), QStringList({"Schedule", "Tag new files as they arrive",
                                           "MP3 Collections", "Run Now", "Help", "Shut Down"}));
  EXPECT_FALSE(window.windowIcon().isNull());
}

TEST(WindowsKeyboardTest, TheTrayMenuAndEachOfItsItemsHaveNames) {
  TrayMenu menu;
  menu.VersionAction()->setText("Version 1.0.1");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&menu);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Tagvale");
  EXPECT_EQ(NamesOfControls(menu),
            QStringList({"Schedule", "Tag new files as they arrive", "MP3 Collections", "Run Now",
                         "Help", "Shut Down", "Version 1.0.1"}));
}

}  // namespace
}  // namespace tagvale

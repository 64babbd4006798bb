// The program's dialogs keep the caller waiting until they close, as modal
// dialogs do, without blocking the program's other windows: on XEmbed trays
// the tray icon is such a window, and its menu must open while a dialog is.
#include "tray/widgets/dialog_exec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "../settings/settings_fixture.h"
#include "settings/welcome_show.h"
#include "tray/collections_dialog.h"
#include "tray/schedule_dialog.h"
#include "tray/welcome_dialog.h"

namespace tagvale {
namespace {

// Another window of the program, as the XEmbed tray's icon is: it records
// whether a dialog blocks its input.
class OtherWindow : public QWidget {
 public:
  bool blocked = false;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) blocked = true;
    if (event->type() == QEvent::WindowUnblocked) blocked = false;
    return QWidget::event(event);
  }
};

TEST(DialogExecTest, TheProgramsDialogsBlockNoOtherWindowWhileTheirCommandWaits) {
  test::SettingsFixture settings;
  settings.document->OpenSettingsDocument();
  WelcomeShow welcome(settings.Path() + ".INI");
  const struct {
    const char* what;
    std::function<void()> open;  // returns when the dialog is closed
    bool blocks;
  } cases[] = {
      {"a dialog run by QDialog::exec (the test's own check)",
       [] {
         QDialog dialog;
         dialog.exec();
       },
       true},
      {"ExecDialog",
       [] {
         QDialog dialog;
         ExecDialog(dialog);
       },
       false},
      {"schedule dialog", [&] { ShowScheduleDialog(*settings.store); }, false},
      {"collections dialog", [&] { ShowCollectionsDialog(*settings.store, "Tagvale"); }, false},
      {"welcome page", [&] { ShowWelcomePage(welcome, QUrl()); }, false},
  };
  for (const auto& c : cases) {
    OtherWindow tray;
    tray.show();
    bool found = false, blocked = false;
    QTimer::singleShot(0, [&] {
      // The one-dialog rule finds the open dialog as the active modal one.
      found = qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr;
      blocked = tray.blocked;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
          dialog->reject();
        }
      }
    });
    c.open();
    EXPECT_TRUE(found) << c.what;
    EXPECT_EQ(blocked, c.blocks) << c.what;
    EXPECT_FALSE(tray.blocked) << c.what;
  }
}

}  // namespace
}  // namespace tagvale

// The windows the program shows through Qt's own dialogs: they carry its
// icon, as its own windows do, and message boxes open in the screen's centre.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "tray/widgets/folder_picker.h"
#include "tray/widgets/message_box.h"

namespace tagvale {
namespace {

// Each case opens a modal dialog that blocks its caller, so the inspection is queued beforehand
// and runs inside the dialog's own event loop.
TEST(ProgramWindowsTest, MessageBoxesAndTheFolderPickerCarryTheProgramsIcon) {
  const struct {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"message box", [] { ShowMessageBox("Tagvale", "Text", MessageKind::Warning); }},
      {"question",
       [] {
         ShowMessageBox("Delete MP3 Collection", "Sure?", MessageKind::Confirmation,
                        QMessageBox::Yes | QMessageBox::No);
       }},
      {"folder picker", [] { PickFolder(nullptr, QDir::tempPath()); }},
  };
  for (const auto& c : cases) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A failed assertion leaves only this lambda, not the test, which is why seen is set after
      // it and checked outside.
      ASSERT_NE(shown, nullptr) << c.what;
      seen = true;
      EXPECT_FALSE(shown->windowIcon().isNull()) << c.what;
      // Without this the dialog would stay open and the call that opened it would never return.
      shown->done(QDialog::Rejected);
    });
    c.open();
    EXPECT_TRUE(seen) << c.what;
  }
}

TEST(ProgramWindowsTest, AMessageBoxOpensInTheCentreOfTheScreenWhateverItsText) {
  const QString longText =
      "No browser could be started to show the help page. You can open it yourself: "
      "/home/someone/.cache/Tagvale/help/index.html";
  // The texts differ in length and line count, so the box has a different size each time and its
  // position must follow from that size.
  for (const QString& text : {QString("Short"), longText, longText + "\n" + longText}) {
    QPoint centre;
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      ASSERT_NE(shown, nullptr);
      centre = shown->frameGeometry().center();
      qobject_cast<QDialog*>(shown)->done(QDialog::Rejected);
    });
    ShowMessageBox("Tagvale", text, MessageKind::Information);
    const QPoint screen = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Allows for rounding when a width or height is even: one pixel off in both directions gives 2
    // and passes, two across and one down gives 3 and fails.
    EXPECT_LE((centre - screen).manhattanLength(), 2) << text.size();
  }
}

}  // namespace
}  // namespace tagvale

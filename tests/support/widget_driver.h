// Drives widgets as a user would, for the dialog tests: mouse clicks on list
// rows, key presses, typing, and message boxes and folder pickers answered
// by the test. Needs a QApplication.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "tray/widgets/folder_picker.h"
#include "tray/widgets/message_box.h"

namespace tagvale::test {

// A press and release of the left button on row `row` of `list`; a second
// click with `doubleClick`, as the desktop delivers one.
inline void ClickRow(QTreeWidget& list, int row, bool doubleClick = false) {
  QWidget& viewport = *list.viewport();
  const QPoint at = list.visualItemRect(list.topLevelItem(row)).center();
  const auto send = [&](QEvent::Type type) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, viewport.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&viewport, &event);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  if (doubleClick) {
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
  }
}

inline void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QCoreApplication::sendEvent(&widget, &release);
}

// Types `text` at the cursor, one key press per character.
inline void Type(QLineEdit& edit, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(&edit, &press);
  }
}

// Replaces the whole text as a user would: select all, then type.
inline void Retype(QLineEdit& edit, const QString& text) {
  edit.selectAll();
  edit.del();
  Type(edit, text);
}

// Runs `drive` on the modal dialog of type Dialog once its event loop runs.
// A dialog that `drive` leaves open is closed as a failure, so that a test
// never waits for a person.
template <class Dialog>
void WhenModalShown(std::function<void(Dialog&)> drive) {
  QTimer::singleShot(0, [drive] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no modal dialog of the expected type";
      if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
      return;
    }
    drive(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      dialog->reject();
    }
  });
}

// Records every message box instead of showing it, answering with the
// queued answers first and Ok (or Yes for a question) after.
class RecordedMessageBoxes {
 public:
  RecordedMessageBoxes() {
    SetMessageBoxHook([this](const MessageBoxRequest& request) {
      shown.push_back(request);
      if (!answers.empty()) {
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
      }
      return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
  }
  ~RecordedMessageBoxes() { SetMessageBoxHook({}); }
  RecordedMessageBoxes(const RecordedMessageBoxes&) = delete;
  RecordedMessageBoxes& operator=(const RecordedMessageBoxes&) = delete;

  std::vector<MessageBoxRequest> shown;
  std::deque<QMessageBox::StandardButton> answers;
};

// Answers the folder picker with `picked` (nothing: cancelled) and records
// the start folders it was opened with.
class RecordedFolderPicker {
 public:
  RecordedFolderPicker() {
    SetFolderPickerHook([this](const QString& start) {
      starts.push_back(start);
      return picked;
    });
  }
  ~RecordedFolderPicker() { SetFolderPickerHook({}); }
  RecordedFolderPicker(const RecordedFolderPicker&) = delete;
  RecordedFolderPicker& operator=(const RecordedFolderPicker&) = delete;

  std::optional<QString> picked;
  std::vector<QString> starts;
};

}  // namespace tagvale::test

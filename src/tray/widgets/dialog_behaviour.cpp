/*
 * Gives dialogs their shared keys and window placement. One filter object serves a dialog and its
 * widgets, turning a plain Enter press into a Tab press for the focused widget.
 */
#include "tray/widgets/dialog_behaviour.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace tagvale {
namespace {

class EnterAsTabFilter final : public QObject {
 public:
  explicit EnterAsTabFilter(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier, so that one is ignored; Enter with Shift,
    // Ctrl or Alt passes unchanged.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QWidget* focus = dialog_.focusWidget();
    if (focus != nullptr) {
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QCoreApplication::sendEvent(focus, &tab);
    }
    // Swallowed even without a focused widget, so that this Enter does not reach the dialog's own
    // handling.
    return true;
  }

 private:
  QDialog& dialog_;
};

}  // namespace

void InstallEnterAsTab(QDialog& dialog) {
  auto* filter = new EnterAsTabFilter(dialog);  // owned by the dialog
  dialog.installEventFilter(filter);
  for (QWidget* child : dialog.findChildren<QWidget*>()) child->installEventFilter(filter);
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void MakeFixedCentredOnTop(QDialog& dialog, QSize clientSize) {
  dialog.setFixedSize(clientSize);
  // Changing window flags hides a visible window, so this belongs before the dialog is shown.
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  dialog.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), clientSize);
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
}

}  // namespace tagvale

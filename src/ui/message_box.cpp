/*
 * Shows a message box in the middle of the primary screen and above other windows, or hands the
 * request to a hook that answers in its place. The hook is asked first, so no box is built while
 * one is set.
 */
#include "ui/message_box.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "ui/program_resources.h"

namespace tagvale {
namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Confirmation:
      return QMessageBox::Question;
  }
  // Reached only by a value outside the enumeration, as each kind returns above.
  return QMessageBox::NoIcon;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
  Hook() = std::move(hook);
}

QMessageBox::StandardButton ShowMessageBox(const QString& caption, const QString& text,
                                           MessageKind kind, QMessageBox::StandardButtons buttons) {
  if (Hook()) return Hook()(MessageBoxRequest{caption, text, kind, buttons});

  QMessageBox box(IconOf(kind), caption, text, buttons);
  box.setWindowIcon(ProgramIcon());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Gives the box a size before it is shown, so that the centring below has one to work with.
  box.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = box.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    box.move(frame.topLeft());
  }
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace tagvale

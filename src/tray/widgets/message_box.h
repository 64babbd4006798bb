// The program's own message boxes: centred on the screen, above every other
// window, shown modally. Tests answer them through a hook instead of a person.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace tagvale {

enum class MessageKind { Warning, Error, Information, Confirmation };

struct MessageBoxRequest {
  QString caption;
  QString text;
  MessageKind kind;
  QMessageBox::StandardButtons buttons;
};

// Shows the box and answers the button that closed it. Main thread only.
QMessageBox::StandardButton ShowMessageBox(const QString& caption, const QString& text,
                                           MessageKind kind,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// While a hook is set, ShowMessageBox hands each request to it and answers
// what it returns, showing nothing. An empty hook restores the real boxes.
using MessageBoxHook = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace tagvale

#include "tray/widgets/message_box.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "tray/widgets/program_resources.h"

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
  return QMessageBox::NoIcon;
}

// A message box gets its final size only while it is being shown (the text
// is wrapped then), so it is centred again at every size it takes, before
// the window system places it.
class CentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QMessageBox::resizeEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
};

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
  Hook() = std::move(hook);
}

QMessageBox::StandardButton ShowMessageBox(const QString& caption, const QString& text,
                                           MessageKind kind, QMessageBox::StandardButtons buttons) {
  if (Hook()) return Hook()(MessageBoxRequest{caption, text, kind, buttons});

  CentredMessageBox box(IconOf(kind), caption, text, buttons);
  box.setWindowIcon(ProgramIcon());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace tagvale

/*
 * Builds a column of buttons on the menu's own actions, so a command's text, tick and enabled
 * state stay the same in both places. The buttons are made once; an action added to the menu later
 * gets none.
 */
#include "tray/commands_window.h"

#include <QCloseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "tray/tray_menu.h"
#include "tray/widgets/program_resources.h"

namespace tagvale {

CommandsWindow::CommandsWindow(TrayMenu& menu) {
  setWindowTitle(QStringLiteral("Tagvale"));
  setWindowIcon(ProgramIcon());
  auto* layout = new QVBoxLayout(this);  // owned by the window
  status_.setWordWrap(true);
  layout->addWidget(&status_);
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    auto* button = new QToolButton(this);  // owned by the window
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(button);
  }
  setMinimumWidth(240);
}

void CommandsWindow::SetStatusText(const QString& text) {
  status_.setText(text);
}

// A close event is spontaneous when it comes from the window system. A close() called by the
// program is not, and goes through to QWidget, so the program can still close the window.
void CommandsWindow::closeEvent(QCloseEvent* event) {
  // Hiding the only way in would leave the program running unreachable.
  if (isVisible() && event->spontaneous()) {
    event->ignore();
    emit CloseRequested();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace tagvale

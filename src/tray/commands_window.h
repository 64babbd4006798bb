// Where the desktop has no notification area, a small ordinary window holds
// the menu's commands so that the program stays reachable. It shows the
// latest balloon text in place of a balloon.
#pragma once

#include <QLabel>
#include <QWidget>

namespace tagvale {

class TrayMenu;

class CommandsWindow : public QWidget {
  Q_OBJECT

 public:
  // One button per command of `menu`, sharing its actions and their states.
  explicit CommandsWindow(TrayMenu& menu);

  void SetStatusText(const QString& text);
  QString StatusText() const { return status_.text(); }

 signals:
  // The window's close box: the user wants the program to end.
  void CloseRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel status_;
};

}  // namespace tagvale

// The program's place on the desktop: the notification-area icon with its
// menu and balloons or, where there is no notification area, the commands
// window, replaced by the icon as soon as a notification area appears.
#pragma once

#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

#include "app/commands_window.h"
#include "app/tray_menu.h"

namespace tagvale {

class SystemTray : public QObject {
  Q_OBJECT

 public:
  static constexpr int kBalloonMs = 5000;
  // How often the program looks for a notification area while it has none.
  static constexpr int kTrayWatchMs = 2000;

  explicit SystemTray(QObject* parent = nullptr);

  TrayMenu& Menu() { return menu_; }
  // The commands window while there is no notification area, else null.
  CommandsWindow* Window() const { return window_.get(); }

  // Shows the icon, or the commands window where no notification area is.
  void Show();
  // A balloon with the information icon for 5000 ms.
  void ShowBalloon(const QString& title, const QString& text);
  // Hides the balloon where the program draws it (XEmbed trays, Windows).
  // The desktop's own notifications (StatusNotifierItem trays) cannot be
  // taken back: they end after their 5000 ms.
  void HideBalloon();

 signals:
  // The commands window's close box.
  void CloseRequested();

 private:
  void MoveToTrayWhenAvailable();

  TrayMenu menu_;
  QSystemTrayIcon icon_;
  std::unique_ptr<CommandsWindow> window_;
  QTimer trayWatch_;
};

}  // namespace tagvale

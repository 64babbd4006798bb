// The program's place on the desktop: the notification-area icon with its
// menu and balloons or, while there is no notification area, the commands
// window. It follows the notification area as it comes and goes (a panel
// restarting or crashing), so that the program is never unreachable.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "tray/commands_window.h"
#include "tray/notification_alert.h"
#include "tray/tray_menu.h"

namespace tagvale {

class SystemTray : public QObject {
  Q_OBJECT

 public:
  static constexpr int kBalloonMs = 5000;
  // How often the program looks whether a notification area came or went.
  static constexpr int kTrayWatchMs = 2000;
  // How long a balloon waits at most for the icon's place in an XEmbed tray,
  // and how often it looks.
  static constexpr int kPlacementWaitMs = 3000;
  static constexpr int kPlacementPollMs = 50;

  // Whether a notification area is there; tests put their own answer in.
  using TrayCheck = std::function<bool()>;

  explicit SystemTray(QObject* parent = nullptr, TrayCheck trayAvailable = {});

  TrayMenu& Menu() { return menu_; }
  // The commands window while there is no notification area, else null.
  CommandsWindow* Window() const { return window_.get(); }
  // The icon while a notification area is there, else null.
  QSystemTrayIcon* Icon() const { return icon_.get(); }

  // Shows the icon, or the commands window where no notification area is,
  // and from then on follows the notification area.
  void Show();
  // One look at the notification area: moves from the commands window to
  // the icon or back when it came or went. Show repeats it every kTrayWatchMs.
  void FollowTray();

  // A balloon with the information icon for 5000 ms: the desktop's
  // notification beside a StatusNotifierItem icon, else the program's own
  // balloon at the icon, or the commands window's status line.
  void ShowBalloon(const QString& title, const QString& text);
  // Takes the balloon or notification away.
  void HideBalloon();

 signals:
  // The commands window's close box.
  void CloseRequested();

 private:
  struct Balloon {
    QString title, text;
  };

  void ShowIcon();
  void ShowWindow();
  // Shows the waiting balloon once the icon has its place in the tray.
  void ShowBalloonWhenPlaced();

  TrayMenu menu_;
  TrayCheck trayAvailable_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  // The icon is a StatusNotifierItem: the desktop draws it and its balloons.
  bool notifierHost_ = false;
  std::unique_ptr<NotificationAlert> notifications_;
  std::unique_ptr<CommandsWindow> window_;
  QTimer trayWatch_;

  // An XEmbed tray places the icon a moment after it is shown; a balloon
  // shown before then stands at the screen's corner. Until the icon leaves
  // the place it was created at, a balloon waits here.
  std::optional<Balloon> waitingBalloon_;
  std::optional<QRect> placeAtCreation_;
  QElapsedTimer placementWait_;
  QTimer placementPoll_;
};

}  // namespace tagvale

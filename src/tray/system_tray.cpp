#include "tray/system_tray.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>

#include "tray/widgets/program_resources.h"

namespace tagvale {

namespace {

// Qt hands the icon to a StatusNotifierItem host when this service is on the
// session bus; the desktop then draws the icon, its menu and notifications.
bool StatusNotifierHostPresent() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  const QDBusConnectionInterface* services = bus.isConnected() ? bus.interface() : nullptr;
  return services != nullptr &&
         services->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
}

}  // namespace

SystemTray::SystemTray(QObject* parent, TrayCheck trayAvailable)
    : QObject(parent),
      trayAvailable_(trayAvailable ? std::move(trayAvailable)
                                   : TrayCheck(&QSystemTrayIcon::isSystemTrayAvailable)) {
  trayWatch_.setInterval(kTrayWatchMs);
  connect(&trayWatch_, &QTimer::timeout, this, &SystemTray::FollowTray);
  placementPoll_.setInterval(kPlacementPollMs);
  connect(&placementPoll_, &QTimer::timeout, this, &SystemTray::ShowBalloonWhenPlaced);
}

void SystemTray::Show() {
  FollowTray();
  trayWatch_.start();
}

void SystemTray::FollowTray() {
  const bool available = trayAvailable_();
  if (available && !icon_) ShowIcon();
  if (!available && !window_) ShowWindow();
}

void SystemTray::ShowIcon() {
  window_.reset();
  // A new icon each time: Qt chooses between StatusNotifierItem and XEmbed
  // when the icon is made, and the tray that came back may be the other kind.
  notifierHost_ = StatusNotifierHostPresent();
  icon_ = std::make_unique<QSystemTrayIcon>(ProgramIcon());
  icon_->setToolTip(QStringLiteral("Tagvale"));
  icon_->setContextMenu(&menu_);
  icon_->show();
  notifications_ = notifierHost_ ? NotificationAlert::ForSessionBus() : nullptr;
  const bool xembed = !notifierHost_ && QGuiApplication::platformName() == QLatin1String("xcb");
  placeAtCreation_ = xembed ? std::optional<QRect>(icon_->geometry()) : std::nullopt;
  placementWait_.start();
}

void SystemTray::ShowWindow() {
  HideBalloon();
  notifications_.reset();
  icon_.reset();
  window_ = std::make_unique<CommandsWindow>(menu_);
  connect(window_.get(), &CommandsWindow::CloseRequested, this, &SystemTray::CloseRequested);
  window_->show();
}

void SystemTray::ShowBalloon(const QString& title, const QString& text) {
  if (window_) {
    window_->SetStatusText(text);
  } else if (notifications_) {
    notifications_->Show(title, text, kBalloonMs);
  } else if (icon_) {
    waitingBalloon_ = Balloon{title, text};
    ShowBalloonWhenPlaced();
  }
}

void SystemTray::ShowBalloonWhenPlaced() {
  if (!waitingBalloon_ || !icon_) return;
  const bool placed = !placeAtCreation_ || icon_->geometry() != *placeAtCreation_ ||
                      placementWait_.hasExpired(kPlacementWaitMs);
  if (!placed) {
    placementPoll_.start();
    return;
  }
  placementPoll_.stop();
  placeAtCreation_.reset();
  const Balloon balloon = *std::exchange(waitingBalloon_, std::nullopt);
  icon_->showMessage(balloon.title, balloon.text, QSystemTrayIcon::Information, kBalloonMs);
}

void SystemTray::HideBalloon() {
  waitingBalloon_.reset();
  placementPoll_.stop();
  if (window_) {
    window_->SetStatusText({});
  } else if (notifications_) {
    notifications_->Close();
  } else if (icon_ && !notifierHost_) {
    // A message without title and text takes the program's own balloon away.
    // The desktop's notification for a StatusNotifierItem icon without a
    // notification server to talk to cannot be taken back.
    icon_->showMessage({}, {}, QSystemTrayIcon::NoIcon, 0);
  }
}

}  // namespace tagvale

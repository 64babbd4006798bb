#include "app/system_tray.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include "ui/program_resources.h"

namespace tagvale {

namespace {

// Qt hands the icon to a StatusNotifierItem host when this service is on the
// session bus; its balloons are then the desktop's notifications.
bool DesktopDrawsTheTray() {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  const QDBusConnectionInterface* services = bus.isConnected() ? bus.interface() : nullptr;
  return services != nullptr &&
         services->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
}

}  // namespace

SystemTray::SystemTray(QObject* parent) : QObject(parent) {
  icon_.setIcon(ProgramIcon());
  icon_.setToolTip(QStringLiteral("Tagvale"));
  icon_.setContextMenu(&menu_);
  trayWatch_.setInterval(kTrayWatchMs);
  connect(&trayWatch_, &QTimer::timeout, this, &SystemTray::MoveToTrayWhenAvailable);
}

void SystemTray::Show() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    icon_.show();
    return;
  }
  window_ = std::make_unique<CommandsWindow>(menu_);
  connect(window_.get(), &CommandsWindow::CloseRequested, this, &SystemTray::CloseRequested);
  window_->show();
  trayWatch_.start();
}

void SystemTray::MoveToTrayWhenAvailable() {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  trayWatch_.stop();
  icon_.show();
  window_.reset();
}

void SystemTray::ShowBalloon(const QString& title, const QString& text) {
  if (window_) {
    window_->SetStatusText(text);
    return;
  }
  icon_.showMessage(title, text, QSystemTrayIcon::Information, kBalloonMs);
}

void SystemTray::HideBalloon() {
  if (window_) {
    window_->SetStatusText({});
    return;
  }
  // A message without title and text takes the program's own balloon away.
  if (!DesktopDrawsTheTray()) icon_.showMessage({}, {}, QSystemTrayIcon::NoIcon, 0);
}

}  // namespace tagvale

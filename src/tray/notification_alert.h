// The tray's balloons as the desktop's own notifications, sent to the
// notification server of the session bus (org.freedesktop.Notifications).
// Used beside a StatusNotifierItem icon: Qt's balloons there turn the icon
// into the message's icon while they show and cannot be taken back, so the
// "Processing now" notification outlived its run. Each new notification
// takes the place of the one still showing; Close withdraws it.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace tagvale {

class NotificationAlert : public QObject {
  Q_OBJECT

 public:
  static constexpr char kService[] = "org.freedesktop.Notifications";
  static constexpr char kPath[] = "/org/freedesktop/Notifications";

  // A notification server on the session bus, running or startable by the
  // bus; null when there is none (or no session bus).
  static std::unique_ptr<NotificationAlert> ForSessionBus();

  // Talks to the server at `service` on `connection` (an empty service for a
  // peer-to-peer connection).
  NotificationAlert(QDBusConnection connection, QString service);

  // Shows a notification with the program's name and icon for `timeoutMs`,
  // in place of the one still showing.
  void Show(const QString& title, const QString& text, int timeoutMs);
  // Withdraws the notification still showing, if any.
  void Close();

 private:
  struct Request {
    QString title, text;
    int timeoutMs = 0;
    bool close = false;
  };
  QDBusMessage Call(const char* method) const;
  void Send(const Request& request);
  void Notify(const Request& request);
  void CloseShown();
  void OnNotifyAnswered(quint32 id);

  QDBusConnection connection_;
  QString service_;
  // The server's number for the notification shown last; 0 for none.
  quint32 shownId_ = 0;
  // While a Notify call waits for its number, the latest request after it
  // waits too, so that it can replace or withdraw that notification.
  bool waitingForId_ = false;
  std::optional<Request> next_;
};

}  // namespace tagvale

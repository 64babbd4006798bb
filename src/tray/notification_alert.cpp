/*
 * Keeps at most one desktop notification showing, over D-Bus. Show and Close both become a Request
 * and pass through Send, which either acts at once or parks the request. Notify is sent
 * asynchronously, and the server's number for the notification arrives later in OnNotifyAnswered.
 * Until then nothing can be replaced or withdrawn, so waitingForId_ holds requests back and next_
 * keeps just the newest.
 */
#include "tray/notification_alert.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>

#include "base/desktop_id.h"
#include "tray/widgets/program_resources.h"

namespace tagvale {

namespace {

constexpr char kInterface[] = "org.freedesktop.Notifications";
constexpr char kProgramName[] = "Tagvale";
constexpr int kIconSize = 48;

// The "image-data" hint of the notification protocol: width, height, bytes
// per row, alpha, bits per sample, samples per pixel, then the pixels (RGBA).
struct NotificationImage {
  QImage image;
};

QDBusArgument& operator<<(QDBusArgument& argument, const NotificationImage& picture) {
  const QImage& image = picture.image;
  argument.beginStructure();
  // The types streamed here fix the D-Bus signature, (iiibiiay), so each must stay an int, a bool
  // or a byte array as it is. That is why bytesPerLine, a wider type, is cast. An image of 48 by
  // 48 pixels gives 192 bytes per row and 9216 bytes of pixels.
  argument << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
           << QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  argument.endStructure();
  return argument;
}

// Registering the type with Qt D-Bus requires this operator as well as the one above.
const QDBusArgument& operator>>(const QDBusArgument& argument, NotificationImage&) {
  return argument;  // only ever sent
}

QVariant ProgramImage() {
  // Being static, the registration runs once, on the first call. Without it the picture could not
  // be marshalled inside the variant.
  static const QMetaType registered = qDBusRegisterMetaType<NotificationImage>();
  Q_UNUSED(registered);
  NotificationImage picture{ProgramIcon()
                                .pixmap(kIconSize, kIconSize)
                                .toImage()
                                .convertToFormat(QImage::Format_RGBA8888)};
  return QVariant::fromValue(picture);
}

}  // namespace

std::unique_ptr<NotificationAlert> NotificationAlert::ForSessionBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QDBusConnectionInterface* services = bus.isConnected() ? bus.interface() : nullptr;
  if (services == nullptr) return nullptr;
  const QString service = QString::fromLatin1(kService);
  const bool running = services->isServiceRegistered(service).value();
  // The second question goes to the bus only when no server is running. A server that is merely
  // activatable is enough, because the bus starts it when the first call arrives.
  if (!running && !services->activatableServiceNames().value().contains(service)) return nullptr;
  return std::make_unique<NotificationAlert>(bus, service);
}

NotificationAlert::NotificationAlert(QDBusConnection connection, QString service)
    : connection_(std::move(connection)), service_(std::move(service)) {
  InitProgramResources();
}

void NotificationAlert::Show(const QString& title, const QString& text, int timeoutMs) {
  Send({title, text, timeoutMs, false});
}

void NotificationAlert::Close() {
  Send({{}, {}, 0, true});
}

QDBusMessage NotificationAlert::Call(const char* method) const {
  return QDBusMessage::createMethodCall(service_, QString::fromLatin1(kPath),
                                        QString::fromLatin1(kInterface),
                                        QString::fromLatin1(method));
}

void NotificationAlert::Send(const Request& request) {
  if (waitingForId_) {
    // Overwrites a request already parked. With Show A, Show B and Close in quick succession, A is
    // sent, B is dropped, and the Close withdraws A once its number is known.
    next_ = request;
    return;
  }
  if (request.close) {
    CloseShown();
  } else {
    Notify(request);
  }
}

void NotificationAlert::Notify(const Request& request) {
  QDBusMessage notify = Call("Notify");
  // The icon by its name in the desktop's icon theme, where an installed
  // program puts it; the pixels go along for a program that is not installed.
  const QVariantMap hints{{QStringLiteral("image-data"), ProgramImage()},
                          {QStringLiteral("desktop-entry"), QString::fromLatin1(kDesktopId)}};
  // The arguments must keep the order and types of the protocol's Notify method. shownId_ names
  // the notification to replace, and 0 asks for a new one; the empty list means no action buttons.
  notify << QString::fromLatin1(kProgramName) << shownId_ << QString::fromLatin1(kDesktopId)
         << request.title << request.text << QStringList() << hints << request.timeoutMs;
  waitingForId_ = true;
  // Owned by this object until the server has answered.
  auto* answer = new QDBusPendingCallWatcher(connection_.asyncCall(notify), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<quint32> reply = *call;
    // An error answer counts as number 0: nothing is taken to be showing, and a parked request
    // still gets its turn.
    OnNotifyAnswered(reply.isValid() ? reply.value() : 0);
  });
}

void NotificationAlert::CloseShown() {
  if (shownId_ == 0) return;
  QDBusMessage close = Call("CloseNotification");
  // The number is cleared as it is sent, so a second Close does nothing and the next Notify asks
  // for a new notification. The server's answer is not waited for.
  close << std::exchange(shownId_, 0);
  connection_.asyncCall(close);
}

void NotificationAlert::OnNotifyAnswered(quint32 id) {
  // Must come before the Send below, which would otherwise park the request again instead of
  // sending it.
  waitingForId_ = false;
  shownId_ = id;
  // next_ is emptied before Send runs. If the request is a Show, Send raises waitingForId_ again
  // and the cycle repeats.
  if (std::optional<Request> request = std::exchange(next_, std::nullopt)) Send(*request);
}

}  // namespace tagvale

// The balloons as desktop notifications, sent to a notification server that
// records the calls, over a private peer-to-peer D-Bus connection (no bus
// daemon needed).
#include "tray/notification_alert.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusServer>
#include <QDeadlineTimer>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "test_files.h"

namespace tagvale {
namespace {

class FakeNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Notification {
    QString app;
    uint replacesId;
    QString icon, summary, body;
    QVariantMap hints;
    int timeoutMs;
  };
  std::vector<Notification> notified;
  std::vector<uint> closed;

 public slots:
  uint Notify(const QString& app, uint replacesId, const QString& icon, const QString& summary,
              const QString& body, const QStringList&, const QVariantMap& hints, int timeoutMs) {
    notified.push_back({app, replacesId, icon, summary, body, hints, timeoutMs});
    return replacesId != 0 ? replacesId : ++lastId_;
  }
  void CloseNotification(uint id) { closed.push_back(id); }

 private:
  uint lastId_ = 40;
};

class NotificationAlertTest : public testing::Test {
 protected:
  NotificationAlertTest() {
    QObject::connect(&server_, &QDBusServer::newConnection, [this](QDBusConnection connection) {
      connection.registerObject(NotificationAlert::kPath, &fake_, QDBusConnection::ExportAllSlots);
    });
    alert_ = std::make_unique<NotificationAlert>(
        QDBusConnection::connectToPeer(server_.address(), "notification-alert-test"), QString());
  }
  ~NotificationAlertTest() override {
    alert_.reset();
    QDBusConnection::disconnectFromPeer("notification-alert-test");
  }

  // Runs the events until the server has seen `notified` Notify and `closed`
  // CloseNotification calls, then a little longer for any call too many.
  void WaitForCalls(size_t notified, size_t closed) {
    const auto settle = [](const std::function<bool()>& done, int ms) {
      const QDeadlineTimer deadline(ms);
      while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents();
    };
    settle([&] { return fake_.notified.size() >= notified && fake_.closed.size() >= closed; },
           10000);
    settle([] { return false; }, 100);
    ASSERT_EQ(fake_.notified.size(), notified);
    ASSERT_EQ(fake_.closed.size(), closed);
  }

  test::TempDir dir_;
  QDBusServer server_{"unix:tmpdir=" + QString::fromStdString(dir_.path().string())};
  FakeNotificationServer fake_;
  std::unique_ptr<NotificationAlert> alert_;
};

TEST_F(NotificationAlertTest, ShowsWithTheProgramsNameAndIcon) {
  ASSERT_TRUE(server_.isConnected()) << server_.lastError().message().toStdString();
  alert_->Show("Tagvale", "Tagvale Staterd", 5000);
  WaitForCalls(1, 0);
  const FakeNotificationServer::Notification& shown = fake_.notified[0];
  EXPECT_EQ(shown.app, "Tagvale");
  EXPECT_EQ(shown.replacesId, 0u);
  EXPECT_EQ(shown.icon, "org.tagvale.Tagvale");
  EXPECT_EQ(shown.summary, "Tagvale");
  EXPECT_EQ(shown.body, "Tagvale Staterd");
  EXPECT_EQ(shown.timeoutMs, 5000);
  EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "org.tagvale.Tagvale");

  // The pixels, for a program whose icon is not installed in the theme.
  int width = 0, height = 0, rowBytes = 0, bitsPerSample = 0, channels = 0;
  bool alpha = false;
  QByteArray pixels;
  const auto image = shown.hints.value("image-data").value<QDBusArgument>();
  image.beginStructure();
  image >> width >> height >> rowBytes >> alpha >> bitsPerSample >> channels >> pixels;
  image.endStructure();
  EXPECT_EQ(width, 48);
  EXPECT_EQ(height, 48);
  EXPECT_TRUE(alpha);
  EXPECT_EQ(bitsPerSample, 8);
  EXPECT_EQ(channels, 4);
  EXPECT_GE(rowBytes, width * 4);
  EXPECT_EQ(pixels.size(), rowBytes * height);
  EXPECT_NE(pixels.count('\0'), pixels.size());  // a picture, not an empty square
}

TEST_F(NotificationAlertTest, EachNotificationReplacesTheLastAndCloseWithdrawsIt) {
  alert_->Show("Tagvale", "Tagvale Staterd", 5000);
  WaitForCalls(1, 0);
  alert_->Show("Tagvale", "Tagvale Processing now, please wait...", 5000);
  WaitForCalls(2, 0);
  EXPECT_EQ(fake_.notified[1].replacesId, 41u);
  alert_->Close();  // the run's finish
  WaitForCalls(2, 1);
  EXPECT_EQ(fake_.closed[0], 41u);
  alert_->Close();  // nothing showing: nothing to withdraw
  alert_->Show("Tagvale", "Tagvale Processing now, please wait...", 5000);
  WaitForCalls(3, 1);
  EXPECT_EQ(fake_.notified[2].replacesId, 0u);  // a new one
}

TEST_F(NotificationAlertTest, ACloseBeforeTheServerAnsweredStillWithdrawsTheNotification) {
  // A run that ends at once: the server's number for "Processing" is not
  // known yet when the finish asks to withdraw it.
  alert_->Show("Tagvale", "Tagvale Processing now, please wait...", 5000);
  alert_->Close();
  WaitForCalls(1, 1);
  EXPECT_EQ(fake_.closed[0], 41u);

  alert_->Show("Tagvale", "Tagvale Staterd", 5000);
  alert_->Show("Tagvale", "Tagvale Processing now, please wait...", 5000);
  WaitForCalls(3, 1);
  EXPECT_EQ(fake_.notified[2].replacesId, 42u);  // replaces, not stacks
  EXPECT_EQ(fake_.notified[2].body, "Tagvale Processing now, please wait...");
}

}  // namespace
}  // namespace tagvale

#include "notification_alert_test.moc"

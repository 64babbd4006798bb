// The welcome page: its layout, and what closing it stores.
#include "tray/welcome_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "settings/welcome_show.h"
#include "test_files.h"

namespace tagvale {
namespace {

namespace fs = std::filesystem;

// Runs `act` on the dialog once it is shown modally.
void WhenShown(std::function<void(WelcomeDialog&)> act) {
  // The timer fires only when an event loop runs, which here is the dialog's own, so this must be
  // called before the dialog is shown. `act` is moved into the lambda because the parameter is
  // gone by then.
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<WelcomeDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

// An HTTP server on the loopback that answers every request with `body`.
class PageServer {
 public:
  explicit PageServer(QByteArray body) : body_(std::move(body)) {
    // No port is given, so the system picks a free one and servers of tests running side by side
    // do not collide. Url() asks for it afterwards.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      QTcpSocket* socket = server_.nextPendingConnection();  // owned by the server
      // The socket is also the context object, so the connection ends together with it and the
      // captured pointer is not used after its deletion.
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // The request is read and dropped, as every path gets the same page.
        socket->readAll();
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                      QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        // Closes only after the pending bytes are written, so even the large page is sent in full.
        socket->disconnectFromHost();
      });
    });
  }
  QUrl Url() const {
    return QUrl(QString("http://127.0.0.1:%1/welcome.html").arg(server_.serverPort()));
  }

 private:
  // Declared before the server and so destroyed after it, since the answers are built from this
  // member.
  QByteArray body_;
  QTcpServer server_;
};

// The text the page shows once something has arrived (at most 20 s).
QString ShownText(const WelcomeDialog& dialog) {
  const auto* browser = dialog.findChild<QTextBrowser*>("WebBrowser");
  // Server and dialog both live in this thread, so nothing arrives unless an event loop runs here.
  // The poll looks every 10 ms and ends the loop at the first text.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!browser->toPlainText().isEmpty()) loop.quit();
  });
  poll.start(10);
  // The loop is the timer's context: if the text comes early and the loop is destroyed, this
  // timeout goes with it. After a timeout the text returned is empty, and the caller's comparison
  // fails.
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  return browser->toPlainText();
}

TEST(WelcomeDialogTest, FetchesAWebPageWithoutWaitingAndRefusesOneThatIsTooLarge) {
  PageServer small("<html><body><p>Served welcome</p></body></html>");
  const WelcomeDialog fetched(small.Url());
  // The server answers from this thread: the dialog was made before any answer.
  EXPECT_TRUE(fetched.findChild<QTextBrowser*>("WebBrowser")->toPlainText().isEmpty());
  EXPECT_EQ(ShownText(fetched), "Served welcome");

  // Twice the limit in the body alone, so the page is too large however the tags are counted.
  PageServer large("<html><body>" + QByteArray(2 * WelcomeDialog::kPageSizeLimit, 'x') +
                   "</body></html>");
  const WelcomeDialog refused(large.Url());
  const QString shown = ShownText(refused);
  // The refusal is shown in the page itself, with its address. A failure prints only 200
  // characters, as a page loaded by mistake would fill the log.
  EXPECT_TRUE(shown.startsWith("The page " + large.Url().toString() + " could not be loaded"))
      << shown.left(200).toStdString();
}

TEST(WelcomeDialogTest, HasTheCaptionSizeAndControlsOfThePage) {
  // An empty address selects the bundled page, so this test needs no server and no waiting.
  const WelcomeDialog dialog{QUrl()};
  EXPECT_EQ(dialog.windowTitle(), "Welcome to Tagvale");
  EXPECT_EQ(dialog.size(), QSize(714, 494));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);

  const auto* browser = dialog.findChild<QTextBrowser*>("WebBrowser");
  const auto* box = dialog.findChild<QCheckBox*>("chkDontshow");
  const auto* close = dialog.findChild<QPushButton*>("btnClose");
  // Checked together before any use, as findChild returns null for a name it does not find.
  ASSERT_TRUE(browser && box && close);
  EXPECT_EQ(browser->geometry(), QRect(0, 0, 714, 460));
  EXPECT_EQ(box->text(), "Don't show this next time");
  EXPECT_EQ(box->pos(), QPoint(10, 6));
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(close->text(), "Close");
  EXPECT_EQ(close->geometry(), QRect(629, 4, 75, 25));
  // The bundled page, shown at once.
  EXPECT_TRUE(browser->toPlainText().contains("Welcome to Tagvale"));
}

TEST(WelcomeDialogTest, StoresTheBoxOnlyWhenClosedWithClose) {
  test::TempDir dir;
  const QString ini = QString::fromStdString((dir / "tagvale.INI").string());
  WelcomeShow store(ini);
  // The order matters, as all cases share one INI file. The close box comes first, while there is
  // no file yet, to show that it writes none even with the box ticked. The last case must turn the
  // 0 of the second into 1.
  const struct {
    const char* what;
    bool tick;
    bool pressClose;
    bool answer;
    const char* stored;  // the file's text afterwards, null: no file
  } cases[] = {
      {"ticked, close box", true, false, false, nullptr},
      {"not ticked, Close", false, true, true, "[Welcome]\nDont Show=0\n"},
      {"ticked, Close", true, true, true, "[Welcome]\nDont Show=1\n"},
  };
  for (const auto& c : cases) {
    WhenShown([&c](WelcomeDialog& dialog) {
      dialog.findChild<QCheckBox*>("chkDontshow")->setChecked(c.tick);
      if (c.pressClose)
        dialog.findChild<QPushButton*>("btnClose")->click();
      else
        dialog.close();
    });
    // Blocks until the function set up above has closed the dialog. The answer is true only for
    // the Close button.
    EXPECT_EQ(ShowWelcomePage(store, QUrl()), c.answer) << c.what;
    if (c.stored == nullptr) {
      EXPECT_FALSE(fs::exists(dir / "tagvale.INI")) << c.what;
    } else {
      EXPECT_EQ(test::ReadFileBytes(dir / "tagvale.INI"), test::ToBytes(c.stored)) << c.what;
    }
  }
  // The last case stored 1, and the same class must read it back as true.
  EXPECT_TRUE(store.ReadDontShow());
}

TEST(WelcomeDialogTest, EnterMovesTheFocusAndNeverPressesClose) {
  WhenShown([](WelcomeDialog& dialog) {
    auto* box = dialog.findChild<QCheckBox*>("chkDontshow");
    box->setFocus();
    // One event serves both sends: sendEvent delivers it at once and leaves it with the caller.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>("btnClose"));
    // The focus is now on Close itself, where Enter would be most likely to press it. The dialog
    // must stay open here too.
    QCoreApplication::sendEvent(dialog.focusWidget(), &enter);
    EXPECT_TRUE(dialog.isVisible());
    // Enter closes nothing, so the test has to end the dialog itself, or the call below would not
    // return.
    dialog.reject();
  });
  test::TempDir dir;
  WelcomeShow store(QString::fromStdString((dir / "tagvale.INI").string()));
  // False shows that the dialog ended by reject() and not through its Close button.
  EXPECT_FALSE(ShowWelcomePage(store, QUrl()));
}

}  // namespace
}  // namespace tagvale

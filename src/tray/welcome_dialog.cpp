/*
 * Shows either the bundled page or one fetched over the network, with a box whose state is stored
 * only when the dialog ends accepted. Navigate picks the source; a fetch gathers its bytes in
 * fetchedPage_ as they arrive, and ShowFetchedPage turns them into the page or into a plain-text
 * reason for the failure.
 */
#include "tray/welcome_dialog.h"

#include <QDesktopServices>
#include <QNetworkReply>

#include "settings/web_addresses.h"
#include "settings/welcome_show.h"
#include "tray/widgets/dialog_behaviour.h"
#include "tray/widgets/dialog_exec.h"
#include "tray/widgets/program_resources.h"
#include "ui_welcome_dialog.h"

namespace tagvale {

WelcomeDialog::WelcomeDialog(const QUrl& webAddress, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::WelcomeDialog>()) {
  InitProgramResources();
  ui_->setupUi(this);
  setWindowIcon(ProgramIcon());
  MakeFixedCentredOnTop(*this, QSize(714, 494));
  InstallEnterAsTab(*this);
  // Links leave the program: the desktop's browser opens them.
  connect(ui_->WebBrowser, &QTextBrowser::anchorClicked, this, [](const QUrl& link) {
    if (IsWebAddress(link)) QDesktopServices::openUrl(link);
  });
  Navigate(webAddress);
}

WelcomeDialog::~WelcomeDialog() = default;

bool WelcomeDialog::DontShowTicked() const {
  return ui_->chkDontshow->isChecked();
}

void WelcomeDialog::Navigate(const QUrl& webAddress) {
  if (!IsWebAddress(webAddress)) {
    ui_->WebBrowser->setSource(QUrl(QString::fromLatin1(kWelcomePageUrl)));
    return;
  }
  QNetworkReply* reply = network_.get(QNetworkRequest(webAddress));  // owned by network_
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
    fetchedPage_ += reply->readAll();
    // Stops an oversized download early; abort makes the reply emit finished, so ShowFetchedPage
    // still runs and reports it.
    if (fetchedPage_.size() > kPageSizeLimit) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply] { ShowFetchedPage(reply); });
}

void WelcomeDialog::ShowFetchedPage(QNetworkReply* reply) {
  // Deferred, since this runs inside the reply's own signal.
  reply->deleteLater();
  fetchedPage_ += reply->readAll();
  // The size is tested first because an aborted reply also carries an error, whose text would hide
  // the real reason. A page of exactly 1048576 bytes still passes.
  const QString failure = fetchedPage_.size() > kPageSizeLimit
                              ? QStringLiteral("it is larger than %1 bytes").arg(kPageSizeLimit)
                          : reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                     : QString();
  if (!failure.isEmpty()) {
    ui_->WebBrowser->setPlainText(QStringLiteral("The page %1 could not be loaded: %2")
                                      .arg(reply->url().toString(), failure));
  } else {
    ui_->WebBrowser->setHtml(QString::fromUtf8(fetchedPage_));
  }
  fetchedPage_.clear();
}

bool ShowWelcomePage(WelcomeShow& store, const QUrl& webAddress) {
  WelcomeDialog dialog(webAddress);
  const bool closed = ExecDialog(dialog) == QDialog::Accepted;
  if (closed) store.WriteDontShow(dialog.DontShowTicked());
  return closed;
}

}  // namespace tagvale

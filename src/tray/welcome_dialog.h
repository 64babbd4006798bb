// The welcome page: a fixed dialog with a page, "Don't show this next time"
// and Close. Closing it with Close stores the box; any other way stores
// nothing.
#pragma once

#include <QDialog>
#include <QNetworkAccessManager>
#include <QUrl>
#include <memory>

class QNetworkReply;

namespace Ui {
class WelcomeDialog;
}

namespace tagvale {

class WelcomeShow;

class WelcomeDialog : public QDialog {
  Q_OBJECT

 public:
  // The most a fetched page may hold; a larger one is not shown.
  static constexpr qint64 kPageSizeLimit = qint64{1024} * 1024;

  // Shows `webAddress` when it is an http or https address, fetched without
  // blocking; otherwise the page bundled with the program.
  explicit WelcomeDialog(const QUrl& webAddress, QWidget* parent = nullptr);
  ~WelcomeDialog() override;

  bool DontShowTicked() const;

 private:
  void Navigate(const QUrl& webAddress);
  void ShowFetchedPage(QNetworkReply* reply);

  std::unique_ptr<Ui::WelcomeDialog> ui_;
  QNetworkAccessManager network_;
  QByteArray fetchedPage_;  // what has arrived of a web page
};

// Shows the dialog modally; true when it was closed with Close, which
// stores the box's state in `store`.
bool ShowWelcomePage(WelcomeShow& store, const QUrl& webAddress);

}  // namespace tagvale

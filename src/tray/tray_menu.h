// The tray icon's pop-up menu: its commands, and the side bar and
// selection colours it paints where the program draws its own menu (XEmbed
// trays, Windows). A StatusNotifierItem tray draws the exported menu itself.
#pragma once

#include <QMenu>
#include <QPixmap>

class QAction;

namespace tagvale {

class TrayMenu : public QMenu {
  Q_OBJECT

 public:
  static constexpr int kSideBarWidth = 34;
  static constexpr QRgb kSelectedColour = 0xff4a68a1;  // RGB(74, 104, 161)

  TrayMenu();

  // The commands, top to bottom; the menu owns them.
  QAction* ScheduleAction() const { return schedule_; }
  QAction* TagOnArrivalAction() const { return tagOnArrival_; }
  QAction* CollectionsAction() const { return collections_; }
  QAction* RunNowAction() const { return runNow_; }
  QAction* HelpAction() const { return help_; }
  QAction* ShutDownAction() const { return shutDown_; }
  // Disabled: it only shows the program's version.
  QAction* VersionAction() const { return version_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap sideBar_;
  QAction* schedule_ = nullptr;
  QAction* tagOnArrival_ = nullptr;
  QAction* collections_ = nullptr;
  QAction* runNow_ = nullptr;
  QAction* help_ = nullptr;
  QAction* shutDown_ = nullptr;
  QAction* version_ = nullptr;
};

}  // namespace tagvale

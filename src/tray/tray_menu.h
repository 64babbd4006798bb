// The tray icon's pop-up menu: its items from a table, and the side bar and
// selection colours it paints where the program draws its own menu (XEmbed
// trays, Windows). A StatusNotifierItem tray draws the exported menu itself.
#pragma once

#include <QMenu>
#include <QPixmap>

class QAction;

namespace tagvale {

struct TrayMenuItem {
  const char* name;     // the action's object name
  const char* caption;  // "-" for a separator
  bool enabled;
};

inline constexpr TrayMenuItem kTrayMenuItems[] = {
    {"mnuPreference", "Schedule", true},
    {"mnuTagOnArrival", "Tag new files as they arrive", true},
    {"mnuCreatePodcast", "MP3 Collections", true},
    {"mnuRunNow", "Run Now", true},
    {"mnuHelp", "Help", true},
    {"N2", "-", true},
    {"mnuClose", "Shut Down", true},
    {"N1", "-", true},
    {"mnuVersion", "Version", false},
};

class TrayMenu : public QMenu {
  Q_OBJECT

 public:
  static constexpr int kSideBarWidth = 34;
  static constexpr QRgb kSelectedColour = 0xff4a68a1;  // RGB(74, 104, 161)

  TrayMenu();

  // The item of `name` in kTrayMenuItems; never null for a name there.
  QAction* Item(const char* name) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap sideBar_;
};

}  // namespace tagvale

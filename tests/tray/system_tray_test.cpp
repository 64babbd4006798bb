// The tray follows the notification area: the commands window while there is
// none, the icon while there is one, back and forth as a panel restarts.
#include "tray/system_tray.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>

namespace tagvale {
namespace {

TEST(SystemTrayTest, MovesBetweenTheCommandsWindowAndTheIconAsTheTrayComesAndGoes) {
  bool trayThere = false;
  SystemTray tray(nullptr, [&trayThere] { return trayThere; });
  tray.Show();

  const struct {
    const char* what;
    bool trayThere;
  } steps[] = {
      {"no notification area at the start", false},
      {"a panel with a tray appears", true},
      {"the panel crashes", false},
      {"the panel is back", true},
      {"and goes again", false},
  };
  for (const auto& step : steps) {
    trayThere = step.trayThere;
    tray.FollowTray();
    EXPECT_EQ(tray.Icon() != nullptr, step.trayThere) << step.what;
    EXPECT_EQ(tray.Window() != nullptr, !step.trayThere) << step.what;
    if (step.trayThere) {
      EXPECT_TRUE(tray.Icon()->isVisible()) << step.what;
      EXPECT_EQ(tray.Icon()->contextMenu(), &tray.Menu()) << step.what;
    } else {
      EXPECT_TRUE(tray.Window()->isVisible()) << step.what;
    }
  }

  // The window that came back offers the menu's commands and shows balloons.
  int triggered = 0;
  QObject::connect(tray.Menu().RunNowAction(), &QAction::triggered, [&] { ++triggered; });
  for (QToolButton* button : tray.Window()->findChildren<QToolButton*>()) {
    if (button->defaultAction() == tray.Menu().RunNowAction()) button->click();
  }
  EXPECT_EQ(triggered, 1);
  tray.ShowBalloon("Tagvale", "Tagvale Processing now, please wait...");
  EXPECT_EQ(tray.Window()->StatusText(), "Tagvale Processing now, please wait...");
  tray.HideBalloon();
  EXPECT_EQ(tray.Window()->StatusText(), "");
}

}  // namespace
}  // namespace tagvale

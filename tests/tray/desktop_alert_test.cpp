// The run's desktop alert: its lines, its size, its fading and its place.
#include "tray/desktop_alert.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace tagvale {
namespace {

// Builds reports with a chosen number of collections and warnings and checks what the alert makes
// of them. The fade schedule, the message lines and the fitted height are tested through static
// functions that need no window, while the last two tests create real alerts to measure their size
// and position. Collection i is given i as its file count, so every expected line differs and a
// wrong order shows.
RunReport ReportOf(int collections, int warnings) {
  RunReport report;
  for (int i = 0; i < collections; ++i) {
    report.ProcessedInfo.append(StatisticsLine(i, "/music/" + QString::number(i), "C"));
  }
  for (int i = 0; i < warnings; ++i) {
    report.Warnings.append(QString("/music/%1.mp3: left untouched").arg(i));
  }
  report.ElapsedText = "00:01:02";
  return report;
}

TEST(DesktopAlertTest, FadesInOverTenStepsStaysAndFadesOutOverTenSteps) {
  const std::vector<AlertFadeStep> steps = DesktopAlert::FadeSchedule();
  ASSERT_EQ(steps.size(), 21u);
  // Opacity climbs from 0.1 to 1.0 in steps 0 to 9, holds at step 10, then falls from 0.9 at step
  // 11 to 0.0 at step 20. The delays add up to 250 + 1400 + 500 = 2150 ms.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(steps[i].delayMs, 25) << i;
    EXPECT_DOUBLE_EQ(steps[i].opacity, (i + 1) / 10.0) << i;
  }
  EXPECT_EQ(steps[10].delayMs, 1400);
  EXPECT_DOUBLE_EQ(steps[10].opacity, 1.0);
  for (int i = 11; i < 21; ++i) {
    EXPECT_EQ(steps[i].delayMs, 50) << i;
    EXPECT_DOUBLE_EQ(steps[i].opacity, (20 - i) / 10.0) << i;
  }
}

TEST(DesktopAlertTest, ShowsTheFixedLinesThenOneLinePerCollectionAndPerWarning) {
  const RunReport report = ReportOf(2, 1);
  EXPECT_EQ(DesktopAlert::MessageLines(report),
            QStringList({"Tagvale Processing completed.", "Info of Processed:",
                         "0 file(s) in folder /music/0 for MP3 Collection \"C\"",
                         "1 file(s) in folder /music/1 for MP3 Collection \"C\"",
                         "/music/0.mp3: left untouched"}));
  EXPECT_EQ(DesktopAlert::MessageLines(ReportOf(0, 0)),
            QStringList({"Tagvale Processing completed.", "Info of Processed:"}));
}

TEST(DesktopAlertTest, HeightIsThirtyPerCollectionRaisedToFitTheLinesAndCutAtTheScreen) {
  const struct {
    int collections, needed, screen, height;
  } cases[] = {
      {0, 90, 700, 90},     // no collection: the lines alone
      {2, 90, 700, 90},     // 60 asked for, the lines need more
      {10, 200, 700, 300},  // 300 asked for is enough
      {40, 600, 700, 700},  // 1200 asked for, cut at the screen
      {3, 5000, 700, 700},  // thousands of warnings, cut at the screen
  };
  // The larger of 30 per collection and the needed height counts, and the screen limits it last.
  // With 40 collections that is max(1200, 600) = 1200, cut to 700.
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopAlert::FittedHeight(c.collections, c.needed, c.screen), c.height)
        << c.collections << " " << c.needed;
  }
}

TEST(DesktopAlertTest, IsSixHundredWideAndHighEnoughForEveryLine) {
  const RunReport report = ReportOf(3, 4);
  const DesktopAlert alert(report.HeaderText(), DesktopAlert::MessageLines(report), 3);
  EXPECT_EQ(alert.Header(), "Tagvale Processed Time elapsed 00:01:02");
  EXPECT_EQ(alert.width(), 600);
  // Three collections ask for 3 * 30 = 90. The equation leaves out the cut at the screen, so it
  // holds only while the needed height fits on the test's screen.
  EXPECT_EQ(alert.height(), std::max(90, alert.NeededHeight()));
  EXPECT_GT(alert.NeededHeight(), 9 * alert.fontMetrics().height());  // header and 9 lines

  // More lines need more room.
  const DesktopAlert longer(report.HeaderText(), DesktopAlert::MessageLines(ReportOf(3, 8)), 3);
  EXPECT_GT(longer.NeededHeight(), alert.NeededHeight());
}

TEST(DesktopAlertTest, StacksAlertsAtTheBottomRightWithoutTakingTheFocus) {
  QWidget focused;
  focused.show();
  focused.activateWindow();
  // Showing and activating a window take effect through events, so these must be handled before
  // the focus is noted; otherwise a late change could look as if the alerts had caused it.
  QCoreApplication::processEvents();
  QWindow* focusBefore = QGuiApplication::focusWindow();

  AlertStack stack;
  stack.Show(ReportOf(1, 0));
  stack.Show(ReportOf(2, 0));
  QCoreApplication::processEvents();
  ASSERT_EQ(stack.Alerts().size(), 2u);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QWidget& first = *stack.Alerts()[0];
  const QWidget& second = *stack.Alerts()[1];
  EXPECT_EQ(first.geometry().right(), screen.right());
  EXPECT_EQ(first.geometry().bottom(), screen.bottom());
  EXPECT_EQ(second.geometry().right(), screen.right());
  // QRect's bottom() is the last row inside the rectangle, hence the extra 1. If the first alert's
  // top were 600 and the gap 10, the second would end at row 589, leaving rows 590 to 599 free.
  EXPECT_EQ(second.geometry().bottom(), first.geometry().top() - AlertStack::kGap - 1);
  EXPECT_TRUE(first.isVisible());
  EXPECT_FALSE(first.isActiveWindow());
  EXPECT_EQ(QGuiApplication::focusWindow(), focusBefore);
}

}  // namespace
}  // namespace tagvale

// The desktop alert a finished run shows: a frameless window at the bottom
// right of the screen that fades in, stays a moment and fades out, never
// taking the focus. Alerts still showing are stacked upwards.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "run/run_report.h"

namespace tagvale {

// One change of the alert's opacity, `delayMs` after the previous one.
struct AlertFadeStep {
  int delayMs;
  double opacity;
};

class DesktopAlert : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeightPerCollection = 30;

  // The whole life of an alert from its first opacity change: fading in
  // over 10 steps 25 ms apart, 1400 ms shown, fading out over 10 steps 50 ms
  // apart; it closes after the last step.
  static std::vector<AlertFadeStep> FadeSchedule();

  // The lines under the header: the report's message lines, then one line
  // per warning.
  static QStringList MessageLines(const RunReport& report);

  // 30 pixels per collection line as asked for, raised to `neededHeight`
  // when the lines need more, and never more than `screenHeight`.
  static int FittedHeight(int collectionLines, int neededHeight, int screenHeight);

  DesktopAlert(QString header, QStringList lines, int collectionLines);

  const QString& Header() const { return header_; }
  const QStringList& Lines() const { return lines_; }
  // The height all lines need, margins included.
  int NeededHeight() const;

  // Starts the fading; the alert hides itself after the last step.
  void StartFading();

 signals:
  void Done();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void NextStep();

  QString header_;
  QStringList lines_;
  QPixmap picture_;
  std::vector<AlertFadeStep> schedule_;
  std::size_t step_ = 0;
  QTimer fadeTimer_;
};

// Places each new alert at the bottom right of the screen, above the alerts
// still showing, and releases each alert when it is done.
class AlertStack : public QObject {
  Q_OBJECT

 public:
  static constexpr int kGap = 8;

  // Shows the alert of a finished run.
  void Show(const RunReport& report);
  // The alerts still showing, oldest first.
  const std::vector<std::unique_ptr<DesktopAlert>>& Alerts() const { return alerts_; }

 private:
  void Release(DesktopAlert* alert);

  std::vector<std::unique_ptr<DesktopAlert>> alerts_;
};

}  // namespace tagvale

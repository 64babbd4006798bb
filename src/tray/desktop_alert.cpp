/*
 * Shows a run's report as a small window that fades in, stays and fades out, driven by one timer
 * through a precomputed schedule. AlertStack owns the alerts, places each above those still on
 * screen and deletes it after its Done signal.
 */
#include "tray/desktop_alert.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "tray/widgets/path_eliding.h"
#include "tray/widgets/program_resources.h"

namespace tagvale {

namespace {

constexpr int kMargin = 12;
constexpr int kPictureSize = 48;
constexpr int kHeaderGap = 6;
constexpr int kTextLeft = kMargin + kPictureSize + kMargin;

constexpr int kFadeSteps = 10;
constexpr int kFadeInStepMs = 25;
constexpr int kShownMs = 1400;
constexpr int kFadeOutStepMs = 50;

QFont HeaderFont(const QFont& base) {
  QFont font = base;
  font.setFamilies({QStringLiteral("Tahoma"), base.family()});
  font.setBold(true);
  return font;
}

// The fixed size stands in when there is no primary screen, so the size and position sums still
// work.
QRect AvailableScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

// Each delay is waited before its opacity is set. Ten steps of 25 ms reach 1.0 at 250 ms, the long
// step keeps it there until 1650 ms, and ten steps of 50 ms go from 0.9 down to 0.0, ending at
// 2150 ms after 21 steps.
std::vector<AlertFadeStep> DesktopAlert::FadeSchedule() {
  std::vector<AlertFadeStep> steps;
  for (int i = 1; i <= kFadeSteps; ++i) steps.push_back({kFadeInStepMs, double(i) / kFadeSteps});
  steps.push_back({kShownMs, 1.0});
  for (int i = kFadeSteps - 1; i >= 0; --i) {
    steps.push_back({kFadeOutStepMs, double(i) / kFadeSteps});
  }
  return steps;
}

QStringList DesktopAlert::MessageLines(const RunReport& report) {
  // "a\r\nb\r\n" splits into "a", "b" and an empty string. An empty text still gives one entry, so
  // removeLast has something to remove.
  QStringList lines = report.MessageText().split(QStringLiteral("\r\n"));
  lines.removeLast();  // after the last line end
  return lines + report.Warnings;
}

// The screen height wins over both other values: a needed height of 900 on a screen of 768 gives
// 768, and paintEvent leaves out the lines that do not fit.
int DesktopAlert::FittedHeight(int collectionLines, int neededHeight, int screenHeight) {
  return std::min(std::max(collectionLines * kHeightPerCollection, neededHeight), screenHeight);
}

DesktopAlert::DesktopAlert(QString header, QStringList lines, int collectionLines)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      header_(std::move(header)),
      lines_(std::move(lines)),
      schedule_(FadeSchedule()) {
  InitProgramResources();
  picture_.load(QString::fromLatin1(kAlertPicture));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kWidth, FittedHeight(collectionLines, NeededHeight(), AvailableScreen().height()));
  // Single shot, because NextStep restarts the timer with the next step's own delay.
  fadeTimer_.setSingleShot(true);
  connect(&fadeTimer_, &QTimer::timeout, this, &DesktopAlert::NextStep);
}

// Follows the layout of paintEvent, and the two must change together. With a header of 16 pixels
// and three lines of 14, the text takes 16 + 6 + 42 = 64, more than the picture's 48, so the
// height is 12 + 64 + 12 = 88.
int DesktopAlert::NeededHeight() const {
  const int header = QFontMetrics(HeaderFont(font())).height();
  const int text = header + kHeaderGap + int(lines_.size()) * fontMetrics().height();
  return kMargin + std::max(kPictureSize, text) + kMargin;
}

void DesktopAlert::StartFading() {
  step_ = 0;
  // Transparent from the start: AlertStack calls this before show(), so the window does not flash
  // up at full opacity.
  setWindowOpacity(0.0);
  fadeTimer_.start(schedule_.front().delayMs);
}

void DesktopAlert::NextStep() {
  setWindowOpacity(schedule_[step_].opacity);
  // On X11 Qt sends an opacity change only when it next flushes its
  // connection, which it does after painting or input; with nothing else
  // happening every step would reach the compositor at once, at the end.
  // A repaint with each step sends it when it is due.
  update();
  if (++step_ < schedule_.size()) {
    fadeTimer_.start(schedule_[step_].delayMs);
    return;
  }
  hide();
  emit Done();
}

void DesktopAlert::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0xf4, 0xf6, 0xfb));
  painter.setPen(QColor(0x4a, 0x68, 0xa1));
  // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so without
  // the adjustment they would fall outside the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.drawPixmap(kMargin, kMargin, kPictureSize, kPictureSize, picture_);

  const int textWidth = width() - kTextLeft - kMargin;
  painter.setPen(Qt::black);
  painter.setFont(HeaderFont(font()));
  const int headerHeight = painter.fontMetrics().height();
  painter.drawText(QRect(kTextLeft, kMargin, textWidth, headerHeight), Qt::AlignLeft,
                   painter.fontMetrics().elidedText(header_, Qt::ElideRight, textWidth));
  painter.setFont(font());
  const QFontMetrics metrics = painter.fontMetrics();
  int y = kMargin + headerHeight + kHeaderGap;
  for (const QString& line : lines_) {
    // Stops at a line that would end less than 6 pixels above the bottom. At height 88 with the
    // sizes above, the third line ends at 76 and is drawn; a fourth would end at 90, past 82.
    if (y + metrics.height() > height() - kMargin / 2) break;  // cut at the screen's height
    painter.drawText(QRect(kTextLeft, y, textWidth, metrics.height()), Qt::AlignLeft,
                     ElidePathStart(line, metrics, textWidth));
    y += metrics.height();
  }
}

// A new alert goes above the highest one still shown, even if a lower place has come free. When
// there is no room left, it is held at the screen's top and overlaps the others.
void AlertStack::Show(const RunReport& report) {
  auto alert = std::make_unique<DesktopAlert>(
      report.HeaderText(), DesktopAlert::MessageLines(report), int(report.ProcessedInfo.size()));
  const QRect screen = AvailableScreen();
  // QRect::bottom() is the last row inside the rectangle, hence the 1: on a screen of 768 rows
  // from 0 it is 767, and an alert 100 high lands at 668.
  int bottom = screen.bottom() + 1;
  for (const auto& shown : alerts_) bottom = std::min(bottom, shown->y() - kGap);
  alert->move(screen.right() + 1 - alert->width(),
              std::max(screen.top(), bottom - alert->height()));
  DesktopAlert* raw = alert.get();
  // Queued: the alert is deleted once its own signal has returned.
  connect(
      raw, &DesktopAlert::Done, this, [this, raw] { Release(raw); }, Qt::QueuedConnection);
  alerts_.push_back(std::move(alert));
  raw->StartFading();
  raw->show();
}

// Erasing the owning pointer deletes the window, so `alert` must not be used afterwards.
void AlertStack::Release(DesktopAlert* alert) {
  std::erase_if(alerts_, [alert](const auto& shown) { return shown.get() == alert; });
}

}  // namespace tagvale

#include "run/stopwatch.h"

#include "base/date_stamp.h"

namespace tagvale {

namespace {

int WholeSecondsOfDay(const QTime& time) {
  return time.hour() * 3600 + time.minute() * 60 + time.second();
}

}  // namespace

Stopwatch::Stopwatch(QObject* parent, Clock clock)
    : QObject(parent),
      clock_(clock ? std::move(clock) : Clock([] { return QTime::currentTime(); })) {
  tickTimer_.setInterval(kTickIntervalMs);
  connect(&tickTimer_, &QTimer::timeout, this, &Stopwatch::Tick);
}

void Stopwatch::Start() {
  if (EndTotal() > 0 && count_ == EndTotal()) count_ = 0;
  running_ = true;
  tickTimer_.start();
  lastTime_ = clock_();
}

void Stopwatch::Stop() {
  running_ = false;
  tickTimer_.stop();
}

void Stopwatch::Tick() {
  if (!running_) return;
  const QTime now = clock_();
  int difference = WholeSecondsOfDay(now) - WholeSecondsOfDay(lastTime_);
  if (difference < 0) difference += kSecondsPerDay;  // midnight passed
  if (difference == 0) return;
  lastTime_ = now;
  count_ += difference;
  if (EndTotal() >= 1 && count_ >= EndTotal()) Stop();
}

QString Stopwatch::ElapsedText() const {
  int seconds = EndTotal();
  if (seconds == 0) seconds = count_ % kSecondsPerDay;
  if (seconds < 0) return QStringLiteral("0:0:0");
  return QStringLiteral("%1:%2:%3")
      .arg(ZeroPad(seconds / 3600, 1), ZeroPad(seconds % 3600 / 60, 1), ZeroPad(seconds % 60, 1));
}

void Stopwatch::SetEndHour(int value) {
  if (IsValidEndTotal(EndTotalOf(value, endMin_, endSec_))) endHour_ = value;
}

void Stopwatch::SetEndMin(int value) {
  if (IsValidEndTotal(EndTotalOf(endHour_, value, endSec_))) endMin_ = value;
}

void Stopwatch::SetEndSec(int value) {
  if (IsValidEndTotal(EndTotalOf(endHour_, endMin_, value))) endSec_ = value;
}

}  // namespace tagvale

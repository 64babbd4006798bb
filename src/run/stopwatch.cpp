/*
 * Counts elapsed seconds by adding, at each timer tick, the difference between the clock's time of
 * day and the last one counted. Start sets that reference time, Tick moves it, and Stop ends the
 * ticks but keeps the count. The three end-time parts form one total, which decides when Tick
 * stops the count and what the text shows.
 */
#include "run/stopwatch.h"

#include "base/date_stamp.h"

namespace tagvale {

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kTickMilliseconds = 250;

int SecondOfDay(const QTime& time) {
  return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// Sums in 64 bits, so that any int arguments fit and IsValidEndTotal can refuse them.
qint64 Total(qint64 hour, qint64 minute, qint64 second) {
  return hour * 3600 + minute * 60 + second;
}

}  // namespace

Stopwatch::Stopwatch(Clock clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)), tickTimer_(this) {
  tickTimer_.setInterval(kTickMilliseconds);
  connect(&tickTimer_, &QTimer::timeout, this, &Stopwatch::Tick);
}

void Stopwatch::Start() {
  if (EndTotal() > 0 && count_ == EndTotal()) count_ = 0;
  running_ = true;
  tickTimer_.start();
  // Counting goes on from now, so the time spent paused is not added.
  lastTime_ = clock_();
}

void Stopwatch::Stop() {
  running_ = false;
  tickTimer_.stop();
}

void Stopwatch::Tick() {
  const QTime now = clock_();
  int difference = SecondOfDay(now) - SecondOfDay(lastTime_);
  // From 23:59:58 to 00:00:01 the difference is 1 - 86398 = -86397, which becomes 3.
  if (difference < 0) difference += kSecondsPerDay;  // midnight passed
  // The last time moves only by whole seconds, so no fraction is lost.
  if (difference == 0) return;
  lastTime_ = now;
  count_ += difference;
  if (EndTotal() >= 1 && count_ >= EndTotal()) Stop();
}

QString Stopwatch::ElapsedText() const {
  const qint64 seconds = EndTotal() == 0 ? count_ % kSecondsPerDay : EndTotal();
  const auto pad = [](qint64 value) { return ZeroPad(static_cast<int>(value), 1); };
  return QStringLiteral("%1:%2:%3")
      .arg(pad(seconds / 3600), pad(seconds % 3600 / 60), pad(seconds % 60));
}

int Stopwatch::EndTotal() const {
  return static_cast<int>(Total(endHour_, endMin_, endSec_));
}

bool Stopwatch::IsValidEndTotal(int hour, int minute, int second) {
  const qint64 total = Total(hour, minute, second);
  return total >= 0 && total < kSecondsPerDay;
}

void Stopwatch::SetEndHour(int hour) {
  if (IsValidEndTotal(hour, endMin_, endSec_)) endHour_ = hour;
}

void Stopwatch::SetEndMin(int minute) {
  if (IsValidEndTotal(endHour_, minute, endSec_)) endMin_ = minute;
}

void Stopwatch::SetEndSec(int second) {
  if (IsValidEndTotal(endHour_, endMin_, second)) endSec_ = second;
}

}  // namespace tagvale

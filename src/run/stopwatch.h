// Times a run: counts elapsed wall-clock seconds while running and gives the
// count as "hh:mm:ss". The count goes on across Stop and Start; an optional
// end time stops it by itself.
#pragma once

#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>
#include <functional>

namespace tagvale {

class Stopwatch : public QObject {
  Q_OBJECT

 public:
  // The current time of day; injectable so tests can move time by hand.
  using Clock = std::function<QTime()>;

  static constexpr int kTickIntervalMs = 250;
  static constexpr int kSecondsPerDay = 86400;

  explicit Stopwatch(QObject* parent = nullptr, Clock clock = {});

  // Starts or resumes counting; begins again from 0 only when the count has
  // reached a non-zero end total.
  void Start();
  // Pauses counting; the count stays.
  void Stop();
  QString ElapsedText() const;

  // Counts the whole seconds passed since the last counted moment. Runs every
  // 250 ms while counting.
  void Tick();

  int Count() const { return count_; }
  bool Running() const { return running_; }

  // The optional end time. A setter refuses a value that would make the end
  // total negative or larger than 86399 and keeps the old one.
  int EndHour() const { return endHour_; }
  int EndMin() const { return endMin_; }
  int EndSec() const { return endSec_; }
  void SetEndHour(int value);
  void SetEndMin(int value);
  void SetEndSec(int value);

 private:
  int EndTotal() const { return EndTotalOf(endHour_, endMin_, endSec_); }
  static int EndTotalOf(int hour, int min, int sec) { return hour * 3600 + min * 60 + sec; }
  static bool IsValidEndTotal(int total) { return total >= 0 && total < kSecondsPerDay; }

  Clock clock_;
  QTimer tickTimer_;
  int count_ = 0;
  QTime lastTime_;
  bool running_ = false;
  int endHour_ = 0;
  int endMin_ = 0;
  int endSec_ = 0;
};

}  // namespace tagvale

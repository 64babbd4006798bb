// A stopwatch of whole wall-clock seconds, shown as "hh:mm:ss". It counts
// on the thread that owns it, through its own 250 ms timer, so a long run on
// another thread keeps being timed.
#pragma once

#include <QObject>
#include <QTime>
#include <QTimer>
#include <functional>

namespace tagvale {

class Stopwatch : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QTime()>;

  // `clock` gives the current time of day.
  explicit Stopwatch(Clock clock = &QTime::currentTime, QObject* parent = nullptr);

  // Starts or resumes counting; the count starts again from 0 only when it
  // has reached a non-zero end time.
  void Start();
  // Pauses counting; the count stays.
  void Stop();
  bool IsRunning() const { return running_; }

  // The end time when one is set, else the count modulo one day, as
  // two-digit hours, minutes and seconds.
  QString ElapsedText() const;

  // An optional end time: counting stops by itself when the count reaches it.
  // A value that would make it negative or longer than 23:59:59 is refused.
  int EndHour() const { return endHour_; }
  int EndMin() const { return endMin_; }
  int EndSec() const { return endSec_; }
  void SetEndHour(int hour);
  void SetEndMin(int minute);
  void SetEndSec(int second);

  // Adds the whole seconds passed since the last counted one; the timer calls it.
  void Tick();

 private:
  int EndTotal() const;
  static bool IsValidEndTotal(int hour, int minute, int second);

  Clock clock_;
  QTimer tickTimer_;
  qint64 count_ = 0;
  QTime lastTime_;
  bool running_ = false;
  int endHour_ = 0;
  int endMin_ = 0;
  int endSec_ = 0;
};

}  // namespace tagvale

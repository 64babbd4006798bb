// Decides when the stored schedule is due and asks for a run: the schedule
// timer, its set-up from the settings, what each tick decides, and the
// hand-over with runs (a tick that asks for a run turns the timer off, and
// every finished run turns it on again).
//
// The timer starts ticking every second, whatever the schedule, so that a due
// run can start while the start-up dialogs are open. That start-up interval
// serves the first tick only: from then on the timer keeps its schedule's
// interval, so a finished hourly run turns it on for an hour, not a second.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

#include "settings/collection_store.h"
#include "settings/schedule_kind.h"

namespace tagvale {

class TagUpdateRun;
struct RunReport;

class ScheduleEvaluation : public QObject {
  Q_OBJECT

 public:
  // The current local date-time; injectable so tests can move time by hand.
  using Clock = std::function<QDateTime()>;

  static constexpr int kHourlyIntervalMs = 3600000;
  static constexpr int kSecondIntervalMs = 1000;
  // How late a tick may come and still start the run that fell due before it.
  static constexpr int kCatchUpSeconds = 60;

  // The timer starts on, ticking every second. Registers SetupScheduleTimer
  // with `store`, so that saving a schedule sets the timer up again.
  explicit ScheduleEvaluation(CollectionStore& store, QObject* parent = nullptr, Clock clock = {});
  ~ScheduleEvaluation() override;

  ScheduleKind GetFrequencyIndex();
  // Sets the timer up for the stored schedule; leaves it alone without one.
  void SetupScheduleTimer();
  // One tick: asks for a run, turning the timer off, when the schedule is due.
  void Tick();
  // Turns the timer on unless it is on already; a finished run calls it.
  void EnableTimer();

  const QTimer& Timer() const { return timer_; }

 signals:
  void RunRequested();
  // An error that escaped a tick (a settings read that failed).
  void ErrorRaised(const QString& message);

 private:
  // Gives the timer the interval of `kind`'s schedule; no schedule leaves it.
  void FollowSchedule(ScheduleKind kind);
  void AskForRun();

  CollectionStore& store_;
  Clock clock_;
  QTimer timer_;
  // Until the first tick or set-up, the timer ticks every second.
  bool startUpInterval_ = true;
  // The whole second of the previous tick: each tick looks at the seconds
  // after it, so a late tick still sees the due second, and only once.
  QDateTime lastTick_;
};

// Starts `run` when `schedule` asks for one; a request that meets another
// process's run lock starts nothing and leaves the timer on. Every finished
// run goes through `finishStep` (the error box, the alert), and only then
// turns the schedule timer on again.
void ConnectScheduleToRun(ScheduleEvaluation& schedule, TagUpdateRun& run,
                          std::function<void(const RunReport&)> finishStep = {});

}  // namespace tagvale

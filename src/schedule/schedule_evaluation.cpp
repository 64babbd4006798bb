/*
 * Turns clock ticks into run requests. A tick scans the whole seconds since the previous one and
 * compares them with the stored time, weekday or month, so a delayed tick can still find the due
 * second; the hourly kind relies on the timer's interval instead. A request leaves the timer off
 * until a run finishes or fails to start. Saving a schedule enters through the set-up callback
 * that the constructor registers with the store.
 */
#include "schedule/schedule_evaluation.h"

#include "base/field_value.h"
#include "run/tag_update_run.h"

namespace tagvale {

namespace {

// Drops the milliseconds, 09:30:00.740 becoming 09:30:00.000, because ticks are compared and
// stepped in whole seconds.
QDateTime WholeSecond(const QDateTime& time) {
  return time.addMSecs(-time.time().msec());
}

// Compares ignoring the letter case of a to z only.
bool EqualIgnoringAsciiCase(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    const char16_t x = a[i].unicode(), y = b[i].unicode();
    const auto lower = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; };
    if (lower(x) != lower(y)) return false;
  }
  return true;
}

// Sunday 1, Monday 2, ... Saturday 7.
int WeekdayNumberOf(const QDate& date) {
  // Qt numbers Monday 1 to Sunday 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 = 7, which
  // matches WeekdayNumber.
  return date.dayOfWeek() % 7 + 1;
}

// Whether the stored time, weekday and month match `second` for `kind`; the
// stored time is `storedTime` as the comparison quotes it.
bool IsDueAt(ScheduleKind kind, const StoredSchedule& schedule, const QString& storedTime,
             const QDateTime& second) {
  const QString secondText = VariantToText(FormatFieldValue(second, fvmQuotedTime));
  if (!EqualIgnoringAsciiCase(storedTime, secondText)) return false;
  switch (kind) {
    case ScheduleKind::Daily:
      return true;
    case ScheduleKind::Weekly:
      return WeekdayNumberOf(second.date()) == WeekdayNumber(schedule.Weekday);
    case ScheduleKind::MonthKind:
      return second.date().month() == MonthNumber(schedule.MonthName);
    default:
      return false;
  }
}

}  // namespace

ScheduleEvaluation::ScheduleEvaluation(CollectionStore& store, QObject* parent, Clock clock)
    : QObject(parent),
      store_(store),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
  connect(&timer_, &QTimer::timeout, this, [this] {
    try {
      Tick();
    } catch (const std::exception& error) {
      emit ErrorRaised(QString::fromUtf8(error.what()));
    }
  });
  timer_.start(kSecondIntervalMs);
  store_.SetScheduleTimerSetup([this] { SetupScheduleTimer(); });
}

// Clears the callback registered in the constructor: it captures this object, and the store may
// outlive it.
ScheduleEvaluation::~ScheduleEvaluation() {
  store_.SetScheduleTimerSetup({});
}

ScheduleKind ScheduleEvaluation::GetFrequencyIndex() {
  return store_.FrequencyKind();
}

void ScheduleEvaluation::SetupScheduleTimer() {
  const ScheduleKind kind = GetFrequencyIndex();
  if (kind == ScheduleKind::None) return;
  timer_.stop();
  FollowSchedule(kind);
  timer_.start();
}

void ScheduleEvaluation::FollowSchedule(ScheduleKind kind) {
  if (kind == ScheduleKind::None) return;
  startUpInterval_ = false;
  const int interval = kind == ScheduleKind::Hourly ? kHourlyIntervalMs : kSecondIntervalMs;
  // Setting the interval of a running timer restarts its countdown, so an unchanged interval is
  // left alone.
  if (timer_.interval() != interval) timer_.setInterval(interval);
}

void ScheduleEvaluation::Tick() {
  const ScheduleKind kind = GetFrequencyIndex();
  if (startUpInterval_) FollowSchedule(kind);
  const QDateTime now = WholeSecond(clock_());
  QDateTime first = now;  // the first tick, or the clock was set back
  if (lastTick_.isValid() && lastTick_ <= now) {
    // With the last tick at 12:00:00 and now 12:00:03, the scan starts at 12:00:01. After a
    // ten-minute gap it starts 60 seconds back. A repeated tick within one second puts `first`
    // after `now`, so the scan is skipped and a due second is not matched twice.
    first = std::max(lastTick_.addSecs(1), now.addSecs(-kCatchUpSeconds));
  }
  lastTick_ = now;

  if (kind == ScheduleKind::Hourly) {
    AskForRun();
    return;
  }
  if (kind == ScheduleKind::None || first > now) return;
  const StoredSchedule schedule = store_.Schedule();
  const QString storedTime =
      VariantToText(FormatFieldValue(Variant(schedule.Every), fvmQuotedText));
  for (QDateTime second = first; second <= now; second = second.addSecs(1)) {
    if (IsDueAt(kind, schedule, storedTime, second)) {
      AskForRun();
      return;
    }
  }
}

void ScheduleEvaluation::AskForRun() {
  // Stopped before the signal, because a slot called directly may turn the timer on again when no
  // run starts; stopping afterwards would undo that.
  timer_.stop();
  emit RunRequested();
}

void ScheduleEvaluation::EnableTimer() {
  if (!timer_.isActive()) timer_.start();
}

void ConnectScheduleToRun(ScheduleEvaluation& schedule, TagUpdateRun& run,
                          std::function<void(const RunReport&)> finishStep) {
  QObject::connect(&schedule, &ScheduleEvaluation::RunRequested, &run, [&schedule, &run] {
    // No run started: nothing would switch the timer on again.
    if (run.Start() == TagUpdateRun::StartResult::LockedElsewhere) schedule.EnableTimer();
  });
  QObject::connect(&run, &TagUpdateRun::Finished, &schedule,
                   [&schedule, finishStep = std::move(finishStep)](const RunReport& report) {
                     if (finishStep) finishStep(report);
                     schedule.EnableTimer();
                   });
}

}  // namespace tagvale

// The tag update run: the start step on the owning thread, the work on a
// worker thread, and the finish step back on the owning thread. One run at a
// time, also across processes: a lock file in the data folder is held while
// a run goes on. Beside the lock file the run keeps its undo journal and
// what it knows of the files it left right (its state).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

#include "base/file_lock.h"
#include "run/run_report.h"
#include "run/run_tag.h"
#include "run/run_work.h"
#include "run/stopwatch.h"

namespace tagvale {

inline constexpr char kRunLockFileName[] = "Tagvale.run.lock";
// The warning given instead of a run when there is no collection.
inline constexpr char kNoCollectionCaption[] = "No Collection found";
inline constexpr char kNoCollectionText[] =
    "You can not run it until you have created some MP3 Collection entries";

class TagUpdateRun : public QObject {
  Q_OBJECT

 public:
  // Called once per run, on the worker.
  using CollectionSource = RunWork::CollectionSource;
  // Makes the tag components a run works with.
  using TagFactory = RunTagFactory;

  enum class StartResult { Started, Busy, LockedElsewhere };
  // Which files a run opens: those not known right by the last run's state,
  // or every file (and the state is made afresh).
  enum class Reading { ChangedFiles, EveryFile };

  TagUpdateRun(CollectionSource collections, TagFactory tags, const QString& lockFilePath,
               QObject* parent = nullptr, Stopwatch::Clock clock = &QTime::currentTime);
  // Waits for a running worker.
  ~TagUpdateRun() override;

  // A start request: dropped (Busy) while a run or its finish step is going,
  // or (LockedElsewhere) while another process holds the data folder's lock.
  StartResult Start(Reading reading = Reading::ChangedFiles);
  bool IsRunning() const { return running_; }
  // Ends the run going on after the file being saved (RunWork::RequestStop);
  // its finish step follows as usual.
  void RequestStop();
  // Told on the worker of each file a run wrote, and of each it refused,
  // from the next run on.
  void SetSaveListener(RunWork::SaveListener listener);

  // The report of the latest finished run.
  const RunReport& LastReport() const { return lastReport_; }

 signals:
  // The start step is done: the stopwatch counts, the worker starts.
  void Started();
  // Emitted from the worker as the tagging phase goes on (RunWork::Listener).
  void ProgressChanged(int done, int total);
  // Emitted from the worker for each file left untouched, and when the run
  // goes on without undo.
  void WarningRaised(const QString& warning);
  // The finish step, on the owning thread. An error that ended the work is
  // in `report.Error`: a receiver shows it before anything else.
  void Finished(const tagvale::RunReport& report);

 private:
  void FinishStep();

  CollectionSource collections_;
  TagFactory tags_;
  RunWork::SaveListener saveListener_;
  FileLock lock_;
  Stopwatch::Clock clock_;
  bool running_ = false;
  // Each run gets its own stopwatch, so the elapsed text is that run's alone.
  std::unique_ptr<Stopwatch> stopwatch_;
  std::unique_ptr<RunWork> work_;
  std::thread worker_;
  RunReport lastReport_;
};

}  // namespace tagvale

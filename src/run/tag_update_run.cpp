/*
 * Carries one run at a time from Start, which takes the lock and launches the worker thread,
 * through the work done there, to FinishStep, which a queued call brings back to the owning
 * thread. FinishStep copies the report out, frees the run's objects and lets the next run begin.
 */
#include "run/tag_update_run.h"

#include <QDir>
#include <QFileInfo>

#include "base/data_folder.h"
#include "run/run_work.h"
#include "run/undo_journal_format.h"

namespace tagvale {

TagUpdateRun::TagUpdateRun(CollectionSource collections, TagFactory tags,
                           const QString& lockFilePath, QObject* parent, Stopwatch::Clock clock)
    : QObject(parent),
      collections_(std::move(collections)),
      tags_(std::move(tags)),
      lock_(lockFilePath),
      clock_(std::move(clock)) {}

TagUpdateRun::~TagUpdateRun() {
  // The worker uses members of this object, and destroying a joinable std::thread ends the
  // process.
  if (worker_.joinable()) worker_.join();
}

TagUpdateRun::StartResult TagUpdateRun::Start(Reading reading) {
  if (running_) return StartResult::Busy;
  if (!lock_.TryLock()) return StartResult::LockedElsewhere;
  running_ = true;

  stopwatch_ = std::make_unique<Stopwatch>(clock_);
  stopwatch_->Start();
  emit Started();

  RunWork::Listener listener{
      [this](int done, int total) { emit ProgressChanged(done, total); },
      [this](const QString& warning) { emit WarningRaised(warning); },
  };
  const QDir dataFolder = QFileInfo(lock_.FileName()).absoluteDir();
  RunStateOptions state;
  state.path = dataFolder.filePath(QString::fromLatin1(kRunStateFileName));
  state.dataFolder = dataFolder.absolutePath();
  state.readsState = reading == Reading::ChangedFiles;
  work_ = std::make_unique<RunWork>(
      collections_, tags_, std::move(listener),
      UndoJournalOptions{dataFolder.filePath(QString::fromLatin1(kUndoJournalFileName))},
      std::move(state));
  work_->SetSaveListener(saveListener_);
  worker_ = std::thread([this] {
    work_->Execute();
    // The finish step runs on the owning thread once this one is done.
    QMetaObject::invokeMethod(this, &TagUpdateRun::FinishStep, Qt::QueuedConnection);
  });
  return StartResult::Started;
}

void TagUpdateRun::RequestStop() {
  if (work_) work_->RequestStop();
}

void TagUpdateRun::SetSaveListener(RunWork::SaveListener listener) {
  saveListener_ = std::move(listener);
}

void TagUpdateRun::FinishStep() {
  // Once joined, the worker no longer touches work_, which is read and freed below; the extra Tick
  // counts the seconds since the latest timer tick.
  worker_.join();
  stopwatch_->Tick();
  stopwatch_->Stop();

  lastReport_ = work_->Report();
  lastReport_.ElapsedText = stopwatch_->ElapsedText();
  work_.reset();
  stopwatch_.reset();

  // Receivers called directly run while running_ is still set, so a Start from one of them returns
  // Busy.
  emit Finished(lastReport_);
  lock_.Unlock();
  running_ = false;
}

}  // namespace tagvale

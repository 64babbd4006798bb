/*
 * Keeps a watch without windows going on an event loop: the watch starts tagging runs, and each
 * finished run comes back as a signal whose handler decides whether to print its report. The run
 * and the watch get callbacks that read the settings file afresh on each call. A stop signal
 * reaches the loop through a pipe and either ends the loop or asks the current run to stop, whose
 * Finished signal then ends it. The handlers are connected before the watch is enabled and the
 * first run started, so they miss nothing.
 */
#include "cli/watch_command.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction is POSIX's, not C++'s
#include <unistd.h>

#include <QEventLoop>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <stdexcept>

#include "base/data_folder.h"
#include "cli/run_now_command.h"
#include "cli/run_settings.h"
#include "settings/collection_store.h"
#include "settings/settings_document.h"
#include "watch/arrival_watch.h"

namespace tagvale {

namespace {

// SIGTERM and SIGINT as events of the loop: the handler only writes a byte
// into a pipe, whose reading end the loop watches.
class StopSignals {
 public:
  explicit StopSignals(std::function<void()> onStop) : onStop_(std::move(onStop)) {
    // Nonblocking, so that the reading loop below ends once the pipe is empty and a full pipe
    // cannot hold up the signal handler.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe");
    // Set before the handlers are installed, so that the first signal already finds the pipe.
    writeEnd_ = pipe_[1];
    struct sigaction action {};
    action.sa_handler = &StopSignals::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &oldTerm_);
    ::sigaction(SIGINT, &action, &oldInt_);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
      char bytes[16];
      // Several signals may have left several bytes; reading them all makes one call of onStop_
      // out of them.
      while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
      }
      onStop_();
    });
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // The old handlers come back first, so that no new signal leads to OnSignal while the pipe is
  // taken down. The notifier goes before the descriptor it watches is closed.
  ~StopSignals() {
    ::sigaction(SIGTERM, &oldTerm_, nullptr);
    ::sigaction(SIGINT, &oldInt_, nullptr);
    notifier_.reset();
    writeEnd_ = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }

 private:
  // Runs in signal context, where only async-signal-safe calls such as write are allowed: no
  // allocation, no locks, no Qt.
  static void OnSignal(int) {
    const char byte = 1;
    if (writeEnd_ >= 0) [[maybe_unused]]
      const ssize_t written = ::write(writeEnd_, &byte, 1);
  }

  // Static because a signal handler is given no object, so only one StopSignals may exist at a
  // time. -1 means there is no pipe to write to.
  static inline volatile sig_atomic_t writeEnd_ = -1;
  std::function<void()> onStop_;
  int pipe_[2] = {-1, -1};
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
  std::unique_ptr<QSocketNotifier> notifier_;
};

// The collections as the settings file holds them now: another program (the
// tray program's dialog) may change them while the watch goes on.
std::vector<CollectionRecord> ReadCollections(const QString& settingsPath) {
  SettingsDocument document(settingsPath);
  if (!document.OpenSettingsDocument()) {
    throw std::runtime_error(document.OpenFailureMessage().toStdString());
  }
  return CollectionStore(document).Collections();
}

QStringList FoldersOf(const std::vector<CollectionRecord>& collections) {
  QStringList folders;
  for (const CollectionRecord& collection : collections) folders.append(collection.MP3Folder);
  return folders;
}

}  // namespace

int WatchCommand(const QString& dataDir, TagUpdateRun::TagFactory tags) {
  if (!DataFolder::Select(dataDir)) {
    PrintLine(stderr, "tagvale: cannot create the data folder " + dataDir);
    return 1;
  }
  const QString settingsPath = DataFolder::SettingsPath();
  try {
    // The result is dropped: this call only finds out whether the settings can be loaded, so that
    // a failure ends the command before the loop starts.
    ReadCollections(settingsPath);
  } catch (const std::exception& error) {
    PrintLine(stderr, QString::fromUtf8(error.what()));
    return 1;
  }
  TagUpdateRun run([settingsPath] { return ReadCollections(settingsPath); }, std::move(tags),
                   DataFolder::Path() + kRunLockFileName);
  ArrivalWatch watch(run, MakeFolderWatch(),
                     {[settingsPath] { return FoldersOf(ReadCollections(settingsPath)); },
                      settingsPath, ArrivalWatch::kQuietTime});
  QEventLoop loop;
  bool firstRun = true;
  bool stopping = false;
  QObject::connect(&run, &TagUpdateRun::WarningRaised, &loop,
                   [](const QString& warning) { PrintLine(stderr, "tagvale: " + warning); });
  QObject::connect(&run, &TagUpdateRun::Finished, &loop, [&](const RunReport& report) {
    // Like the tray program's alert: a run that found nothing to do is not told.
    if (firstRun || watch.FilesWritten() > 0 || !report.Error.isEmpty()) PrintRunReport(report);
    firstRun = false;
    if (stopping) loop.quit();
  });
  QObject::connect(&watch, &ArrivalWatch::FolderNotWatched, &loop,
                   [](const QString& folder, const QString& reason) {
                     PrintLine(stderr, QStringLiteral("tagvale: new files in %1 are not tagged as "
                                                      "they arrive: %2; a run tags them")
                                           .arg(folder, reason));
                   });
  // With a run going on, quitting is left to the Finished handler, so the last report can still be
  // printed. A signal that comes before the loop starts waits as a byte in the pipe.
  const StopSignals stopSignals([&] {
    stopping = true;
    if (run.IsRunning()) {
      run.RequestStop();
    } else {
      loop.quit();
    }
  });
  watch.SetEnabled(true);
  PrintLine(stderr, "tagvale: watching the collections' folders of the data folder " +
                        DataFolder::Path() + " until SIGTERM or SIGINT");
  // What arrived while nothing watched.
  watch.StartRun();
  loop.exec();
  return 0;
}

}  // namespace tagvale

/*
 * Runs one tag update and waits for it to end. RunNowCommand opens the settings through
 * WithRunSettings, connects the run's signals, starts it and then spins a local event loop until
 * the Finished handler has stored the exit code and quit the loop. The handlers end the progress
 * line before they print, so that messages start on a line of their own.
 */
#include "cli/run_now_command.h"

#include <unistd.h>

#include <QEventLoop>
#include <cstdio>

#include "base/data_folder.h"
#include "cli/run_settings.h"

namespace tagvale {

namespace {

// Rewrites one line on a terminal as the tagging goes on.
class ProgressLine {
 public:
  // With standard error redirected to a file or pipe nothing is shown, which keeps carriage
  // returns out of logs.
  ProgressLine() : shown_(isatty(STDERR_FILENO) != 0) {}
  void Show(int done, int total) {
    if (!shown_) return;
    std::fprintf(stderr, "\rTagging file %d of %d", done, total);
    used_ = true;
  }
  // Does nothing unless a progress line is open, so it can be called before any message; a later
  // Show opens a new line.
  void End() {
    if (used_) std::fputs("\n", stderr);
    used_ = false;
  }

 private:
  bool shown_;
  bool used_ = false;
};

}  // namespace

int PrintRunReport(const RunReport& report) {
  if (!report.Error.isEmpty()) PrintLine(stderr, "tagvale: Application Error: " + report.Error);
  PrintLine(stdout, report.HeaderText());
  QString message = report.MessageText();
  message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  std::fputs(message.toUtf8().constData(), stdout);
  std::fflush(stdout);
  return report.Error.isEmpty() ? 0 : 1;
}

int RunNowCommand(const QString& dataDir, TagUpdateRun::TagFactory tags, bool readEveryFile) {
  return WithRunSettings(dataDir, [&tags, readEveryFile](CollectionStore& store) {
    // The factory is moved out of the captured parameter, so this callable is good for one call
    // only.
    TagUpdateRun run([&store] { return store.Collections(); }, std::move(tags),
                     DataFolder::Path() + kRunLockFileName);
    ProgressLine progress;
    QEventLoop loop;
    int exitCode = 1;
    // The loop as context: the worker's signals are handled on this thread.
    QObject::connect(&run, &TagUpdateRun::ProgressChanged, &loop,
                     [&progress](int done, int total) { progress.Show(done, total); });
    QObject::connect(&run, &TagUpdateRun::WarningRaised, &loop,
                     [&progress](const QString& warning) {
                       progress.End();
                       PrintLine(stderr, "tagvale: " + warning);
                     });
    QObject::connect(&run, &TagUpdateRun::Finished, &loop, [&](const RunReport& report) {
      progress.End();
      exitCode = PrintRunReport(report);
      loop.quit();
    });
    const TagUpdateRun::Reading reading =
        readEveryFile ? TagUpdateRun::Reading::EveryFile : TagUpdateRun::Reading::ChangedFiles;
    // A refused start must return here: without a run there is no Finished signal to quit the loop
    // below.
    if (run.Start(reading) != TagUpdateRun::StartResult::Started) {
      PrintLine(stderr, "tagvale: another run or an undo is going on in the data folder " +
                            DataFolder::Path());
      return 1;
    }
    loop.exec();
    return exitCode;
  });
}

}  // namespace tagvale

/*
 * Carries out a run whose tag saves are handed to an observer and reported. DryRunCommand wires a
 * ChangeCollector into the run's tags, executes the work, and only then takes the changes and the
 * run's report for printing. The collector comes first because the objects after it refer to it.
 */
#include "cli/dry_run_command.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <map>

#include "base/data_folder.h"
#include "cli/dry_run_report.h"
#include "cli/run_settings.h"
#include "cli/tag_area_reader.h"
#include "run/dry_run_tags.h"
#include "run/run_work.h"

namespace tagvale {

namespace {

// Describes each save the run would make as it is shown, so that no tag
// area is kept longer than its file takes; one change per file.
class ChangeCollector : public id3::TagWriteObserver {
 public:
  void BeforeTagWrite(const id3::TagAreaChange& change) override {
    const QString file = QFile::decodeName(
        QByteArray(change.path.data(), static_cast<qsizetype>(change.path.size())));
    TagChange tagChange =
        CompareTags(reader_.Read(file, change.oldArea), reader_.Read(file, change.newArea));
    // The map holds each file's index in `changes_`. A second save of the same file is merged into
    // its first change, with the earlier one as the first argument.
    const auto [place, added] = positions_.try_emplace(file, changes_.size());
    if (added) {
      changes_.push_back(std::move(tagChange));
    } else {
      changes_[place->second] = CombineChanges(changes_[place->second], tagChange);
    }
  }
  // Call it once, after the run: `positions_` keeps its indexes although the changes are gone.
  std::vector<TagChange> Take() { return std::move(changes_); }

 private:
  TagAreaReader reader_;
  std::vector<TagChange> changes_;
  std::map<QString, std::size_t> positions_;
};

}  // namespace

int DryRunCommand(const QString& dataDir, bool json, RunTagFactory tags, bool readEveryFile) {
  return WithRunSettings(dataDir, [&](CollectionStore& store) {
    ChangeCollector collector;
    DryRunTags dryRunTags(collector);
    RunStateOptions state;
    state.path = DataFolder::Path() + kRunStateFileName;
    state.dataFolder = QDir(DataFolder::Path()).absolutePath();
    state.readsState = !readEveryFile;
    // Leaves the saved state as the last real run wrote it.
    state.writesState = false;
    RunWork work([&store] { return store.Collections(); }, [&] { return dryRunTags.Make(tags()); },
                 {}, {}, std::move(state));
    work.Execute();
    const DryRunReport report{collector.Take(), work.Report()};
    if (!report.run.Error.isEmpty()) {
      PrintLine(stderr, "tagvale: the run would end with an error: " + report.run.Error);
    }
    // The temporary byte array lives until fputs returns, so its pointer stays valid.
    std::fputs(json ? DryRunJson(report).constData() : DryRunText(report).toUtf8().constData(),
               stdout);
    std::fflush(stdout);
    return report.run.Error.isEmpty() ? 0 : 1;
  });
}

}  // namespace tagvale

#include "run/run_work.h"

#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "base/date_stamp.h"
#include "id3/id3_error.h"
#include "run/folder_listing.h"
#include "run/foreign_container.h"
#include "run/kept_modification_time.h"

namespace tagvale {

namespace {

// Progress is told at most this often (and after the last file): telling it
// per file would wake the owning thread thousands of times a second.
constexpr std::chrono::milliseconds kProgressInterval{100};

// A group holds at most this many journal bytes (its tags are in memory).
constexpr std::size_t kGroupJournalBytes = std::size_t{8} << 20;

// Passes a previewed save on and remembers whether there was one.
class SeenChange : public id3::TagWriteObserver {
 public:
  explicit SeenChange(id3::TagWriteObserver& next) : next_(next) {}
  void BeforeTagWrite(const id3::TagAreaChange& change) override {
    seen = true;
    next_.BeforeTagWrite(change);
  }
  bool seen = false;

 private:
  id3::TagWriteObserver& next_;
};

}  // namespace

RunWork::RunWork(CollectionSource collections, RunTagFactory tags, Listener listener,
                 const UndoJournalOptions& undo)
    : source_(std::move(collections)),
      tagFactory_(std::move(tags)),
      listener_(std::move(listener)) {
  if (!undo.path.isEmpty()) {
    journal_ = std::make_unique<UndoJournal>(undo.path, undo.limitBytes,
                                             [this](const QString& warning) { Warn(warning); });
  }
}

void RunWork::Execute() {
  try {
    PooledTag(0);  // no tag component, no work
    ReadCollections();
    Scan();
    NumberTracks();
    TagFiles();
  } catch (const std::exception& error) {
    const QString message = QString::fromUtf8(error.what());
    report_.Error = currentFile_ == nullptr
                        ? message
                        : workList_.Path(*currentFile_) + QStringLiteral(": ") + message;
  }
}

void RunWork::ReadCollections() {
  collections_ = source_();
  for (const PodcastRecord& collection : collections_) {
    rulesByName_.insert(collection.PodcastName, &collection);
  }
}

void RunWork::Scan() {
  localDates_ = ZoneDates(QTimeZone::systemTimeZone());
  for (const PodcastRecord& collection : collections_) {
    const std::uint32_t folder = workList_.AddFolder(collection.PodcastName, collection.MP3Folder);
    bool listed = false;
    int count = 0;
    ForEachMp3Entry(collection.MP3Folder, [&](const FolderEntry& entry) {
      listed = true;
      if (!PassesAttributeFilter(entry.attributes)) return;
      ++count;
      workList_.Add(folder, entry.nativeName, localDates_.DateOf(entry.lastWriteMsecs));
    });
    if (!listed) continue;  // a missing folder, or one without MP3 files
    report_.ProcessedInfo.append(
        StatisticsLine(count, collection.MP3Folder, collection.PodcastName));
  }
  workList_.Sort();
}

void RunWork::NumberTracks() {
  QStringList names;
  for (const PodcastRecord& collection : collections_) names.append(collection.PodcastName);
  workList_.Number(names);
}

void RunWork::TagFiles() {
  const std::vector<ScanRecord>& records = workList_.Records();
  const int total = static_cast<int>(records.size());
  std::chrono::steady_clock::time_point lastProgress;
  for (std::size_t next = 0; next < records.size();) {
    try {
      next = PrepareGroup(records, next);
    } catch (...) {
      // The files before the failing one are written, as when tagging one by one.
      const ScanRecord* failedFile = currentFile_;
      SaveGroup();
      currentFile_ = failedFile;
      throw;
    }
    SaveGroup();
    const int done = static_cast<int>(next);
    const auto now = std::chrono::steady_clock::now();
    if (listener_.progress && (done == total || now - lastProgress >= kProgressInterval)) {
      listener_.progress(done, total);
      lastProgress = now;
    }
  }
  currentFile_ = nullptr;
}

std::size_t RunWork::PrepareGroup(const std::vector<ScanRecord>& records, std::size_t next) {
  QSet<QByteArray> paths;
  for (; next < records.size() && GroupHasRoom(); ++next) {
    const ScanRecord& record = records[next];
    QByteArray nativePath = workList_.NativePath(record);
    // A file tagged again (two collections on its folder) is read after the
    // first save has been written.
    if (paths.contains(nativePath)) break;
    RunTag& tag = PooledTag(group_.size());
    currentFile_ = &record;
    const PodcastRecord& rules = RulesFor(workList_.PodcastName(record));
    if (!PrepareFile(record, rules, nativePath, tag)) continue;
    paths.insert(nativePath);
    group_.push_back({&record, std::move(nativePath), &tag, rules.PrefixMP3TitleWithDate});
  }
  return next;
}

bool RunWork::GroupHasRoom() const {
  if (!journal_) return group_.empty();
  return group_.size() < kGroupFiles && journal_->WaitingBytes() < kGroupJournalBytes;
}

bool RunWork::PrepareFile(const ScanRecord& record, const PodcastRecord& rules,
                          const QByteArray& nativePath, RunTag& tag) {
  if (rules.PrefixMP3TitleWithDate) {
    // When the time cannot be read, the date of the previous dated file stays.
    const std::optional<qint64> modified = LastWriteMsecs(nativePath);
    if (modified) dateText_ = DateStampOf(localDates_.DateOf(*modified));
  }
  tag.OpenTag(nativePath);
  ApplyRules(rules, record, tag);
  tag.PurgeEmptyFrames();
  if (!ShouldWrite(record, nativePath, tag)) return false;
  if (!journal_) return true;
  // A file that holds this tag already would not be written: its save is left out.
  SeenChange preview(journal_->Planner());
  try {
    tag.PreviewSave(preview);
  } catch (const id3::ID3SaveRefused& refused) {
    WarnRefused(record, refused);
    return false;
  }
  return preview.seen;
}

void RunWork::SaveGroup() {
  if (journal_) journal_->Flush();
  try {
    for (const PendingSave& save : group_) SaveFile(save);
  } catch (...) {
    // The grown files saved before the failing one go in place, as when
    // saving one by one.
    const ScanRecord* failedFile = currentFile_;
    CompleteReplacements();
    currentFile_ = failedFile;
    group_.clear();
    throw;
  }
  CompleteReplacements();
  group_.clear();
}

void RunWork::SaveFile(const PendingSave& save) {
  currentFile_ = save.record;
  // Opening a file whose replacement waits would break the claim on it.
  if (!replacements_.Empty() && replacements_.Holds(save.nativePath.toStdString())) {
    CompleteReplacements();
  }
  // Writing changes the file's time; the next run must prefix the same date.
  if (save.keepTime) keptTimes_.emplace_back(save.nativePath);
  try {
    save.tag->SaveTag();
  } catch (const id3::ID3SaveRefused& refused) {
    WarnRefused(*save.record, refused);
  }
  if (replacements_.Full()) CompleteReplacements();
}

void RunWork::CompleteReplacements() {
  std::vector<id3::ID3ReplacementGroup::Failure> failures;
  std::exception_ptr error;
  try {
    failures = replacements_.Complete();
  } catch (...) {
    // The flush failed: every grown file waiting is left as it was, and the
    // error names the file it concerns.
    error = std::current_exception();
    currentFile_ = nullptr;
  }
  // Files saved in place keep their time whatever became of the grown ones.
  for (const KeptModificationTime& kept : keptTimes_) kept.Restore();
  keptTimes_.clear();
  for (const id3::ID3ReplacementGroup::Failure& failure : failures) {
    const auto save = std::find_if(group_.begin(), group_.end(), [&](const PendingSave& pending) {
      return pending.nativePath.toStdString() == failure.path;
    });
    const ScanRecord* record = save != group_.end() ? save->record : currentFile_;
    try {
      std::rethrow_exception(failure.error);
    } catch (const id3::ID3SaveRefused& refused) {
      WarnRefused(*record, refused);
    } catch (...) {
      if (!error) {
        error = failure.error;
        currentFile_ = record;
      }
    }
  }
  if (error) std::rethrow_exception(error);
}

void RunWork::WarnRefused(const ScanRecord& record, const id3::ID3SaveRefused& refused) {
  // A damaged tag or a file another program has open: left for the next
  // run, and the run goes on, so that one such file does not stop every
  // scheduled run at the same place.
  Warn(QStringLiteral("%1: left untouched: %2")
           .arg(workList_.Path(record), QString::fromUtf8(refused.what())));
}

RunTag& RunWork::PooledTag(std::size_t index) {
  while (tags_.size() <= index) {
    currentFile_ = nullptr;  // a tag component that cannot be made is no file's error
    tags_.push_back(tagFactory_());
    tags_.back()->SetWriteObserver(journal_.get());
    tags_.back()->SetReplacementGroup(&replacements_);
  }
  return *tags_[index];
}

void RunWork::ApplyRules(const PodcastRecord& rules, const ScanRecord& record, RunTag& tag) {
  if (rules.OverrideMP3Album) tag.SetAlbum(rules.MP3AlbumReplacement);
  if (rules.OverrideMP3Artist) tag.SetFirstLeadArtist(rules.MP3ArtistReplacement);
  if (rules.ResortTrackNo) tag.SetTrackNum(QString::number(record.TrackNumber()));
  if (rules.OverrideMP3Title) tag.SetTitle(workList_.TitleKey(record));
  if (rules.PrefixMP3TitleWithDate) tag.SetTitle(dateText_ + workList_.TitleKey(record));
}

bool RunWork::ShouldWrite(const ScanRecord& record, const QByteArray& nativePath,
                          const RunTag& tag) {
  if (tag.HadTag()) return true;
  if (tag.FrameCount() == 0) return false;
  // A new tag would go in front of the file: only MPEG audio may get one.
  const QString container = ForeignContainerName(nativePath);
  if (container.isEmpty()) return true;
  Warn(QStringLiteral("%1: left untouched, it is a %2 file, not MPEG audio")
           .arg(workList_.Path(record), container));
  return false;
}

const PodcastRecord& RunWork::RulesFor(const QString& collectionName) const {
  const PodcastRecord* rules = rulesByName_.value(collectionName);
  if (rules == nullptr) throw std::runtime_error("no collection of this name");
  if (!rules->SettingError.isEmpty()) throw std::runtime_error(rules->SettingError.toStdString());
  return *rules;
}

void RunWork::Warn(const QString& warning) {
  report_.Warnings.append(warning);
  if (listener_.warning) listener_.warning(warning);
}

}  // namespace tagvale

#include "run/run_work.h"

#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <chrono>
#include <exception>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "base/date_stamp.h"
#include "id3/id3_error.h"
#include "run/folder_listing.h"
#include "run/foreign_container.h"
#include "run/kept_modification_time.h"
#include "run/orphaned_temporary.h"
#include "run/rule_digest.h"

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

std::int64_t SystemNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Milliseconds since the epoch, rounded down also before it.
qint64 FloorMsecs(std::int64_t nanoseconds) {
  constexpr std::int64_t kPerMsec = 1'000'000;
  return nanoseconds / kPerMsec - (nanoseconds % kPerMsec < 0 ? 1 : 0);
}

std::tuple<std::uint64_t, std::uint64_t> DeviceAndInode(const FileIdentity& identity) {
  return {identity.device, identity.inode};
}

// What a collection's rules put into each of its files' digests.
std::uint64_t CollectionDigest(const CollectionRecord& rules) {
  RuleDigest digest;
  digest.Add(rules.PodcastName);
  digest.Add((rules.OverrideMP3Album ? 1u : 0u) | (rules.OverrideMP3Artist ? 2u : 0u) |
             (rules.OverrideMP3Title ? 4u : 0u) | (rules.PrefixMP3TitleWithDate ? 8u : 0u) |
             (rules.ResortTrackNo ? 16u : 0u));
  if (rules.OverrideMP3Album) digest.Add(rules.MP3AlbumReplacement);
  if (rules.OverrideMP3Artist) digest.Add(rules.MP3ArtistReplacement);
  return digest.Value();
}

}  // namespace

RunWork::RunWork(CollectionSource collections, RunTagFactory tags, Listener listener,
                 const UndoJournalOptions& undo, RunStateOptions state)
    : source_(std::move(collections)),
      tagFactory_(std::move(tags)),
      listener_(std::move(listener)),
      stateOptions_(std::move(state)) {
  if (!stateOptions_.now) stateOptions_.now = SystemNowNs;
  if (!undo.path.isEmpty()) {
    journal_ = std::make_unique<UndoJournal>(undo.path, undo.limitBytes,
                                             [this](const QString& warning) { Warn(warning); });
  }
}

void RunWork::Execute() {
  try {
    PooledTag(0);  // no tag component, no work
    ReadCollections();
    LoadState();
    Scan();
    NumberTracks();
    PlanReads();
    TagFiles();
  } catch (const std::exception& error) {
    report_.Error = ErrorText(error.what());
  }
  SaveState();
}

void RunWork::LoadState() {
  // Before the first look at a file: a change time not older than this by
  // the margin is not trusted.
  lookedNs_ = stateOptions_.now();
  if (stateOptions_.path.isEmpty() || !stateOptions_.readsState) return;
  lastState_ = RunState::Load(stateOptions_.path, stateOptions_.dataFolder, loaded_);
  if (loaded_ == RunState::Loaded::Damaged) {
    Warn(QStringLiteral("%1: the state of the last run is damaged; every file is read this time")
             .arg(stateOptions_.path));
  }
}

QString RunWork::ErrorText(const std::string& message) const {
  if (currentFile_ == nullptr) return QString::fromUtf8(message);
  // The system's errors name the path they concern; said of the file the run
  // was at, it is named once, in the shown form. Another path in the message
  // (a temporary file, a rename) stays, as it tells where the failure was.
  std::string_view reason = message;
  const QByteArray nativePath = workList_.NativePath(*currentFile_);
  const std::string_view ownPath(nativePath.constData(), nativePath.size());
  if (reason.starts_with(ownPath) && reason.substr(ownPath.size()).starts_with(": ")) {
    reason.remove_prefix(ownPath.size() + 2);
  }
  return workList_.Path(*currentFile_) + QStringLiteral(": ") +
         QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
}

void RunWork::ReadCollections() {
  collections_ = source_();
  for (const CollectionRecord& collection : collections_) {
    rulesByName_.insert(collection.PodcastName, &collection);
  }
}

void RunWork::Scan() {
  localDates_ = ZoneDates(QTimeZone::systemTimeZone());
  // The new files a killed run left beside grown ones: only a run that holds
  // the data folder's lock cleans up.
  OtherEntryVisitor cleanUp;
  if (!stateOptions_.path.isEmpty() && stateOptions_.writesState) {
    cleanUp = [this](int folderHandle, const char* name) {
      RemoveIfOrphanedTemporary(folderHandle, name, lookedNs_);
    };
  }
  for (const CollectionRecord& collection : collections_) {
    const std::uint32_t folder = workList_.AddFolder(collection.PodcastName, collection.MP3Folder);
    bool listed = false;
    int count = 0;
    ForEachMp3Entry(
        collection.MP3Folder,
        [&](const FolderEntry& entry) {
          listed = true;
          if (!PassesAttributeFilter(entry.attributes)) return;
          ++count;
          workList_.Add(folder, entry.nativeName, localDates_.DateOf(entry.lastWriteMsecs),
                        entry.identity);
        },
        cleanUp);
    if (!listed) continue;  // a missing folder, or one without MP3 files
    report_.ProcessedInfo.append(
        StatisticsLine(count, collection.MP3Folder, collection.PodcastName));
  }
  workList_.Sort();
}

void RunWork::NumberTracks() {
  QStringList names;
  for (const CollectionRecord& collection : collections_) names.append(collection.PodcastName);
  workList_.Number(names);
}

std::optional<std::uint64_t> RunWork::RecordDigest(
    const ScanRecord& record, const std::vector<std::optional<std::uint64_t>>& folderDigests) {
  const std::optional<std::uint64_t> collection = folderDigests[record.folder];
  if (!collection) return std::nullopt;
  const CollectionRecord& rules = *rulesByName_.value(workList_.CollectionName(record));
  RuleDigest digest;
  digest.Add(*collection);
  if (rules.OverrideMP3Title || rules.PrefixMP3TitleWithDate)
    digest.Add(workList_.TitleKey(record));
  if (rules.ResortTrackNo) digest.Add(static_cast<std::uint64_t>(record.TrackNumber()));
  if (rules.PrefixMP3TitleWithDate) {
    digest.Add(static_cast<std::uint64_t>(ListedDate(record).toJulianDay()));
  }
  return digest.Value();
}

QDate RunWork::ListedDate(const ScanRecord& record) {
  return localDates_.DateOf(FloorMsecs(workList_.Identity(record).modifiedNs));
}

template <typename Visit>
void RunWork::ForEachFile(Visit visit) const {
  const std::vector<ScanRecord>& records = workList_.Records();
  const auto key = [&](std::uint32_t position) {
    return DeviceAndInode(workList_.Identity(records[position]));
  };
  for (std::size_t begin = 0; begin < byIdentity_.size();) {
    std::size_t end = begin + 1;
    while (end < byIdentity_.size() && key(byIdentity_[end]) == key(byIdentity_[begin])) ++end;
    visit(begin, end);
    begin = end;
  }
}

void RunWork::PlanReads() {
  if (stateOptions_.path.isEmpty()) return;
  const std::vector<ScanRecord>& records = workList_.Records();
  std::vector<std::optional<std::uint64_t>> folderDigests;
  for (const CollectionRecord& collection : collections_) {
    const CollectionRecord* rules = rulesByName_.value(collection.PodcastName);
    // A collection whose rules cannot be read ends the run at its first file.
    if (rules == nullptr || !rules->SettingError.isEmpty()) {
      folderDigests.emplace_back();
    } else {
      folderDigests.emplace_back(CollectionDigest(*rules));
    }
  }
  // A file two collections tag (or that two names link) has one digest over
  // every record of it, in the order they are tagged.
  byIdentity_.resize(records.size());
  std::iota(byIdentity_.begin(), byIdentity_.end(), 0);
  std::stable_sort(byIdentity_.begin(), byIdentity_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return DeviceAndInode(workList_.Identity(records[a])) <
           DeviceAndInode(workList_.Identity(records[b]));
  });
  digests_.assign(records.size(), 0);
  outcomes_.assign(records.size(), FileOutcome::NotReached);
  ForEachFile([&](std::size_t begin, std::size_t end) {
    RuleDigest digest;
    digest.Add(stateOptions_.programVersion);
    bool complete = SameLookEveryTime(begin, end);
    for (std::size_t i = begin; i < end; ++i) {
      const std::optional<std::uint64_t> record =
          RecordDigest(records[byIdentity_[i]], folderDigests);
      complete = complete && record.has_value();
      digest.Add(record.value_or(0));
    }
    const std::uint64_t value = digest.Value();
    const bool known =
        complete && lastState_.KnowsRight(workList_.Identity(records[byIdentity_[begin]]), value);
    for (std::size_t i = begin; i < end; ++i) {
      digests_[byIdentity_[i]] = value;
      if (known) outcomes_[byIdentity_[i]] = FileOutcome::Skipped;
    }
    if (known) report_.FilesNotRead += static_cast<int>(end - begin);
  });
  planned_ = true;
}

bool RunWork::LeftRight(std::size_t begin, std::size_t end) const {
  const FileOutcome first = outcomes_[byIdentity_[begin]];
  if (first != FileOutcome::Skipped && first != FileOutcome::Right) return false;
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (outcomes_[byIdentity_[i]] != first) return false;
  }
  return workList_.Identity(workList_.Records()[byIdentity_[begin]]).HasChangeTime() &&
         SameLookEveryTime(begin, end);
}

bool RunWork::SameLookEveryTime(std::size_t begin, std::size_t end) const {
  const std::vector<ScanRecord>& records = workList_.Records();
  const FileIdentity& first = workList_.Identity(records[byIdentity_[begin]]);
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (!(workList_.Identity(records[byIdentity_[i]]) == first)) return false;
  }
  return true;
}

RunState::Entry RunWork::EntryOf(std::size_t begin) const {
  const std::uint32_t position = byIdentity_[begin];
  const FileIdentity& identity = workList_.Identity(workList_.Records()[position]);
  return {identity.device,     identity.inode,     identity.size,
          identity.modifiedNs, identity.changedNs, digests_[position]};
}

void RunWork::SaveState() {
  if (!planned_ || !stateOptions_.writesState) return;
  // A run that learnt nothing new leaves the state as it is; a damaged or
  // foreign one is replaced all the same.
  if (stateOptions_.readsState &&
      (loaded_ == RunState::Loaded::Known || loaded_ == RunState::Loaded::Missing)) {
    const std::vector<RunState::Entry>& last = lastState_.Entries();
    std::size_t count = 0;
    bool same = true;
    ForEachFile([&](std::size_t begin, std::size_t end) {
      if (!same || !LeftRight(begin, end)) return;
      same = count < last.size() && last[count] == EntryOf(begin);
      ++count;
    });
    if (same && count == last.size()) return;
  }
  try {
    RunStateWriter writer(stateOptions_.path, stateOptions_.dataFolder, lookedNs_);
    ForEachFile([&](std::size_t begin, std::size_t end) {
      if (LeftRight(begin, end)) writer.Add(EntryOf(begin));
    });
    writer.Commit();
  } catch (const std::exception& error) {
    // The next run then reads the files this one could not record.
    Warn(QStringLiteral("%1: the state of this run cannot be written: %2")
             .arg(stateOptions_.path, QString::fromUtf8(error.what())));
  }
}

void RunWork::SetOutcome(std::size_t position, FileOutcome outcome) {
  if (planned_) outcomes_[position] = outcome;
}

void RunWork::TagFiles() {
  const std::vector<ScanRecord>& records = workList_.Records();
  const int total = static_cast<int>(records.size());
  std::chrono::steady_clock::time_point lastProgress;
  std::size_t next = 0;
  while (next < records.size() && !stopRequested_) {
    try {
      next = PrepareGroup(records, next);
    } catch (...) {
      // The files before the failing one are written, as when tagging one by one.
      const ScanRecord* failedFile = currentFile_;
      SaveGroup();
      currentFile_ = failedFile;
      throw;
    }
    if (const ScanRecord* unsaved = SaveGroup()) {
      next = static_cast<std::size_t>(unsaved - records.data());
    }
    const int done = static_cast<int>(next);
    const auto now = std::chrono::steady_clock::now();
    if (listener_.progress && (done == total || now - lastProgress >= kProgressInterval)) {
      listener_.progress(done, total);
      lastProgress = now;
    }
  }
  currentFile_ = nullptr;
  if (next < records.size()) {
    Warn(QStringLiteral("Stopped before the end: %1 of %2 files done, the rest are left for "
                        "the next run")
             .arg(next)
             .arg(records.size()));
  }
}

std::size_t RunWork::PrepareGroup(const std::vector<ScanRecord>& records, std::size_t next) {
  QSet<QByteArray> paths;
  for (; next < records.size() && GroupHasRoom() && !stopRequested_; ++next) {
    const ScanRecord& record = records[next];
    if (planned_ && outcomes_[next] == FileOutcome::Skipped) {
      // The date a later file falls back on is this one's, as if it were read.
      if (RulesFor(workList_.CollectionName(record)).PrefixMP3TitleWithDate) {
        dateText_ = DateStampOf(ListedDate(record));
      }
      continue;
    }
    QByteArray nativePath = workList_.NativePath(record);
    // A file tagged again (two collections on its folder) is read after the
    // first save has been written.
    if (paths.contains(nativePath)) break;
    RunTag& tag = PooledTag(group_.size());
    currentFile_ = &record;
    const CollectionRecord& rules = RulesFor(workList_.CollectionName(record));
    const Prepared prepared = PrepareFile(record, rules, nativePath, tag);
    // A title dated by another file (this one's time could not be read) is
    // right by chance only.
    const bool right = prepared == Prepared::Right && !dateFellBack_;
    SetOutcome(next, right ? FileOutcome::Right : FileOutcome::Changed);
    if (prepared != Prepared::Save) continue;
    paths.insert(nativePath);
    group_.push_back({&record, std::move(nativePath), &tag, rules.PrefixMP3TitleWithDate});
  }
  return next;
}

bool RunWork::GroupHasRoom() const {
  if (!journal_) return group_.empty();
  return group_.size() < kGroupFiles && journal_->WaitingBytes() < kGroupJournalBytes;
}

RunWork::Prepared RunWork::PrepareFile(const ScanRecord& record, const CollectionRecord& rules,
                                       const QByteArray& nativePath, RunTag& tag) {
  if (rules.PrefixMP3TitleWithDate) {
    // When the time cannot be read, the date of the previous dated file stays.
    const std::optional<qint64> modified = LastWriteMsecs(nativePath);
    if (modified) dateText_ = DateStampOf(localDates_.DateOf(*modified));
    dateFellBack_ = !modified;
  }
  tag.OpenTag(nativePath);
  ApplyRules(rules, record, tag);
  tag.PurgeEmptyFrames();
  if (!tag.HadTag()) {
    // A file that had no tag and would get an empty one is not touched.
    if (tag.FrameCount() == 0) return Prepared::Right;
    if (!MayGetTag(record, nativePath)) return Prepared::LeftAlone;
  }
  // Without a journal whether a save would write anything is not known.
  if (!journal_) return Prepared::Save;
  // A file that holds this tag already would not be written: its save is left out.
  SeenChange preview(journal_->Planner());
  try {
    tag.PreviewSave(preview);
  } catch (const id3::ID3SaveRefused& refused) {
    WarnRefused(record, refused);
    return Prepared::LeftAlone;
  }
  return preview.seen ? Prepared::Save : Prepared::Right;
}

const ScanRecord* RunWork::SaveGroup() {
  if (journal_) journal_->Flush();
  std::size_t saved = 0;
  try {
    for (; saved < group_.size() && !stopRequested_; ++saved) SaveFile(group_[saved]);
  } catch (...) {
    // The grown files saved before the failing one go in place, as when
    // saving one by one.
    const ScanRecord* failedFile = currentFile_;
    CompleteReplacements();
    TellWritten(saved);
    currentFile_ = failedFile;
    group_.clear();
    refusedInGroup_.clear();
    throw;
  }
  CompleteReplacements();
  TellWritten(saved);
  // A stop leaves the rest of the group as it was.
  const ScanRecord* firstUnsaved = saved < group_.size() ? group_[saved].record : nullptr;
  group_.clear();
  refusedInGroup_.clear();
  return firstUnsaved;
}

void RunWork::TellWritten(std::size_t saved) const {
  if (!saveListener_.written) return;
  for (std::size_t i = 0; i < saved && i < group_.size(); ++i) {
    if (!refusedInGroup_.contains(group_[i].nativePath))
      saveListener_.written(group_[i].nativePath);
  }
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
  const QByteArray nativePath = workList_.NativePath(record);
  refusedInGroup_.insert(nativePath);
  if (saveListener_.refused) saveListener_.refused(nativePath);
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

void RunWork::ApplyRules(const CollectionRecord& rules, const ScanRecord& record, RunTag& tag) {
  if (rules.OverrideMP3Album) tag.SetAlbum(rules.MP3AlbumReplacement);
  if (rules.OverrideMP3Artist) tag.SetFirstLeadArtist(rules.MP3ArtistReplacement);
  if (rules.ResortTrackNo) tag.SetTrackNum(QString::number(record.TrackNumber()));
  if (rules.OverrideMP3Title) tag.SetTitle(workList_.TitleKey(record));
  if (rules.PrefixMP3TitleWithDate) tag.SetTitle(dateText_ + workList_.TitleKey(record));
}

bool RunWork::MayGetTag(const ScanRecord& record, const QByteArray& nativePath) {
  // A new tag would go in front of the file: only MPEG audio may get one.
  const QString container = ForeignContainerName(nativePath);
  if (container.isEmpty()) return true;
  Warn(QStringLiteral("%1: left untouched, it is a %2 file, not MPEG audio")
           .arg(workList_.Path(record), container));
  return false;
}

const CollectionRecord& RunWork::RulesFor(const QString& collectionName) const {
  const CollectionRecord* rules = rulesByName_.value(collectionName);
  if (rules == nullptr) throw std::runtime_error("no collection of this name");
  if (!rules->SettingError.isEmpty()) throw std::runtime_error(rules->SettingError.toStdString());
  return *rules;
}

void RunWork::Warn(const QString& warning) {
  report_.Warnings.append(warning);
  if (listener_.warning) listener_.warning(warning);
}

}  // namespace tagvale

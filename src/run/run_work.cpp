#include "run/run_work.h"

#include <chrono>
#include <stdexcept>

#include "base/date_stamp.h"
#include "id3/id3_error.h"
#include "run/folder_listing.h"
#include "run/foreign_container.h"
#include "run/kept_modification_time.h"
#include "run/title_key.h"

namespace tagvale {

namespace {

// Progress is told at most this often (and after the last file): telling it
// per file would wake the owning thread thousands of times a second.
constexpr std::chrono::milliseconds kProgressInterval{100};

}  // namespace

RunWork::RunWork(CollectionSource collections, RunTag& tag, Listener listener)
    : source_(std::move(collections)), tag_(tag), listener_(std::move(listener)) {}

void RunWork::Execute() {
  try {
    ReadCollections();
    Scan();
    NumberTracks();
    TagFiles();
  } catch (const std::exception& error) {
    const QString message = QString::fromUtf8(error.what());
    report_.Error =
        currentFile_.isEmpty() ? message : currentFile_ + QStringLiteral(": ") + message;
  }
}

void RunWork::ReadCollections() {
  collections_ = source_();
  for (const PodcastRecord& collection : collections_) {
    rulesByName_.insert(collection.PodcastName, &collection);
  }
}

void RunWork::Scan() {
  localZone_ = QTimeZone::systemTimeZone();
  for (const PodcastRecord& collection : collections_) {
    const std::vector<FolderEntry> entries = ListMp3Entries(collection.MP3Folder);
    if (entries.empty()) continue;
    int count = 0;
    for (const FolderEntry& entry : entries) {
      if (!PassesAttributeFilter(entry.attributes)) continue;
      ++count;
      workList_.Add({collection.PodcastName,
                     TitleKey(entry.name),
                     entry.name,
                     entry.nativeName,
                     collection.MP3Folder,
                     FormatDateStamp(entry.lastWriteTime, localZone_),
                     {}});
    }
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
  for (int done = 1; done <= total; ++done) {
    TagFile(records[done - 1]);
    const auto now = std::chrono::steady_clock::now();
    if (listener_.progress && (done == total || now - lastProgress >= kProgressInterval)) {
      listener_.progress(done, total);
      lastProgress = now;
    }
  }
  currentFile_.clear();
}

void RunWork::TagFile(const ScanRecord& record) {
  // The path shown names the file in texts; the file is opened by its bytes.
  const QString path = record.Path();
  const QByteArray nativePath = record.NativePath();
  currentFile_ = path;
  const PodcastRecord& rules = RulesFor(record.PodcastName);
  if (rules.PrefixMP3TitleWithDate) {
    // When the time cannot be read, the date of the previous dated file stays.
    const QDateTime modified = LastWriteTime(nativePath);
    if (modified.isValid()) dateText_ = FormatDateStamp(modified, localZone_);
  }
  tag_.OpenTag(nativePath);
  ApplyRules(rules, record);
  tag_.PurgeEmptyFrames();
  if (!ShouldWrite(path, nativePath)) return;

  try {
    if (rules.PrefixMP3TitleWithDate) {
      // Writing changes the file's time; the next run must prefix the same date.
      const KeptModificationTime kept(nativePath);
      tag_.SaveTag();
      kept.Restore();
    } else {
      tag_.SaveTag();
    }
  } catch (const id3::ID3SaveRefused& refused) {
    // A damaged tag or a file another program has open: left for the next
    // run, and the run goes on, so that one such file does not stop every
    // scheduled run at the same place.
    Warn(QStringLiteral("%1: left untouched: %2").arg(path, QString::fromUtf8(refused.what())));
  }
}

void RunWork::Warn(const QString& warning) {
  report_.Warnings.append(warning);
  if (listener_.warning) listener_.warning(warning);
}

void RunWork::ApplyRules(const PodcastRecord& rules, const ScanRecord& record) {
  if (rules.OverrideMP3Album) tag_.SetAlbum(rules.MP3AlbumReplacement);
  if (rules.OverrideMP3Artist) tag_.SetFirstLeadArtist(rules.MP3ArtistReplacement);
  if (rules.ResortTrackNo) tag_.SetTrackNum(QString::number(record.TrackNumber()));
  if (rules.OverrideMP3Title) tag_.SetTitle(record.TitleKey);
  if (rules.PrefixMP3TitleWithDate) tag_.SetTitle(dateText_ + record.TitleKey);
}

bool RunWork::ShouldWrite(const QString& path, const QByteArray& nativePath) {
  if (tag_.HadTag()) return true;
  if (tag_.FrameCount() == 0) return false;
  // A new tag would go in front of the file: only MPEG audio may get one.
  const QString container = ForeignContainerName(nativePath);
  if (container.isEmpty()) return true;
  Warn(QStringLiteral("%1: left untouched, it is a %2 file, not MPEG audio").arg(path, container));
  return false;
}

const PodcastRecord& RunWork::RulesFor(const QString& collectionName) const {
  const PodcastRecord* rules = rulesByName_.value(collectionName);
  if (rules == nullptr) throw std::runtime_error("no collection of this name");
  if (!rules->SettingError.isEmpty()) throw std::runtime_error(rules->SettingError.toStdString());
  return *rules;
}

}  // namespace tagvale

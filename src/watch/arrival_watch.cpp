#include "watch/arrival_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <array>
#include <exception>
#include <mutex>
#include <utility>

#include "id3/id3_file.h"
#include "watch/current_identity.h"

namespace tagvale {

// The identities of the files a run wrote, and of those it left because
// another program had them open, each taken as soon as the run was done with
// the file.
class RunFiles {
 public:
  enum class Kind { Written, Refused };

  void Clear() {
    const std::lock_guard lock(mutex_);
    for (auto& identities : identities_) identities.clear();
    written_ = 0;
  }
  void Add(Kind kind, const QByteArray& nativePath) {
    const std::optional<FileIdentity> identity = CurrentIdentity(nativePath);
    const std::lock_guard lock(mutex_);
    if (kind == Kind::Written) ++written_;
    if (identity) Of(kind).insert({identity->device, identity->inode}, *identity);
  }
  // Whether the file at `nativePath` is still as the run left it.
  bool AsLeft(Kind kind, const QByteArray& nativePath) const {
    const std::optional<FileIdentity> now = CurrentIdentity(nativePath);
    if (!now) return false;
    const std::lock_guard lock(mutex_);
    const auto found = Of(kind).constFind({now->device, now->inode});
    return found != Of(kind).cend() && *found == *now;
  }
  int Written() const {
    const std::lock_guard lock(mutex_);
    return written_;
  }

 private:
  using Identities = QHash<std::pair<quint64, quint64>, FileIdentity>;
  Identities& Of(Kind kind) { return identities_[static_cast<std::size_t>(kind)]; }
  const Identities& Of(Kind kind) const { return identities_[static_cast<std::size_t>(kind)]; }

  mutable std::mutex mutex_;
  std::array<Identities, 2> identities_;
  int written_ = 0;
};

namespace {

bool IsMp3Name(const QByteArray& nativeName) {
  return nativeName.size() > 4 && nativeName.right(4).toLower() == ".mp3";
}

}  // namespace

ArrivalWatch::ArrivalWatch(TagUpdateRun& run, std::unique_ptr<FolderWatch> watch, Setup setup,
                           QObject* parent)
    : QObject(parent),
      run_(run),
      watch_(std::move(watch)),
      setup_(std::move(setup)),
      files_(std::make_shared<RunFiles>()) {
  const QFileInfo settings(setup_.settingsPath);
  settingsFolder_ = settings.absolutePath();
  settingsName_ = settings.fileName();
  quiet_.setSingleShot(true);
  quiet_.setInterval(setup_.quietTime);
  connect(&quiet_, &QTimer::timeout, this, &ArrivalWatch::StartRun);
  connect(watch_.get(), &FolderWatch::FileLanded, this, &ArrivalWatch::OnFileLanded);
  connect(watch_.get(), &FolderWatch::FolderAppeared, this, &ArrivalWatch::OnFolderAppeared);
  connect(watch_.get(), &FolderWatch::EventsLost, this, &ArrivalWatch::OnEventsLost);
  connect(watch_.get(), &FolderWatch::FolderNotWatched, this,
          [this](const QString& folder, const QString& reason) {
            if (IsCollectionFolder(folder)) emit FolderNotWatched(folder, reason);
          });
  connect(&run_, &TagUpdateRun::Started, this, &ArrivalWatch::OnRunStarted);
  connect(&run_, &TagUpdateRun::Finished, this, &ArrivalWatch::OnRunFinished);
  run_.SetSaveListener(
      {[files = files_](const QByteArray& path) { files->Add(RunFiles::Kind::Written, path); },
       [files = files_](const QByteArray& path) { files->Add(RunFiles::Kind::Refused, path); }});
}

ArrivalWatch::~ArrivalWatch() {
  run_.SetSaveListener({});
}

void ArrivalWatch::SetEnabled(bool on) {
  enabled_ = on;
  if (on) {
    RefreshFolders();
    return;
  }
  quiet_.stop();
  landedDuringRun_.clear();
  lostDuringRun_ = false;
  watch_->SetFolders({});
}

void ArrivalWatch::RefreshFolders() {
  try {
    folders_ = setup_.folders();
  } catch (const std::exception&) {
    // A settings file that cannot be read now: the folders watched stay.
  }
  if (!enabled_) return;
  QStringList watched = folders_;
  watched.append(settingsFolder_);
  watch_->SetFolders(watched);
}

void ArrivalWatch::StartRun() {
  starting_ = true;
  const TagUpdateRun::StartResult result = run_.Start();
  starting_ = false;
  // A run of another process, or the finish of this one's last: again later.
  if (result != TagUpdateRun::StartResult::Started) quiet_.start();
}

int ArrivalWatch::FilesWritten() const {
  return files_->Written();
}

void ArrivalWatch::OnFileLanded(const QString& folder, const QByteArray& nativeName) {
  if (QDir::cleanPath(folder) == settingsFolder_ &&
      QFile::decodeName(nativeName) == settingsName_) {
    // Not from within the watch's own delivery of events.
    QMetaObject::invokeMethod(this, &ArrivalWatch::RefreshFolders, Qt::QueuedConnection);
  }
  if (!IsMp3Name(nativeName) || !IsCollectionFolder(folder)) return;
  Arrived(QFile::encodeName(QDir::cleanPath(folder)) + '/' + nativeName);
}

void ArrivalWatch::OnFolderAppeared(const QString& folder) {
  // Files may have come in before the watch was set on it.
  if (IsCollectionFolder(folder) && !runGoing_) quiet_.start();
}

void ArrivalWatch::OnEventsLost() {
  if (runGoing_) {
    lostDuringRun_ = true;
  } else {
    quiet_.start();
  }
}

void ArrivalWatch::Arrived(const QByteArray& nativePath) {
  if (runGoing_) {
    landedDuringRun_.insert(nativePath);
  } else {
    quiet_.start();
  }
}

void ArrivalWatch::OnRunStarted() {
  watchedRun_ = starting_;
  files_->Clear();
  runGoing_ = true;
  // What landed before the run started is in its listing.
  if (enabled_) watch_->Drain();
  landedDuringRun_.clear();
  lostDuringRun_ = false;
  quiet_.stop();
}

void ArrivalWatch::OnRunFinished() {
  // The events of the run's own writes were all made before it finished.
  if (enabled_) watch_->Drain();
  runGoing_ = false;
  bool again = lostDuringRun_;
  for (const QByteArray& path : std::as_const(landedDuringRun_)) {
    if (again) break;
    again = NeedsRun(path);
  }
  landedDuringRun_.clear();
  lostDuringRun_ = false;
  if (again && enabled_) quiet_.start();
}

bool ArrivalWatch::NeedsRun(const QByteArray& nativePath) const {
  // Gone since: nothing to tag.
  if (!CurrentIdentity(nativePath)) return false;
  // As the run wrote it: the event was the run's own write.
  if (files_->AsLeft(RunFiles::Kind::Written, nativePath)) return false;
  // As the run left it, refused: the event was the run's own attempt (a
  // reader such as a player holding the file leaves it to the next run).
  if (files_->AsLeft(RunFiles::Kind::Refused, nativePath)) return false;
  // Its writer has not finished: the close to come lands it again.
  return !id3::OpenForWritingElsewhere(nativePath.toStdString());
}

bool ArrivalWatch::IsCollectionFolder(const QString& folder) const {
  return folders_.contains(folder);
}

}  // namespace tagvale

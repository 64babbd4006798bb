// The schedule and collection operations over the settings document. Every
// change is written to the file before the operation returns; every operation
// takes the document's lock, so the run's worker thread and the dialogs may
// call them at the same time.
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "settings/collection_record.h"
#include "settings/icollection_store.h"
#include "settings/schedule_kind.h"
#include "settings/settings_document.h"

namespace tagvale {

class CollectionStore final : public ICollectionStore {
 public:
  explicit CollectionStore(SettingsDocument& document);

  // Schedule reads. Without a settings file on disk they give the empty text
  // (GetEvery: the integer 0); without `Global` or the element, nothing.
  QString GetScheduledFrequency() override;
  Variant GetEvery() override;
  Variant GetWeekday() override;
  Variant GetMonthName() override;
  Variant GetDay() override;
  int GetWeekdayNumber();
  int GetMonthNumber();
  // The kind stored in the document in memory; ScheduleKind::None when the
  // document is closed or holds no `Global`.
  ScheduleKind GetFrequencyIndex();

  // Rewrites `Global` for the kind of `frequency`, saves, then calls the
  // schedule timer set-up given to SetScheduleTimerSetup.
  void SaveSchedule(const QString& frequency, const QTime& every, const QString& weekday,
                    const QString& monthName, int day) override;
  void SetScheduleTimerSetup(std::function<void()> setupScheduleTimer);

  // Appends a collection and saves. Names need not be unique.
  void AddCollection(const QString& folder, const QString& name, const QString& artistReplacement,
                     const QString& albumReplacement, bool overrideArtist, bool overrideTitle,
                     bool prefixTitleWithDate, bool resortTrackNo, bool overrideAlbum) override;
  // Sets the rule values of every collection with exactly this name and
  // folder, then saves (also when none matched).
  void UpdatePodcast(const QString& folder, const QString& name, const QString& artistReplacement,
                     const QString& albumReplacement, bool overrideArtist, bool overrideTitle,
                     bool prefixTitleWithDate, bool resortTrackNo, bool overrideAlbum) override;
  // Sets every field of the collection `loaded` names to those of `record`
  // (its Position aside), name and folder included, then saves. Throws
  // SettingsError, changing nothing, when `loaded.Position` holds no
  // collection or one whose name or folder differ from `loaded`'s.
  void UpdateCollectionAt(const CollectionKey& loaded, const CollectionRecord& record);
  // Removes the collection `loaded` names and saves; later collections move
  // down one position. Throws SettingsError as UpdateCollectionAt does.
  void DeleteCollection(const CollectionKey& loaded);

  QStringList GetPodcastList() override;
  // Every collection with its rule values, read at one moment: what the run
  // works from. Names and folders stay whole whatever characters they hold.
  std::vector<CollectionRecord> Collections();
  // Sets `node` to the text of the element `settingName` of the collection
  // named `podcastName` (nothing when it has no such element). With several
  // such collections the last one wins; with none, `node` keeps its value.
  void FindPodcastSetting(const QString& settingName, const QString& podcastName,
                          std::optional<QString>& node);

 private:
  Variant ReadScheduleValue(const char* name, const Variant& withoutFile);

  SettingsDocument& document_;
  std::mutex hookMutex_;
  std::function<void()> setupScheduleTimer_;
};

}  // namespace tagvale

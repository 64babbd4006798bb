// The schedule and the collections over the settings document, as typed
// records. Every change is written to the file before the operation returns;
// a change whose write fails is taken back, so the document stays as the file
// has it. Every operation takes the document's lock, so the run's worker
// thread and the dialogs may call them at the same time.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "settings/collection_record.h"
#include "settings/schedule_kind.h"
#include "settings/settings_document.h"

namespace tagvale {

class CollectionStore final {
 public:
  explicit CollectionStore(SettingsDocument& document);

  // The schedule's texts as stored. Without a settings file on disk, or
  // without `Global` or one of its elements, that text is empty.
  StoredSchedule Schedule();
  // The kind stored in the document in memory; ScheduleKind::None when the
  // document is closed or holds no `Global`.
  ScheduleKind FrequencyKind();
  // Rewrites `Global` for the kind of the frequency, saves, then calls the
  // schedule timer set-up given to SetScheduleTimerSetup.
  void SaveSchedule(const ScheduleRecord& schedule);
  void SetScheduleTimerSetup(std::function<void()> setupScheduleTimer);

  // Every collection with its rule values, read at one moment: what the run
  // works from. Names and folders stay whole whatever characters they hold.
  std::vector<CollectionRecord> Collections();
  // Appends a collection (its Position aside) and saves. Names need not be
  // unique.
  void AddCollection(const CollectionRecord& record);
  // Sets every field of the collection `loaded` names to those of `record`
  // (its Position aside), name and folder included, then saves. Throws
  // SettingsError, changing nothing, when `loaded.Position` holds no
  // collection or one whose name or folder differ from `loaded`'s.
  void UpdateCollectionAt(const CollectionKey& loaded, const CollectionRecord& record);
  // Removes the collection `loaded` names and saves; later collections move
  // down one position. Throws SettingsError as UpdateCollectionAt does.
  void DeleteCollection(const CollectionKey& loaded);

 private:
  SettingsDocument& document_;
  std::mutex hookMutex_;
  std::function<void()> setupScheduleTimer_;
};

}  // namespace tagvale

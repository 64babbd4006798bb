// The operations through which the dialogs read and change the schedule and
// the collections. The object that owns the settings document implements it.
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include "base/variant.h"

namespace tagvale {

class ICollectionStore {
 public:
  virtual ~ICollectionStore() = default;

  virtual QString GetScheduledFrequency() = 0;
  virtual Variant GetEvery() = 0;
  virtual void SaveSchedule(const QString& frequency, const QTime& every, const QString& weekday,
                            const QString& monthName, int day) = 0;
  virtual void AddCollection(const QString& folder, const QString& name,
                             const QString& artistReplacement, const QString& albumReplacement,
                             bool overrideArtist, bool overrideTitle, bool prefixTitleWithDate,
                             bool resortTrackNo, bool overrideAlbum) = 0;
  virtual void UpdatePodcast(const QString& folder, const QString& name,
                             const QString& artistReplacement, const QString& albumReplacement,
                             bool overrideArtist, bool overrideTitle, bool prefixTitleWithDate,
                             bool resortTrackNo, bool overrideAlbum) = 0;
  // One "name;folder;position" entry per collection, in document order.
  virtual QStringList GetPodcastList() = 0;
  virtual Variant GetWeekday() = 0;
  virtual Variant GetMonthName() = 0;
  virtual Variant GetDay() = 0;
};

}  // namespace tagvale

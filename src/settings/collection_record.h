// The records the settings document holds, as values.
#pragma once

#include <QString>
#include <QTime>

namespace tagvale {

// A collection as it was loaded from the list: where it stood and the name and
// folder it had there. Positions move when a collection is deleted and names
// need not be unique, so changing or deleting by position checks both.
struct CollectionKey {
  int Position = 0;
  QString PodcastName;
  QString MP3Folder;
};

// One collection: a `Podcast` element. Every field has an initializer, so a
// record may be written naming only the fields it sets.
struct CollectionRecord {
  QString PodcastName{};
  QString MP3Folder{};
  bool OverrideMP3Artist = false;
  QString MP3ArtistReplacement{};
  bool OverrideMP3Album = false;
  QString MP3AlbumReplacement{};
  bool OverrideMP3Title = false;
  bool PrefixMP3TitleWithDate = false;
  bool ResortTrackNo = false;
  // Index of the collection's element among the root's children: its identity
  // for deleting and changing it. Later collections move down on a delete.
  int Position = 0;
  // Why the rule values could not be read (a missing element, a flag that is
  // not a Boolean text); empty when all seven were read.
  QString SettingError{};

  CollectionKey Key() const { return {Position, PodcastName, MP3Folder}; }
  bool operator==(const CollectionRecord&) const = default;
};

// The schedule as the `Global` element holds it: texts, since a file edited
// by hand may hold anything there, and each reader decides what a text it
// cannot read means. An element that is absent reads as the empty text.
struct StoredSchedule {
  QString ScheduledFrequency;
  // "09:30:00 PM", or "1" for the hourly kind.
  QString Every;
  QString Weekday;
  QString MonthName;
  QString Day;
  bool operator==(const StoredSchedule&) const = default;
};

// A schedule to store: `Global` keeps the values the frequency's kind uses.
struct ScheduleRecord {
  QString ScheduledFrequency;
  QTime Every;
  QString Weekday;
  QString MonthName;
  int Day = 0;
  bool operator==(const ScheduleRecord&) const = default;
};

}  // namespace tagvale

/*
 * Maps schedule and collection records to child elements of the settings document's root and back.
 * Reads build their records inside the document's Read, and edits run inside its Change, after the
 * caller's texts have been checked for characters XML cannot hold. A collection is found by its
 * position among the root's element children, then confirmed by name and folder before it is
 * altered. Saving a schedule has a second step: once the change is through, the registered timer
 * callback runs, and it reads the new schedule back through this store.
 */
#include "settings/collection_store.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/variant.h"
#include "settings/boolean_text.h"
#include "settings/settings_xml.h"

namespace tagvale {

namespace {

using ElementTexts = std::vector<std::pair<QString, QString>>;

// The `Podcast` children in the order they are written, folder first.
ElementTexts CollectionElementTexts(const CollectionRecord& record) {
  // Adding and updating both write from this list, so a new field belongs here and in ReadRules.
  // Position and SettingError are left out because they describe a loaded record and are not
  // stored.
  return {
      {"MP3Folder", record.MP3Folder},
      {"PodcastName", record.PodcastName},
      {"MP3ArtistReplacement", record.MP3ArtistReplacement},
      {"OverrideMP3Artist", BooleanText(record.OverrideMP3Artist)},
      {"MP3AlbumReplacement", record.MP3AlbumReplacement},
      {"OverrideMP3Title", BooleanText(record.OverrideMP3Title)},
      {"PrefixMP3TitleWithDate", BooleanText(record.PrefixMP3TitleWithDate)},
      {"ResortTrackNo", BooleanText(record.ResortTrackNo)},
      {"OverrideMP3Album", BooleanText(record.OverrideMP3Album)},
  };
}

// A text with a character XML 1.0 cannot hold would leave a file that no
// longer loads, so such a change is refused before anything is touched.
void RequireStorableTexts(const ElementTexts& texts) {
  for (const auto& [element, text] : texts) {
    if (!IsXmlText(text)) {
      throw SettingsError(
          QStringLiteral("%1 holds a character that the settings file cannot store").arg(element));
    }
  }
}

// QDomElement is a handle to a shared node, so the copy passed here still edits the document.
// Clearing all children first makes the new text replace the old one instead of following it.
void SetElementText(QDomDocument& document, QDomElement element, const QString& text) {
  while (element.hasChildNodes()) element.removeChild(element.firstChild());
  element.appendChild(document.createTextNode(text));
}

// Sets the existing child `name` of `parent`, or appends it when absent.
void SetChildText(QDomDocument& document, QDomElement& parent, const QString& name,
                  const QString& text) {
  QDomElement child = parent.firstChildElement(name);
  if (child.isNull()) child = parent.appendChild(document.createElement(name)).toElement();
  SetElementText(document, child, text);
}

// Visits the collections: the root's `Podcast` children, each with its
// position among all element children of the root.
template <class Visitor>
void ForEachCollection(const QDomElement& root, Visitor&& visit) {
  // Other elements are counted too: with `Global` first and two `Podcast` elements after it, the
  // visitor gets positions 1 and 2. CollectionAt must count the same way, or a loaded position
  // would lead to another element.
  int position = 0;
  for (QDomElement child = root.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement(), ++position) {
    if (child.tagName() == u"Podcast") visit(child, position);
  }
}

// Keeps an absent element (no value) apart from an empty one (empty text); ReadRules reports only
// the former as a missing setting.
std::optional<QString> ChildText(const QDomElement& parent, const QString& name) {
  const QDomElement child = parent.firstChildElement(name);
  if (child.isNull()) return std::nullopt;
  return child.text();
}

// The collection `loaded` names, when its position still holds it.
QDomElement CollectionAt(const QDomElement& root, const CollectionKey& loaded) {
  QDomElement child = root.firstChildElement();
  for (int index = 0; index < loaded.Position && !child.isNull(); ++index) {
    child = child.nextSiblingElement();
  }
  // A negative position never enters the loop and leaves `child` at the first element, so it needs
  // its own test here.
  if (loaded.Position < 0 || child.isNull() || child.tagName() != u"Podcast") {
    throw SettingsError(
        QStringLiteral("There is no MP3 Collection at position %1").arg(loaded.Position));
  }
  // An absent child gives no value, which differs from every text, even the empty one, so an
  // element without a name or folder never matches a key.
  if (ChildText(child, "PodcastName") != loaded.PodcastName ||
      ChildText(child, "MP3Folder") != loaded.MP3Folder) {
    throw SettingsError(QStringLiteral("MP3 Collection \"%1\" is no longer at position %2")
                            .arg(loaded.PodcastName, QString::number(loaded.Position)));
  }
  return child;
}

// Reads the seven rule values into `record`, or tells in its SettingError
// which one could not be read.
void ReadRules(const QDomElement& podcast, CollectionRecord& record) {
  const auto text = [&](const char* name) {
    std::optional<QString> value = ChildText(podcast, name);
    // Only the first problem is kept; later ones do not overwrite it, so the order of the reads
    // below decides which one is reported.
    if (!value && record.SettingError.isEmpty()) {
      record.SettingError = QStringLiteral("MP3 Collection \"%1\" has no %2 setting")
                                .arg(record.PodcastName, QString::fromLatin1(name));
    }
    return value.value_or(QString());
  };
  const auto flag = [&](const char* name) {
    // When the element is absent, `text` has already recorded that, so the failed reading of the
    // empty text below does not replace the message with a less useful one.
    const QString value = text(name);
    const std::optional<bool> flag = ReadBooleanText(value);
    if (!flag && record.SettingError.isEmpty()) {
      record.SettingError = QStringLiteral("'%1' is not a valid boolean value").arg(value);
    }
    return flag.value_or(false);
  };
  record.MP3ArtistReplacement = text("MP3ArtistReplacement");
  record.OverrideMP3Artist = flag("OverrideMP3Artist");
  record.MP3AlbumReplacement = text("MP3AlbumReplacement");
  record.OverrideMP3Album = flag("OverrideMP3Album");
  record.OverrideMP3Title = flag("OverrideMP3Title");
  record.PrefixMP3TitleWithDate = flag("PrefixMP3TitleWithDate");
  record.ResortTrackNo = flag("ResortTrackNo");
}

// What each kind stores in `Global`, in the order new elements are appended,
// and what it removes.
struct ScheduleLayout {
  ScheduleKind kind;
  std::vector<QString> stored;
  std::vector<QString> removed;
};

// The kind must be one of the four listed, since the search result is dereferenced without a test.
// FrequencyIndex meets this: it gives the month kind for unknown names and never None.
const ScheduleLayout& LayoutFor(ScheduleKind kind) {
  static const std::array<ScheduleLayout, 4> layouts = {{
      {ScheduleKind::Hourly, {"Every"}, {"Weekday", "MonthName", "Day"}},
      {ScheduleKind::Daily, {"Every"}, {"Weekday", "MonthName", "Day"}},
      {ScheduleKind::Weekly, {"Weekday", "Every"}, {"MonthName", "Day"}},
      {ScheduleKind::MonthKind, {"MonthName", "Day", "Every"}, {"Weekday"}},
  }};
  return *std::find_if(layouts.begin(), layouts.end(),
                       [kind](const ScheduleLayout& layout) { return layout.kind == kind; });
}

QString ScheduleValue(const ScheduleRecord& schedule, ScheduleKind kind, const QString& name) {
  if (name == u"Weekday") return schedule.Weekday;
  if (name == u"MonthName") return schedule.MonthName;
  if (name == u"Day") return QString::number(schedule.Day);
  // Every: the hourly kind ignores the time it is given.
  if (kind == ScheduleKind::Hourly) return QStringLiteral("1");
  // An invalid time is stored as midnight.
  return FormatTimeAMPM(schedule.Every.isValid() ? schedule.Every : QTime(0, 0));
}

void WriteSchedule(QDomDocument& document, QDomElement& root, const ScheduleRecord& schedule) {
  QDomElement global = root.firstChildElement("Global");
  if (global.isNull()) {
    // First in the root: readers elsewhere take position 0 to be `Global`.
    global = root.insertBefore(document.createElement("Global"), root.firstChild()).toElement();
  }
  SetChildText(document, global, "ScheduledFrequency", schedule.ScheduledFrequency);
  const ScheduleKind kind = FrequencyIndex(schedule.ScheduledFrequency);
  const ScheduleLayout& layout = LayoutFor(kind);
  // Elements already present keep their place and get a new text; absent ones are appended. Going
  // from daily to weekly, `Every` stays where it is and `Weekday` is added at the end.
  for (const QString& name : layout.stored) {
    SetChildText(document, global, name, ScheduleValue(schedule, kind, name));
  }
  for (const QString& name : layout.removed) {
    const QDomElement unused = global.firstChildElement(name);
    if (!unused.isNull()) global.removeChild(unused);
  }
}

}  // namespace

CollectionStore::CollectionStore(SettingsDocument& document) : document_(document) {}

StoredSchedule CollectionStore::Schedule() {
  if (!document_.SettingsFileExists()) return {};
  return document_.Read([](const QDomElement& root) {
    // Without `Global` this is a null element, whose children are null as well, so each text below
    // comes out empty with no separate test.
    const QDomElement global = root.firstChildElement("Global");
    const auto text = [&global](const char* name) {
      return ChildText(global, name).value_or(QString());
    };
    return StoredSchedule{text("ScheduledFrequency"), text("Every"), text("Weekday"),
                          text("MonthName"), text("Day")};
  });
}

ScheduleKind CollectionStore::FrequencyKind() {
  if (document_.State() == DocumentState::Closed) return ScheduleKind::None;
  return document_.Read([](const QDomElement& root) {
    const QDomElement global = root.firstChildElement("Global");
    // Tested apart because FrequencyIndex would turn the empty text of a missing `Global` into the
    // month kind, and ticks would then look for a due time.
    if (global.isNull()) return ScheduleKind::None;
    return FrequencyIndex(global.firstChildElement("ScheduledFrequency").text());
  });
}

void CollectionStore::SaveSchedule(const ScheduleRecord& schedule) {
  // Only the texts the caller supplies need the check; the time and the day are formatted by this
  // code.
  RequireStorableTexts({{"ScheduledFrequency", schedule.ScheduledFrequency},
                        {"Weekday", schedule.Weekday},
                        {"MonthName", schedule.MonthName}});
  // An exception thrown here leaves the function before the timer callback is reached, so the
  // timer is not set up for a schedule that was not saved.
  document_.Change(
      [&](QDomDocument& document, QDomElement& root) { WriteSchedule(document, root, schedule); });
  std::function<void()> setup;
  {
    // The callback is copied under the mutex and called after its release, so it may itself call
    // SetScheduleTimerSetup without deadlocking on this non-recursive mutex.
    const std::lock_guard lock(hookMutex_);
    setup = setupScheduleTimer_;
  }
  // Called without the document's lock: the set-up reads the schedule again.
  if (setup) setup();
}

// An empty function removes the callback; SaveSchedule then only saves.
void CollectionStore::SetScheduleTimerSetup(std::function<void()> setupScheduleTimer) {
  const std::lock_guard lock(hookMutex_);
  setupScheduleTimer_ = std::move(setupScheduleTimer);
}

std::vector<CollectionRecord> CollectionStore::Collections() {
  return document_.Read([](const QDomElement& root) {
    std::vector<CollectionRecord> records;
    ForEachCollection(root, [&](const QDomElement& podcast, int position) {
      const std::optional<QString> name = ChildText(podcast, "PodcastName");
      const std::optional<QString> folder = ChildText(podcast, "MP3Folder");
      // A `Podcast` without a name or folder is left out of the list but still counts as a
      // position, so the records after it keep their true positions.
      if (!name || !folder) return;
      CollectionRecord& record = records.emplace_back();
      record.PodcastName = *name;
      record.MP3Folder = *folder;
      record.Position = position;
      // Comes after the name is set, because the error text for a missing setting quotes it.
      ReadRules(podcast, record);
    });
    return records;
  });
}

void CollectionStore::AddCollection(const CollectionRecord& record) {
  const ElementTexts texts = CollectionElementTexts(record);
  RequireStorableTexts(texts);
  document_.Change([&](QDomDocument& document, QDomElement& root) {
    // Appending at the end of the root leaves the positions of the existing collections unchanged.
    QDomElement podcast = root.appendChild(document.createElement("Podcast")).toElement();
    for (const auto& [element, text] : texts) {
      QDomElement child = podcast.appendChild(document.createElement(element)).toElement();
      child.appendChild(document.createTextNode(text));
    }
  });
}

void CollectionStore::UpdateCollectionAt(const CollectionKey& loaded,
                                         const CollectionRecord& record) {
  const ElementTexts texts = CollectionElementTexts(record);
  RequireStorableTexts(texts);
  document_.Change([&](QDomDocument& document, QDomElement& root) {
    // Throws before any text is set, so a key that no longer matches changes nothing.
    const QDomElement podcast = CollectionAt(root, loaded);
    for (const auto& [name, text] : texts) {
      const QDomElement element = podcast.firstChildElement(name);
      if (!element.isNull()) SetElementText(document, element, text);
    }
  });
}

// CollectionAt throws before removeChild runs. After deleting position 2 of 1 to 3, the old 3
// stands at 2, so a key loaded earlier with position 3 is refused and the list must be loaded
// again.
void CollectionStore::DeleteCollection(const CollectionKey& loaded) {
  document_.Change(
      [&](QDomDocument&, QDomElement& root) { root.removeChild(CollectionAt(root, loaded)); });
}

}  // namespace tagvale

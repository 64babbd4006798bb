#include "run/work_list.h"

#include <QFile>
#include <QLocale>
#include <QStringBuilder>
#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "base/date_stamp.h"
#include "run/title_key.h"

namespace tagvale {

WorkList::WorkList(std::size_t sortRunSize)
    : sortRunSize_(std::max<std::size_t>(sortRunSize, 1)), collator_(QLocale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

std::uint32_t WorkList::AddFolder(const QString& collectionName, const QString& folder) {
  folders_.push_back({collectionName, folder, QFile::encodeName(folder)});
  return static_cast<std::uint32_t>(folders_.size() - 1);
}

void WorkList::Add(std::uint32_t folder, std::string_view nativeName, QDate lastWriteDate,
                   const FileIdentity& identity) {
  if (names_.size() + nativeName.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("too many file names for one run");
  }
  records_.push_back({folder, static_cast<std::uint32_t>(names_.size()),
                      static_cast<std::uint32_t>(nativeName.size()), 0, DateIndex(lastWriteDate),
                      static_cast<std::uint32_t>(identities_.size())});
  names_.append(nativeName);
  identities_.push_back(identity);
}

std::uint32_t WorkList::DateIndex(QDate date) {
  const qint64 day = date.toJulianDay();
  const auto found = dateIndex_.constFind(day);
  if (found != dateIndex_.cend()) return *found;
  const auto index = static_cast<std::uint32_t>(dateStamps_.size());
  dateStamps_.append(DateStampOf(date));
  dateIndex_.insert(day, index);
  return index;
}

void WorkList::Sort() {
  // After the numbering the order nearly always holds already: checking it
  // takes one comparison per record instead of a sort.
  if (!InStrictOrder()) SortAll();
}

void WorkList::Number(const QStringList& collectionNames) {
  // Each numbering of one name counts the same records in the same order,
  // so a record carries one number, repeated once per numbering.
  QHash<QString, int> numberings;
  for (const QString& name : collectionNames) ++numberings[name];
  QHash<QString, int> counters;
  std::vector<int*> counterOf;
  for (Folder& folder : folders_) {
    folder.numberings = numberings.value(folder.collectionName);
    counterOf.push_back(&counters[folder.collectionName]);
  }
  for (ScanRecord& record : records_) {
    if (folders_[record.folder].numberings > 0) record.trackNumber = ++*counterOf[record.folder];
  }
  Sort();
}

const QString& WorkList::CollectionName(const ScanRecord& record) const {
  return folders_[record.folder].collectionName;
}

QString WorkList::FileName(const ScanRecord& record) const {
  const std::string_view name = NativeName(record);
  return QFile::decodeName(
      QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size())));
}

QString WorkList::TitleKey(const ScanRecord& record) const {
  return tagvale::TitleKey(FileName(record));
}

QString WorkList::Path(const ScanRecord& record) const {
  return folders_[record.folder].path % QLatin1Char('/') % FileName(record);
}

QByteArray WorkList::NativePath(const ScanRecord& record) const {
  const QByteArray& folder = folders_[record.folder].nativePath;
  const std::string_view name = NativeName(record);
  QByteArray path;
  path.reserve(folder.size() + 1 + static_cast<qsizetype>(name.size()));
  path.append(folder).append('/').append(name.data(), static_cast<qsizetype>(name.size()));
  return path;
}

QString WorkList::Line(const ScanRecord& record) const {
  const Folder& folder = folders_[record.folder];
  const QString name = FileName(record);
  QString line = folder.collectionName % QLatin1Char(';') % tagvale::TitleKey(name) %
                 QLatin1Char(';') % name % QLatin1Char(';') % folder.path % QLatin1Char(';') %
                 dateStamps_[record.lastWriteDay];
  for (int i = 0; i < folder.numberings; ++i) {
    line += QLatin1Char(';') + QString::number(record.trackNumber);
  }
  return line;
}

std::string_view WorkList::NativeName(const ScanRecord& record) const {
  return std::string_view(names_).substr(record.nameOffset, record.nameSize);
}

bool WorkList::OrdersByKeys() const {
  // The collator compares two texts as their keys would, without making
  // them; in the C locale its comparison ignores letter case where the keys
  // do not, so there the keys are compared.
  return collator_.locale().language() == QLocale::C;
}

int WorkList::Collate(const QString& a, const QString& b) const {
  if (OrdersByKeys()) return collator_.sortKey(a).compare(collator_.sortKey(b));
  return collator_.compare(a, b);
}

int WorkList::TieOrder(const QString& aLine, const ScanRecord& a, const QString& bLine,
                       const ScanRecord& b) const {
  // Lines equal under the collation (letter case) are different files,
  // ordered by their exact texts; names whose bytes differ may show as the
  // same text (characters that cannot be shown), ordered by their bytes.
  if (aLine != bLine) return aLine < bLine ? -1 : 1;
  return NativeName(a).compare(NativeName(b));
}

bool WorkList::InStrictOrder() const {
  QString previous;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    QString line = Line(records_[i]);
    if (i > 0) {
      const int order = Collate(previous, line);
      if (order > 0 ||
          (order == 0 && TieOrder(previous, records_[i - 1], line, records_[i]) >= 0)) {
        return false;
      }
    }
    previous = std::move(line);
  }
  return true;
}

template <typename Make, typename Compare>
void WorkList::SortBy(Make make, Compare compare) {
  using Value = std::invoke_result_t<Make, QString>;
  const auto order = [&](const Value& aValue, const ScanRecord& a, const Value& bValue,
                         const ScanRecord& b) {
    if (const int collated = compare(aValue, bValue); collated != 0) return collated;
    // Ties are rare: their lines are made again rather than kept.
    return TieOrder(Line(a), a, Line(b), b);
  };
  // Each run of records sorted with its lines held, the second of a same
  // file dropped; the runs one after the other.
  std::vector<ScanRecord> sorted;
  sorted.reserve(records_.size());
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t start = 0; start < records_.size(); start += sortRunSize_) {
    struct Entry {
      Value value;
      std::uint32_t index;
    };
    std::vector<Entry> entries;
    const std::size_t end = std::min(records_.size(), start + sortRunSize_);
    entries.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) {
      entries.push_back({make(Line(records_[i])), static_cast<std::uint32_t>(i)});
    }
    const auto entryOrder = [&](const Entry& a, const Entry& b) {
      return order(a.value, records_[a.index], b.value, records_[b.index]);
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return entryOrder(a, b) < 0; });
    entries.erase(
        std::unique(entries.begin(), entries.end(),
                    [&](const Entry& a, const Entry& b) { return entryOrder(a, b) == 0; }),
        entries.end());
    runs.emplace_back(sorted.size(), sorted.size() + entries.size());
    for (const Entry& entry : entries) sorted.push_back(records_[entry.index]);
  }
  records_ = std::move(sorted);
  if (runs.size() > 1) MergeRuns(runs, make, order);
}

template <typename Make, typename Order>
void WorkList::MergeRuns(const std::vector<std::pair<std::size_t, std::size_t>>& runs, Make make,
                         Order order) {
  using Value = std::invoke_result_t<Make, QString>;
  // The first record of each run not merged yet, with its line's value.
  struct Head {
    Value value;
    std::size_t next;
    std::size_t end;
  };
  std::vector<Head> heads;
  heads.reserve(runs.size());
  for (const auto& [begin, end] : runs) heads.push_back({make(Line(records_[begin])), begin, end});
  // Of a same file in two runs the earlier run's comes first, as in one sort.
  const auto later = [&](const Head& a, const Head& b) {
    const int o = order(a.value, records_[a.next], b.value, records_[b.next]);
    return o > 0 || (o == 0 && a.next > b.next);
  };
  std::make_heap(heads.begin(), heads.end(), later);
  std::vector<ScanRecord> merged;
  merged.reserve(records_.size());
  std::optional<Value> lastValue;
  while (!heads.empty()) {
    std::pop_heap(heads.begin(), heads.end(), later);
    Head& head = heads.back();
    const ScanRecord& record = records_[head.next];
    if (!lastValue || order(*lastValue, merged.back(), head.value, record) != 0) {
      merged.push_back(record);
      lastValue = std::move(head.value);
    }
    if (++head.next == head.end) {
      heads.pop_back();
      continue;
    }
    head.value = make(Line(records_[head.next]));
    std::push_heap(heads.begin(), heads.end(), later);
  }
  records_ = std::move(merged);
}

void WorkList::SortAll() {
  if (OrdersByKeys()) {
    SortBy([this](const QString& line) { return collator_.sortKey(line); },
           [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b); });
    return;
  }
  // A comparison reads two lines up to their first difference, where a key
  // is made from every character of its line: the lines themselves are
  // kept for the sort, at a little more memory than their keys.
  SortBy([](QString line) { return line; },
         [this](const QString& a, const QString& b) { return collator_.compare(a, b); });
}

}  // namespace tagvale

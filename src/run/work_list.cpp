#include "run/work_list.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

namespace tagvale {

WorkList::WorkList() : collator_(QLocale()) {
  collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

void WorkList::Add(ScanRecord record) {
  records_.push_back(std::move(record));
}

void WorkList::Sort() {
  // Each line and its collation key are computed once, not per comparison.
  struct Keyed {
    QString line;
    QCollatorSortKey key;
    std::size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(records_.size());
  for (std::size_t i = 0; i < records_.size(); ++i) {
    QString line = records_[i].Line();
    QCollatorSortKey key = collator_.sortKey(line);
    keyed.push_back({std::move(line), std::move(key), i});
  }
  // Names whose bytes differ may show as the same text (characters that
  // cannot be shown): those are different files, ordered by their bytes.
  const auto nativeName = [this](const Keyed& entry) -> const QByteArray& {
    return records_[entry.index].NativeFileName;
  };
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    const int order = a.key.compare(b.key);
    if (order != 0) return order < 0;
    return a.line != b.line ? a.line < b.line : nativeName(a) < nativeName(b);
  });
  keyed.erase(std::unique(keyed.begin(), keyed.end(),
                          [&](const Keyed& a, const Keyed& b) {
                            return a.line == b.line && nativeName(a) == nativeName(b);
                          }),
              keyed.end());

  std::vector<ScanRecord> sorted;
  sorted.reserve(keyed.size());
  for (const Keyed& entry : keyed) sorted.push_back(std::move(records_[entry.index]));
  records_ = std::move(sorted);
}

void WorkList::Number(const QStringList& collectionNames) {
  for (const QString& name : collectionNames) {
    int number = 0;
    for (ScanRecord& record : records_) {
      if (record.PodcastName == name) record.TrackNumbers.append(++number);
    }
  }
  Sort();
}

}  // namespace tagvale

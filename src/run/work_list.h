// The run's work list: every file found, sorted by its joined line with the
// collation of the default locale (the system's) ignoring letter case, and numbered per collection.
#pragma once

#include <QCollator>
#include <QStringList>
#include <vector>

#include "run/scan_record.h"

namespace tagvale {

class WorkList {
 public:
  WorkList();

  // Adds a record found by the scan.
  void Add(ScanRecord record);
  // Sorts what the scan added. A record whose line is the very same text as
  // one added before, with the same name bytes, is dropped (the same file
  // listed twice for collections of one name and folder). Lines that only compare equal under the
  // collation (names differing in letter case) are different files here and
  // are both kept, ordered by their exact text.
  void Sort();
  // For each collection name in `collectionNames` (in order, repeats
  // included), numbers the records of exactly that name from 1 in the
  // current order, then sorts again.
  void Number(const QStringList& collectionNames);

  const std::vector<ScanRecord>& Records() const { return records_; }

 private:
  QCollator collator_;
  std::vector<ScanRecord> records_;
};

}  // namespace tagvale

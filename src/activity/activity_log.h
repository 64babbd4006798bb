// The activity store: the records an earlier installation left in
// "Tagvale.dat", loaded once at start-up and never written.
#pragma once

#include <QString>
#include <vector>

#include "activity/activity_log_item.h"

namespace tagvale {

// "Tagvale.dat" in the data folder.
QString LogFileName();

class ActivityLog {
 public:
  // Empties the store, then reads the file's collection of records when the
  // file exists. A file that cannot be read as one leaves the store empty and
  // is named in a warning on standard error; the result is then false.
  bool Load(const QString& fileName = LogFileName());

  const std::vector<ActivityLogItem>& Items() const { return items_; }

 private:
  std::vector<ActivityLogItem> items_;
};

}  // namespace tagvale

// The tag components of a dry run: the run's reading, rules and checks as
// they are, and saves that are shown instead of made. A file a save was shown
// for is read again (a second collection on its folder tags it twice) as the
// run would find it after that save.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QTemporaryFile>
#include <memory>

#include "id3/id3_tag_write_observer.h"
#include "run/run_tag.h"

namespace tagvale {

class DryRunTags {
 public:
  // `observer` is told each save; it must outlive this.
  explicit DryRunTags(id3::TagWriteObserver& observer) : observer_(observer) {}
  DryRunTags(const DryRunTags&) = delete;
  DryRunTags& operator=(const DryRunTags&) = delete;

  // `tag` does the work; its saves become previews. The result must not
  // outlive this.
  std::unique_ptr<RunTag> Make(std::unique_ptr<RunTag> tag);

 private:
  friend class DryRunTag;
  // Where a shown save's new area lies in `areas_`, and how many bytes at the
  // start of the real file it replaces.
  struct ShownSave {
    qint64 offset;
    qint64 size;
    qint64 replacedSize;
  };

  // The path to read `nativePath` from: a copy holding the areas shown for it.
  QByteArray PathToRead(const QByteArray& nativePath);
  void Show(const QByteArray& nativePath, const id3::TagAreaChange& change);

  id3::TagWriteObserver& observer_;
  QHash<QByteArray, ShownSave> shown_;
  // The new areas of the shown saves, one after the other, so that memory
  // does not grow with the number of files.
  QTemporaryFile areas_;
  QTemporaryFile copy_;
};

}  // namespace tagvale

// The folder watch of systems without one here: every folder is named as
// not watched, and left to the schedule.
#include <QtGlobal>

#ifndef Q_OS_LINUX

#include <QSet>

#include "watch/folder_watch.h"

namespace tagvale {

namespace {

class NoFolderWatch final : public FolderWatch {
 public:
  void SetFolders(const QStringList& folders) override {
    for (const QString& folder : folders) {
      if (named_.contains(folder)) continue;
      named_.insert(folder);
      emit FolderNotWatched(folder,
                            QStringLiteral("this system gives the program no folder events"));
    }
  }
  void Drain() override {}

 private:
  QSet<QString> named_;
};

}  // namespace

std::unique_ptr<FolderWatch> MakeFolderWatch() {
  return std::make_unique<NoFolderWatch>();
}

}  // namespace tagvale

#endif

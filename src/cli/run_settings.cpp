/*
 * Prepares what a run from the command line needs, in a strict order: the data folder is selected
 * before its settings path is asked for, and the store is built on the opened document. Each
 * failure prints a line and returns 1.
 */
#include "cli/run_settings.h"

#include "base/data_folder.h"
#include "run/tag_update_run.h"
#include "settings/settings_document.h"

namespace tagvale {

int WithRunSettings(const QString& dataDir,
                    const std::function<int(CollectionStore& store)>& work) {
  if (!DataFolder::Select(dataDir)) {
    PrintLine(stderr, "tagvale: cannot create the data folder " + dataDir);
    return 1;
  }
  SettingsDocument document(DataFolder::SettingsPath());
  if (!document.OpenSettingsDocument()) {
    PrintLine(stderr, document.OpenFailureMessage());
    return 1;
  }
  CollectionStore store(document);
  if (store.Collections().empty()) {
    PrintLine(stderr, QStringLiteral("%1: %2").arg(kNoCollectionCaption, kNoCollectionText));
    return 1;
  }
  // Store and document are locals of this function, so `work` must not leave anything behind that
  // still refers to them.
  return work(store);
}

void PrintLine(std::FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toUtf8().constData());
}

}  // namespace tagvale

// What a run from the command line starts from: the data folder chosen and
// its settings opened with at least one collection, or a line on standard
// error saying why not.
#pragma once

#include <QString>
#include <cstdio>
#include <functional>

#include "settings/collection_store.h"

namespace tagvale {

// Selects the data folder `dataDir` (chosen as at start when empty), opens its
// settings and returns what `work` returns. Returns 1 without calling it when
// the folder cannot be created, the settings cannot be loaded or there is no
// collection. Needs the application object.
int WithRunSettings(const QString& dataDir, const std::function<int(CollectionStore& store)>& work);

// `text` and a line feed, in UTF-8.
void PrintLine(std::FILE* stream, const QString& text);

}  // namespace tagvale

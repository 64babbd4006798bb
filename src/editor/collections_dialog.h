// The collections dialog: where the user creates, changes and deletes MP3
// collections. Every change goes to the settings file at once.
#pragma once

#include <QString>

namespace tagvale {

class PodcastStore;

// Shows a fresh dialog modally with the store's collections; returns when it
// closes.
void ShowPodcastEditor(PodcastStore& store, const QString& caption);

}  // namespace tagvale

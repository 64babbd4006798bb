/*
 * ShowPodcastEditor has an empty body, so a call returns at once.
 */
#include "editor/collections_dialog.h"

#include "settings/podcast_store.h"

namespace tagvale {

void ShowPodcastEditor(PodcastStore&, const QString&) {}

}  // namespace tagvale

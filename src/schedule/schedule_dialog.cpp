/*
 * Reports that nothing was saved and leaves the given store untouched.
 */
#include "schedule/schedule_dialog.h"

#include "settings/podcast_store.h"

namespace tagvale {

bool ShowScheduleDialog(PodcastStore&) { return false; }

}  // namespace tagvale

// The schedule dialog: where the user chooses hourly, daily or weekly runs
// and the time of day. Saving goes through the store, whose hook sets the
// schedule timer up again.
#pragma once

namespace tagvale {

class PodcastStore;

// Shows the dialog modally; true when the user saved.
bool ShowScheduleDialog(PodcastStore& store);

}  // namespace tagvale

// The schedule dialog: where the user chooses hourly, daily or weekly runs,
// the weekday and the time of day. Saving goes through the store, whose hook
// sets the schedule timer up again.
#pragma once

#include <QDialog>
#include <QString>
#include <QTime>
#include <memory>

#include "settings/podcast_store.h"

namespace Ui {
class ScheduleDialog;
}

namespace tagvale {

class ScheduleDialog final : public QDialog {
  Q_OBJECT

 public:
  // Filled from the stored schedule, laid out for its frequency.
  explicit ScheduleDialog(IPodcastStore& store, QWidget* parent = nullptr);
  ~ScheduleDialog() override;

 private:
  // Runs whenever the frequency changes: the time starts at midnight for
  // another frequency than the stored one and comes back with it, and the
  // rows are laid out for the chosen item.
  void cmbScheduleChange();
  void LayOutRows(int item);
  void UpdateSaveEnabled();
  void btnSaveClick();

  std::unique_ptr<Ui::ScheduleDialog> ui_;
  IPodcastStore& store_;
  const QString storedFrequency_;
  const QTime storedEvery_;
  // How far the buttons sit above the window's bottom, as the form places them.
  int buttonsFromBottom_ = 0;
};

// Shows the dialog modally; true when the user saved. An error of the store
// is shown by the general error display.
bool ShowScheduleDialog(IPodcastStore& store);

}  // namespace tagvale

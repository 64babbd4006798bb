// The schedule dialog: where the user chooses hourly, daily or weekly runs,
// the weekday and the time of day. Its presenter decides; saving goes through
// the store, whose hook sets the schedule timer up again.
#pragma once

#include <QDialog>
#include <QTime>
#include <memory>
#include <optional>

#include "schedule/schedule_editor.h"

namespace Ui {
class ScheduleDialog;
}

namespace tagvale {

class CollectionStore;

class ScheduleDialog final : public QDialog {
  Q_OBJECT

 public:
  // Filled from the stored schedule, laid out for its frequency.
  explicit ScheduleDialog(CollectionStore& store, QWidget* parent = nullptr);
  ~ScheduleDialog() override;

 private:
  void OnFrequencyChanged(int item);
  void OnWeekdayChanged();
  void OnEveryChanged(const QTime& every);
  void OnSaveClicked();
  void LayOutRows(const std::optional<ScheduleRows>& rows);

  std::unique_ptr<Ui::ScheduleDialog> ui_;
  ScheduleEditor editor_;
  // How far the buttons sit above the window's bottom, as the form places them.
  int buttonsFromBottom_ = 0;
};

// Shows the dialog modally; true when the user saved. An error of the store
// is shown by the general error display.
bool ShowScheduleDialog(CollectionStore& store);

}  // namespace tagvale

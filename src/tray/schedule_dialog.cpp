#include "tray/schedule_dialog.h"

#include <QComboBox>

#include "base/variant.h"
#include "settings/schedule_kind.h"
#include "tray/widgets/am_pm_keys.h"
#include "tray/widgets/dialog_behaviour.h"
#include "tray/widgets/dialog_exec.h"
#include "tray/widgets/error_display.h"
#include "tray/widgets/program_resources.h"
#include "ui_schedule_dialog.h"

namespace tagvale {

namespace {

// The window reaches this far below the group's bottom.
constexpr int kWindowBelowGroup = 60;

int Bottom(const QWidget& widget) {
  return widget.y() + widget.height();
}

// The stored time of day; the hourly "1", a missing value and any text that
// is no time read as midnight.
QTime StoredTimeOfDay(const Variant& every) {
  return ParseTimeOfDay(VariantToText(every)).value_or(QTime(0, 0));
}

int StoredDay(const Variant& day) {
  bool isNumber = false;
  const int value = VariantToText(day).toInt(&isNumber);
  return isNumber ? value : 1;
}

// Selects the item that reads `text`; a text that is no item is shown as the
// box's text with nothing selected, and handed back by BoxText unchanged.
void SetBoxText(QComboBox& box, const QString& text, Qt::CaseSensitivity sensitivity) {
  const int item = box.findText(text, sensitivity == Qt::CaseSensitive
                                          ? Qt::MatchFixedString | Qt::MatchCaseSensitive
                                          : Qt::MatchFixedString);
  box.setPlaceholderText(item < 0 ? text : QString());
  box.setCurrentIndex(item);
}

QString BoxText(const QComboBox& box) {
  return box.currentIndex() < 0 ? box.placeholderText() : box.currentText();
}

// The rows each frequency item shows under the frequency row.
struct RowsShown {
  bool week;
  bool hour;
};
constexpr RowsShown kRowsShown[] = {
    {false, false},  // Hourly
    {false, true},   // Daily
    {true, true},    // Weekly
};

}  // namespace

ScheduleDialog::ScheduleDialog(IPodcastStore& store, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::ScheduleDialog>()),
      store_(store),
      storedFrequency_(store.GetScheduledFrequency()),
      storedEvery_(StoredTimeOfDay(store.GetEvery())) {
  ui_->setupUi(this);
  setWindowIcon(ProgramIcon());
  buttonsFromBottom_ = height() - ui_->btnSave->y();
  for (QWidget* row : {ui_->pnlWeek, ui_->pnlHour, ui_->pnlMonth}) row->hide();

  SetBoxText(*ui_->cmbSchedule, storedFrequency_, Qt::CaseInsensitive);
  SetBoxText(*ui_->cmbWeekday, VariantToText(store_.GetWeekday()), Qt::CaseSensitive);
  SetBoxText(*ui_->cmbMonth, VariantToText(store_.GetMonthName()), Qt::CaseSensitive);
  ui_->spDay->setValue(StoredDay(store_.GetDay()));
  cmbScheduleChange();
  ui_->spEvery->setTime(storedEvery_);

  connect(ui_->cmbSchedule, &QComboBox::currentIndexChanged, this,
          [this] { ShowErrors([this] { cmbScheduleChange(); }); });
  connect(ui_->cmbWeekday, &QComboBox::currentIndexChanged, this,
          [this] { ShowErrors([this] { UpdateSaveEnabled(); }); });
  connect(ui_->btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  InstallAmPmKeys(*ui_->spEvery);
  InstallEnterAsTab(*this);
  MakeFixedCentredOnTop(*this, size());
}

ScheduleDialog::~ScheduleDialog() = default;

void ScheduleDialog::cmbScheduleChange() {
  ui_->spEvery->setTime(BoxText(*ui_->cmbSchedule) == storedFrequency_ ? storedEvery_
                                                                       : QTime(0, 0));
  LayOutRows(ui_->cmbSchedule->currentIndex());
  UpdateSaveEnabled();
}

void ScheduleDialog::LayOutRows(int item) {
  if (item < 0) return;  // nothing chosen: the layout stays as it is
  const RowsShown shown = kRowsShown[item];
  QWidget& top = *ui_->pnlTop;
  QWidget& week = *ui_->pnlWeek;
  QWidget& hour = *ui_->pnlHour;
  if (shown.week) {
    week.move(week.x(), Bottom(top) + 1);
    hour.move(hour.x(), Bottom(week));
  } else {
    hour.move(hour.x(), Bottom(top) + 2);
  }
  week.setVisible(shown.week);
  hour.setVisible(shown.hour);
  ui_->pnlMonth->hide();

  QGroupBox& group = *ui_->grpSchedule;
  group.resize(group.width(), Bottom(top) + (shown.week ? week.height() : 0) +
                                  (shown.hour ? hour.height() : 0) + 4);
  const int windowHeight = Bottom(group) + kWindowBelowGroup;
  setFixedHeight(windowHeight);
  for (QWidget* button : {ui_->btnSave, ui_->btnCancel}) {
    button->move(button->x(), windowHeight - buttonsFromBottom_);
  }
}

// Saving needs a frequency, and for a weekly schedule a weekday: an empty
// choice would store the month kind, or a weekday the timer reads as Saturday.
void ScheduleDialog::UpdateSaveEnabled() {
  const int item = ui_->cmbSchedule->currentIndex();
  ui_->btnSave->setEnabled(item >= 0 && (item != static_cast<int>(ScheduleKind::Weekly) ||
                                         !BoxText(*ui_->cmbWeekday).isEmpty()));
}

void ScheduleDialog::btnSaveClick() {
  ShowErrors([this] {
    store_.SaveSchedule(BoxText(*ui_->cmbSchedule), ui_->spEvery->time(), BoxText(*ui_->cmbWeekday),
                        BoxText(*ui_->cmbMonth), ui_->spDay->value());
    accept();
  });
}

bool ShowScheduleDialog(IPodcastStore& store) {
  bool saved = false;
  ShowErrors([&] {
    ScheduleDialog dialog(store);
    saved = ExecDialog(dialog) == QDialog::Accepted;
  });
  return saved;
}

}  // namespace tagvale

/*
 * Ties the form's widgets to a ScheduleEditor, which holds the chosen values and decides which
 * rows show and whether saving is possible. The constructor copies the editor's values into the
 * widgets first and connects the signals afterwards, so that filling the form does not count as a
 * user's change. From then on a change goes to the editor, and its answers come back as row layout
 * and button state.
 */
#include "tray/schedule_dialog.h"

#include <QComboBox>

#include "settings/collection_store.h"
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

// The first y below the widget, in its parent's coordinates: y 10 and height 20 give 30, where
// QRect::bottom() would give 29.
int Bottom(const QWidget& widget) {
  return widget.y() + widget.height();
}

// Selects the item that reads `text` exactly; a text that is no item is shown
// as the box's text with nothing selected, and handed back by BoxText
// unchanged.
void SetBoxText(QComboBox& box, const QString& text) {
  // MatchFixedString alone ignores case, hence the second flag. No match gives -1, which also
  // clears the selection below.
  const int item = box.findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  box.setPlaceholderText(item < 0 ? text : QString());
  box.setCurrentIndex(item);
}

QString BoxText(const QComboBox& box) {
  return box.currentIndex() < 0 ? box.placeholderText() : box.currentText();
}

}  // namespace

ScheduleDialog::ScheduleDialog(CollectionStore& store, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ScheduleDialog>()), editor_(store) {
  ui_->setupUi(this);
  setWindowIcon(ProgramIcon());
  // Measured before LayOutRows changes the height, while the form's own placement still holds.
  buttonsFromBottom_ = height() - ui_->btnSave->y();
  for (QWidget* row : {ui_->pnlWeek, ui_->pnlHour, ui_->pnlMonth}) row->hide();

  SetBoxText(*ui_->cmbSchedule, editor_.Frequency());
  SetBoxText(*ui_->cmbWeekday, editor_.Weekday());
  SetBoxText(*ui_->cmbMonth, editor_.MonthName());
  // The range comes before the value, because a spin box forces a value into the range it has at
  // that moment.
  ui_->spDay->setRange(ScheduleEditor::kFirstDay, ScheduleEditor::kLastDay);
  ui_->spDay->setValue(editor_.Day());
  ui_->spEvery->setTime(editor_.Every());
  LayOutRows(editor_.Rows());
  ui_->btnSave->setEnabled(editor_.CanSave());

  connect(ui_->cmbSchedule, &QComboBox::currentIndexChanged, this,
          [this](int item) { ShowErrors([this, item] { OnFrequencyChanged(item); }); });
  connect(ui_->cmbWeekday, &QComboBox::currentIndexChanged, this,
          [this] { ShowErrors([this] { OnWeekdayChanged(); }); });
  connect(ui_->spEvery, &QTimeEdit::timeChanged, this, &ScheduleDialog::OnEveryChanged);
  connect(ui_->btnSave, &QPushButton::clicked, this, &ScheduleDialog::OnSaveClicked);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  InstallAmPmKeys(*ui_->spEvery);
  InstallEnterAsTab(*this);
  // Comes after LayOutRows, so that size() already has the height fitted to the visible rows.
  MakeFixedCentredOnTop(*this, size());
}

// Defined here because deleting ui_ needs the complete Ui::ScheduleDialog, which the header only
// declares.
ScheduleDialog::~ScheduleDialog() = default;

void ScheduleDialog::OnFrequencyChanged(int item) {
  editor_.ChooseFrequency(item);
  // If this alters the time shown, timeChanged fires and OnEveryChanged hands the same time back
  // to the editor.
  ui_->spEvery->setTime(editor_.Every());
  LayOutRows(editor_.Rows());
  ui_->btnSave->setEnabled(editor_.CanSave());
}

void ScheduleDialog::OnWeekdayChanged() {
  editor_.ChooseWeekday(BoxText(*ui_->cmbWeekday));
  ui_->btnSave->setEnabled(editor_.CanSave());
}

void ScheduleDialog::OnEveryChanged(const QTime& every) {
  editor_.ChangeEvery(every);
}

void ScheduleDialog::OnSaveClicked() {
  ShowErrors([this] {
    // When Save returns false the dialog stays open with its entries.
    if (editor_.Save()) accept();
  });
}

void ScheduleDialog::LayOutRows(const std::optional<ScheduleRows>& rows) {
  if (!rows) return;  // nothing chosen: the layout stays as it is
  QWidget& top = *ui_->pnlTop;
  QWidget& week = *ui_->pnlWeek;
  QWidget& hour = *ui_->pnlHour;
  if (rows->Week) {
    week.move(week.x(), Bottom(top) + 1);
    // Relies on the week row having just been moved, since its bottom is read at the new position.
    hour.move(hour.x(), Bottom(week));
  } else {
    hour.move(hour.x(), Bottom(top) + 2);
  }
  week.setVisible(rows->Week);
  hour.setVisible(rows->Hour);
  ui_->pnlMonth->hide();

  QGroupBox& group = *ui_->grpSchedule;
  // A hidden row adds no height. With the top row ending at 50 and rows 30 high, week and hour
  // together give 50 + 30 + 30 + 4 = 114, the hour row alone 84.
  group.resize(group.width(), Bottom(top) + (rows->Week ? week.height() : 0) +
                                  (rows->Hour ? hour.height() : 0) + 4);
  const int windowHeight = Bottom(group) + kWindowBelowGroup;
  setFixedHeight(windowHeight);
  for (QWidget* button : {ui_->btnSave, ui_->btnCancel}) {
    // Keeps the buttons' distance from the bottom edge: with 40 measured at the start, a window
    // 200 high puts them at y 160.
    button->move(button->x(), windowHeight - buttonsFromBottom_);
  }
}

bool ShowScheduleDialog(CollectionStore& store) {
  // Stays false on cancel, and also when an error ends the block before the assignment.
  bool saved = false;
  ShowErrors([&] {
    ScheduleDialog dialog(store);
    saved = ExecDialog(dialog) == QDialog::Accepted;
  });
  return saved;
}

}  // namespace tagvale

/*
 * Shows a CollectionsEditor's state in the form's controls and passes user events back to it. Most
 * events run through Handle: the controls' values go to the editor, the event acts on it, and
 * ShowState redraws the controls from the result. The editor's fields are thus the reference, and
 * what the controls hold lasts past a redraw only if it was handed over first.
 */
#include "tray/collections_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidgetItem>
#include <algorithm>

#include "tray/widgets/dialog_behaviour.h"
#include "tray/widgets/dialog_exec.h"
#include "tray/widgets/error_display.h"
#include "tray/widgets/folder_picker.h"
#include "tray/widgets/message_box.h"
#include "tray/widgets/program_resources.h"
#include "ui_collections_dialog.h"

namespace tagvale {

namespace {

// Typing stops at this many characters. A longer stored text is still shown
// whole, and may be shortened, since cutting it would store it cut.
constexpr int kTypedTextLimit = 50;

// Setting an equal text would still move the cursor to the end and clear the selection and undo
// history, and this runs after nearly every event.
void ShowText(QLineEdit& edit, const QString& text) {
  if (edit.text() != text) edit.setText(text);
}

void ShowLimitedText(QLineEdit& edit, const QString& text) {
  if (edit.text() == text) return;
  // The limit is raised before setText, which would otherwise cut the text. A stored text of 70
  // characters sets it to 70, and a following one of 10 brings it back to 50. While the user
  // shortens the 70 to 60, the early return above leaves the limit at 70.
  edit.setMaxLength(std::max(kTypedTextLimit, static_cast<int>(text.size())));
  edit.setText(text);
}

}  // namespace

CollectionsDialog::CollectionsDialog(CollectionStore& store, const QString& caption,
                                     QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::CollectionsDialog>()), editor_(store) {
  ui_->setupUi(this);
  setWindowTitle(caption);

  setWindowIcon(ProgramIcon());
  ui_->btnBrowseFolder->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  connect(ui_->btnBrowseFolder, &QToolButton::clicked, this,
          [this] { ShowErrors([this] { BrowseForFolder(); }); });

  QTreeWidget& list = *ui_->lstPodcast;
  // The form's section size reaches only the columns made after it is set.
  list.setColumnWidth(0, list.header()->defaultSectionSize());
  connect(&list, &QTreeWidget::itemSelectionChanged, this, [this] {
    const std::optional<int> row = SelectedRowOfList();
    // A row chosen with the arrow keys is loaded as a click loads it, so that
    // "&Edit" and "&Delete" can be reached without the mouse.
    if (row && row != editor_.SelectedRow()) {
      // A mouse click on a new row changes the selection and then also fires itemClicked, so
      // ClickRow can run twice for one click and has to bear that.
      Handle([this, row] { editor_.ClickRow(*row); });
    } else {
      // Reached when nothing is selected or the editor already has this row; the controls are
      // neither read nor redrawn.
      editor_.SelectRow(row);
    }
  });
  connect(&list, &QTreeWidget::itemClicked, this,
          [this] { Handle([this] { editor_.ClickRow(SelectedRowOfList().value_or(-1)); }); });
  connect(&list, &QTreeWidget::itemDoubleClicked, this,
          [this] { Handle([this] { editor_.DoubleClickRow(SelectedRowOfList().value_or(-1)); }); });

  connect(ui_->btnNew, &QPushButton::clicked, this, [this] { Handle([this] { editor_.New(); }); });
  connect(ui_->btnEdit, &QPushButton::clicked, this,
          [this] { Handle([this] { editor_.Edit(); }); });
  connect(ui_->btnCancel, &QPushButton::clicked, this,
          [this] { Handle([this] { editor_.Cancel(); }); });
  connect(ui_->btnSave, &QPushButton::clicked, this, [this] { Save(); });
  connect(ui_->btnDelete, &QPushButton::clicked, this, [this] { Delete(); });
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // Connected to clicked and not to toggled: the setChecked calls in ShowFields do not emit
  // clicked, so redrawing the boxes does not come back here as a user's choice.
  connect(ui_->chkOverrideMP3Artist, &QCheckBox::clicked, this, [this](bool checked) {
    Handle([this, checked] { editor_.ToggleOverrideArtist(checked); });
  });
  connect(ui_->chkOverrideMP3Album, &QCheckBox::clicked, this, [this](bool checked) {
    Handle([this, checked] { editor_.ToggleOverrideAlbum(checked); });
  });

  ShowState();
  InstallEnterAsTab(*this);
  ui_->chkResortTrackNo->installEventFilter(this);
  MakeFixedCentredOnTop(*this, size());
}

CollectionsDialog::~CollectionsDialog() = default;

// Moving on from the last rule with Tab (or Enter) goes to "&Save" while it
// can be pressed, past the buttons an edit cannot use.
bool CollectionsDialog::eventFilter(QObject* watched, QEvent* event) {
  // Shift+Tab arrives as Key_Backtab and keeps its usual way back. Returning true uses up the key,
  // or Qt would move the focus once more, past "&Save".
  if (watched == ui_->chkResortTrackNo && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier &&
        ui_->btnSave->isEnabled()) {
      ui_->btnSave->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// SetFields has to come first, because ShowState overwrites the controls with the editor's fields
// and unsaved typing would be lost. If SetFields or the event throws, the error is shown and
// ShowState still runs, which brings the controls back in line with the editor.
template <class Event>
void CollectionsDialog::Handle(Event&& event) {
  ShowErrors([&] {
    editor_.SetFields(FieldsOfControls());
    event();
  });
  ShowState();
}

// Must name the same record fields as ShowFields. One left out here would reach the editor with
// its default value at the next event, whatever the user had set.
CollectionRecord CollectionsDialog::FieldsOfControls() const {
  CollectionRecord fields;
  fields.MP3Folder = ui_->txtFolder->text();
  fields.PodcastName = ui_->txtPodcastName->text();
  fields.MP3ArtistReplacement = ui_->txtMP3ArtistReplacement->text();
  fields.MP3AlbumReplacement = ui_->txtMP3AlbumReplacement->text();
  fields.OverrideMP3Artist = ui_->chkOverrideMP3Artist->isChecked();
  fields.OverrideMP3Album = ui_->chkOverrideMP3Album->isChecked();
  fields.OverrideMP3Title = ui_->chkOverrideMP3Title->isChecked();
  fields.PrefixMP3TitleWithDate = ui_->chkPrefixMP3TitleWithDate->isChecked();
  fields.ResortTrackNo = ui_->chkResortTrackNo->isChecked();
  return fields;
}

// The index counts top-level items, which ShowRows adds in the order of the editor's rows, so it
// serves as the editor's row number too. No selection gives nullopt, which the click handlers turn
// into -1.
std::optional<int> CollectionsDialog::SelectedRowOfList() const {
  const QList<QTreeWidgetItem*> selected = ui_->lstPodcast->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return ui_->lstPodcast->indexOfTopLevelItem(selected.front());
}

// ShowState uses the result without a null check for each value below kEditorControlCount, so a
// new EditorControl needs its own case here.
QWidget* CollectionsDialog::ControlOf(EditorControl control) const {
  switch (control) {
    case EditorControl::New:
      return ui_->btnNew;
    case EditorControl::Edit:
      return ui_->btnEdit;
    case EditorControl::Delete:
      return ui_->btnDelete;
    case EditorControl::Cancel:
      return ui_->btnCancel;
    case EditorControl::Save:
      return ui_->btnSave;
    case EditorControl::Folder:
      return ui_->txtFolder;
    case EditorControl::Name:
      return ui_->txtPodcastName;
    case EditorControl::ArtistReplacement:
      return ui_->txtMP3ArtistReplacement;
    case EditorControl::AlbumReplacement:
      return ui_->txtMP3AlbumReplacement;
    case EditorControl::OverrideArtist:
      return ui_->chkOverrideMP3Artist;
    case EditorControl::OverrideAlbum:
      return ui_->chkOverrideMP3Album;
    case EditorControl::OverrideTitle:
      return ui_->chkOverrideMP3Title;
    case EditorControl::PrefixTitleWithDate:
      return ui_->chkPrefixMP3TitleWithDate;
    case EditorControl::ResortTrackNo:
      return ui_->chkResortTrackNo;
  }
  return nullptr;
}

// Controls are enabled before the focus is set, since Qt gives no focus to a disabled widget:
// after an event that opens the fields, the folder box could not take it otherwise.
void CollectionsDialog::ShowState() {
  ShowRows();
  ShowFields();
  for (int index = 0; index < kEditorControlCount; ++index) {
    const auto control = static_cast<EditorControl>(index);
    ControlOf(control)->setEnabled(editor_.IsEnabled(control));
  }
  // The browse button has no EditorControl of its own and follows the folder box.
  ui_->btnBrowseFolder->setEnabled(ui_->txtFolder->isEnabled());
  if (const std::optional<EditorControl> focus = editor_.TakeFocus()) {
    ControlOf(*focus)->setFocus(Qt::OtherFocusReason);
  }
}

void CollectionsDialog::ShowRows() {
  QTreeWidget& list = *ui_->lstPodcast;
  // Without the blocker, clearing the list or setting the current item would emit
  // itemSelectionChanged, whose handler can call Handle and so re-enter this method.
  const QSignalBlocker blocker(list);
  // The items are rebuilt just when the records differ from those last shown, so an event that
  // alters no record leaves the list in place. Both start empty, so an empty store needs no
  // rebuild.
  if (editor_.Rows() != shownRows_) {
    list.clear();
    for (const CollectionRecord& record : editor_.Rows()) {
      list.addTopLevelItem(new QTreeWidgetItem({record.PodcastName, record.MP3Folder}));
    }
    shownRows_ = editor_.Rows();
  }
  if (const std::optional<int> row = editor_.SelectedRow()) {
    list.setCurrentItem(list.topLevelItem(*row));
  } else {
    // Clears the highlight but leaves the current item, from which the arrow keys go on.
    list.clearSelection();
  }
}

// The folder goes through ShowText, which leaves its length limit alone; the three other texts get
// the typing limit.
void CollectionsDialog::ShowFields() {
  const CollectionRecord& fields = editor_.Fields();
  ShowText(*ui_->txtFolder, fields.MP3Folder);
  ShowLimitedText(*ui_->txtPodcastName, fields.PodcastName);
  ShowLimitedText(*ui_->txtMP3ArtistReplacement, fields.MP3ArtistReplacement);
  ShowLimitedText(*ui_->txtMP3AlbumReplacement, fields.MP3AlbumReplacement);
  ui_->chkOverrideMP3Artist->setChecked(fields.OverrideMP3Artist);
  ui_->chkOverrideMP3Album->setChecked(fields.OverrideMP3Album);
  ui_->chkOverrideMP3Title->setChecked(fields.OverrideMP3Title);
  ui_->chkPrefixMP3TitleWithDate->setChecked(fields.PrefixMP3TitleWithDate);
  ui_->chkResortTrackNo->setChecked(fields.ResortTrackNo);
}

// The message boxes open inside Handle, before ShowState, so a focus the editor asked for is set
// after the user has closed the box.
void CollectionsDialog::Save() {
  Handle([this] {
    switch (editor_.Save()) {
      case SaveOutcome::FolderMissing:
        ShowMessageBox(QStringLiteral("Empty Source Folder"),
                       QStringLiteral("Please select source folder"), MessageKind::Error);
        break;
      case SaveOutcome::NameMissing:
        ShowMessageBox(QStringLiteral("Empty MP3 Collection Name"),
                       QStringLiteral("Please enter MP3 Collection Name"), MessageKind::Error);
        break;
      case SaveOutcome::Saved:
        break;
    }
  });
}

// CanDelete is asked before the question appears, so nobody confirms a deletion that cannot
// happen. Any answer but Yes leaves the editor's rows as they are.
void CollectionsDialog::Delete() {
  Handle([this] {
    if (!editor_.CanDelete()) return;
    const QMessageBox::StandardButton answer =
        ShowMessageBox(QStringLiteral("Delete MP3 Collection"),
                       QStringLiteral("Please confirm to delete selected"),
                       MessageKind::Confirmation, QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) editor_.Delete();
  });
}

// Changes just the text box; the editor learns the folder from SetFields at the next event. A
// picker closed without a choice leaves the text as it was.
void CollectionsDialog::BrowseForFolder() {
  if (const std::optional<QString> folder = PickFolder(this, ui_->txtFolder->text())) {
    ui_->txtFolder->setText(*folder);
  }
}

void ShowCollectionsDialog(CollectionStore& store, const QString& caption) {
  ShowErrors([&] {
    // Built inside ShowErrors because the constructor throws when the collections cannot be read;
    // the error is then shown and no dialog opens.
    CollectionsDialog dialog(store, caption);
    ExecDialog(dialog);
  });
}

}  // namespace tagvale

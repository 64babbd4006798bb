/*
 * Keeps the state of an editing form over a list of stored collections and moves it between
 * browsing, editing and adding. The user's events change the fields, the loaded key and the
 * enabled flags; showing them is left to the caller. Save adds a record while adding_ is set and
 * otherwise updates the one the loaded key names, which is also the one Delete removes. After a
 * change to the store, Refill reads the rows again and drops selection and key, and EnterBrowsing
 * then sets the buttons from what is loaded.
 */
#include "editor/collections_editor.h"

#include <utility>

#include "settings/collection_store.h"

namespace tagvale {

namespace {

constexpr EditorControl kFieldControls[] = {
    EditorControl::Folder,
    EditorControl::Name,
    EditorControl::ArtistReplacement,
    EditorControl::AlbumReplacement,
    EditorControl::OverrideArtist,
    EditorControl::OverrideAlbum,
    EditorControl::OverrideTitle,
    EditorControl::PrefixTitleWithDate,
    EditorControl::ResortTrackNo,
};

}  // namespace

// The store is held by reference and has to outlive the editor. The flags all start as false, so
// only New is usable at first.
CollectionsEditor::CollectionsEditor(CollectionStore& store) : store_(store) {
  Refill();
  SetEnabled({EditorControl::New}, true);
}

bool CollectionsEditor::IsEnabled(EditorControl control) const {
  return enabled_[static_cast<int>(control)];
}

std::optional<EditorControl> CollectionsEditor::TakeFocus() {
  return std::exchange(focus_, std::nullopt);
}

void CollectionsEditor::SetFields(const CollectionRecord& fields) {
  fields_ = fields;
}

void CollectionsEditor::SelectRow(std::optional<int> row) {
  // A row outside the list counts as no selection, such as row 3 of three rows. Unlike a click,
  // this loads nothing.
  selectedRow_ = row && IsRow(*row) ? row : std::nullopt;
}

void CollectionsEditor::ClickRow(int row) {
  if (!IsRow(row)) return;
  selectedRow_ = row;
  Load(row);
  SetEnabled({EditorControl::Edit, EditorControl::Delete}, true);
  SetEnabled(
      {EditorControl::Name, EditorControl::ArtistReplacement, EditorControl::AlbumReplacement},
      false);
}

void CollectionsEditor::DoubleClickRow(int row) {
  if (!IsRow(row)) return;
  selectedRow_ = row;
  Load(row);
  EnterEditing();
}

void CollectionsEditor::New() {
  fields_ = CollectionRecord();
  // The selection is kept, so a Cancel after this loads the selected row again.
  ClearLoaded();
  SetEnabled({EditorControl::Save, EditorControl::Cancel}, true);
  SetEnabled({EditorControl::New}, false);
  SetFieldsEnabled(true);
  adding_ = true;
  focus_ = EditorControl::Name;
}

void CollectionsEditor::Edit() {
  if (!loaded_) return;
  EnterEditing();
}

void CollectionsEditor::Cancel() {
  // Without a selected row the typed values stay visible, but they are no
  // stored collection any more.
  if (selectedRow_) {
    Load(*selectedRow_);
  } else {
    ClearLoaded();
  }
  EnterBrowsing();
}

SaveOutcome CollectionsEditor::Save() {
  // A missing value returns before the store is touched and without leaving the editing state, so
  // the user can fill it in and save again.
  if (fields_.MP3Folder.isEmpty()) {
    focus_ = EditorControl::Folder;
    return SaveOutcome::FolderMissing;
  }
  if (fields_.PodcastName.isEmpty()) {
    focus_ = EditorControl::Name;
    return SaveOutcome::NameMissing;
  }
  if (adding_) {
    store_.AddCollection(fields_);
  } else {
    // Editing always has a loaded collection: "&Edit" needs one, and a
    // double-click or a click loads one.
    store_.UpdateCollectionAt(loaded_.value(), fields_);
  }
  // This drops the loaded key, so Edit and Delete stay off after a save until a row is loaded
  // again.
  Refill();
  EnterBrowsing();
  return SaveOutcome::Saved;
}

void CollectionsEditor::Delete() {
  if (!loaded_) return;
  store_.DeleteCollection(*loaded_);
  fields_ = CollectionRecord();
  Refill();
  // With nothing loaded and empty fields there is nothing left to save.
  EnterBrowsing();
}

void CollectionsEditor::ToggleOverrideArtist(bool checked) {
  fields_.OverrideMP3Artist = checked;
  SetEnabled({EditorControl::ArtistReplacement}, checked);
}

void CollectionsEditor::ToggleOverrideAlbum(bool checked) {
  fields_.OverrideMP3Album = checked;
  SetEnabled({EditorControl::AlbumReplacement}, checked);
}

void CollectionsEditor::Refill() {
  rows_ = store_.Collections();
  selectedRow_.reset();
  ClearLoaded();
}

// By the row's position and the values read with it, not by its name: two
// collections may share a name.
void CollectionsEditor::Load(int row) {
  const CollectionRecord& record = rows_.at(row);
  // Taken from the record as it was read, not from the fields, whose replacement texts may be
  // cleared below.
  loaded_ = record.Key();
  fields_ = record;
  fields_.Position = 0;
  fields_.SettingError.clear();
  // A replacement text is shown only while its override is on.
  if (!record.OverrideMP3Album) fields_.MP3AlbumReplacement.clear();
  if (!record.OverrideMP3Artist) fields_.MP3ArtistReplacement.clear();
}

void CollectionsEditor::ClearLoaded() {
  loaded_.reset();
  SetEnabled({EditorControl::Edit, EditorControl::Delete}, false);
}

void CollectionsEditor::EnterEditing() {
  adding_ = false;
  SetEnabled({EditorControl::Save, EditorControl::Cancel}, true);
  SetEnabled({EditorControl::New, EditorControl::Edit, EditorControl::Delete}, false);
  SetFieldsEnabled(true);
  // Has to follow the line above, which enables the name along with the other fields. The name can
  // be typed only while adding.
  SetEnabled({EditorControl::Name}, false);
  focus_ = EditorControl::Folder;
}

void CollectionsEditor::EnterBrowsing() {
  adding_ = false;
  SetEnabled({EditorControl::Save, EditorControl::Cancel}, false);
  SetEnabled({EditorControl::New}, true);
  // Reads the loaded key, so callers have to load or clear it before they come here.
  SetEnabled({EditorControl::Edit, EditorControl::Delete}, loaded_.has_value());
  SetFieldsEnabled(false);
}

bool CollectionsEditor::IsRow(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size());
}

void CollectionsEditor::SetEnabled(std::initializer_list<EditorControl> controls, bool enabled) {
  // The enumerator's value is the index, and the array's size comes from ResortTrackNo, so that
  // one has to stay last in the enum.
  for (const EditorControl control : controls) enabled_[static_cast<int>(control)] = enabled;
}

void CollectionsEditor::SetFieldsEnabled(bool enabled) {
  for (const EditorControl control : kFieldControls) enabled_[static_cast<int>(control)] = enabled;
}

}  // namespace tagvale

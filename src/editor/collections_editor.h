// What the collections dialog decides, without its widgets: which controls
// are enabled, what the fields hold, whether "&Save" adds or updates, and
// which collection the fields were loaded from. The dialog hands each event
// of the user here and shows the outcome.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "settings/collection_record.h"

namespace tagvale {

class CollectionStore;

// The controls whose enabled state the events decide. The list and "C&lose"
// are always usable; the folder's browse button goes with the folder field.
enum class EditorControl {
  New,
  Edit,
  Delete,
  Cancel,
  Save,
  Folder,
  Name,
  ArtistReplacement,
  AlbumReplacement,
  OverrideArtist,
  OverrideAlbum,
  OverrideTitle,
  PrefixTitleWithDate,
  ResortTrackNo,
};
inline constexpr int kEditorControlCount = static_cast<int>(EditorControl::ResortTrackNo) + 1;

enum class SaveOutcome { Saved, FolderMissing, NameMissing };

class CollectionsEditor {
 public:
  // Fills the list from the store: the Browse state, nothing loaded.
  explicit CollectionsEditor(CollectionStore& store);

  const std::vector<CollectionRecord>& Rows() const { return rows_; }
  std::optional<int> SelectedRow() const { return selectedRow_; }
  // The contents of the fields and check boxes.
  const CollectionRecord& Fields() const { return fields_; }
  bool Adding() const { return adding_; }
  // The collection the fields show, as it was loaded: kept only while they
  // show it, so that "&Edit", "&Save" and "&Delete" act on what is shown.
  const std::optional<CollectionKey>& Loaded() const { return loaded_; }
  bool IsEnabled(EditorControl control) const;
  // The control that should take the focus after the last event, once.
  std::optional<EditorControl> TakeFocus();

  // What the user typed and ticked, and where the list's selection is.
  void SetFields(const CollectionRecord& fields);
  void SelectRow(std::optional<int> row);

  void ClickRow(int row);
  void DoubleClickRow(int row);
  void New();
  void Edit();
  void Cancel();
  // Adds or updates the loaded collection, then refills the list. An error
  // of the store propagates and leaves the editor as it was.
  SaveOutcome Save();
  // Whether there is a collection for "&Delete" to ask about.
  bool CanDelete() const { return loaded_.has_value(); }
  // Deletes the loaded collection (nothing when none is loaded), refills the
  // list and returns to Browse with empty fields.
  void Delete();
  // An override box toggled by the user: its replacement field is usable
  // exactly while the box is checked.
  void ToggleOverrideArtist(bool checked);
  void ToggleOverrideAlbum(bool checked);

 private:
  void Refill();
  void Load(int row);
  void ClearLoaded();
  void EnterEditing();
  void EnterBrowsing();
  bool IsRow(int row) const;
  void SetEnabled(std::initializer_list<EditorControl> controls, bool enabled);
  void SetFieldsEnabled(bool enabled);

  CollectionStore& store_;
  std::vector<CollectionRecord> rows_;
  std::optional<int> selectedRow_;
  CollectionRecord fields_;
  bool adding_ = false;
  std::optional<CollectionKey> loaded_;
  std::array<bool, kEditorControlCount> enabled_{};
  std::optional<EditorControl> focus_;
};

}  // namespace tagvale

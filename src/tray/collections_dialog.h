// The collections dialog: where the user creates, changes and deletes MP3
// collections. Every change goes to the settings file at once. The decisions
// are the editor's; this class shows them and hands it the user's events.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "editor/collections_editor.h"
#include "settings/collection_store.h"

namespace Ui {
class CollectionsDialog;
}

class QLineEdit;

namespace tagvale {

class CollectionsDialog final : public QDialog {
  Q_OBJECT

 public:
  // Throws SettingsError when the collections cannot be read.
  CollectionsDialog(CollectionStore& store, const QString& caption, QWidget* parent = nullptr);
  ~CollectionsDialog() override;

  const CollectionsEditor& Editor() const { return editor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Hands the fields as the user left them to the editor, runs `event` with
  // its errors shown, then shows the editor's state.
  template <class Event>
  void Handle(Event&& event);
  CollectionRecord FieldsOfControls() const;
  std::optional<int> SelectedRowOfList() const;
  QWidget* ControlOf(EditorControl control) const;
  void ShowState();
  void ShowRows();
  void ShowFields();
  void Save();
  void Delete();
  void BrowseForFolder();

  std::unique_ptr<Ui::CollectionsDialog> ui_;
  CollectionsEditor editor_;
  std::vector<CollectionRecord> shownRows_;
};

// Shows a fresh dialog modally with the store's collections and the caption
// given; returns when it closes. Errors are shown by the general error display.
void ShowCollectionsDialog(CollectionStore& store, const QString& caption);

}  // namespace tagvale

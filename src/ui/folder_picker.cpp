/*
 * Asks for a folder, through the hook if one is set and otherwise through Qt's ready-made
 * directory dialog.
 */
#include "ui/folder_picker.h"

#include <QDir>
#include <QFileDialog>
#include <utility>

namespace tagvale {
namespace {

FolderPickerHook& Hook() {
  static FolderPickerHook hook;
  return hook;
}

}  // namespace

void SetFolderPickerHook(FolderPickerHook hook) {
  Hook() = std::move(hook);
}

std::optional<QString> PickFolder(QWidget* parent, const QString& start) {
  if (Hook()) return Hook()(start);
  const QString folder = QFileDialog::getExistingDirectory(parent, QString(), start);
  // Qt answers a cancelled dialog with an empty string.
  if (folder.isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(folder);
}

}  // namespace tagvale

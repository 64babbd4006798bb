/*
 * Asks for a folder through the hook if one is set, otherwise through a directories-only file
 * dialog carrying the program's icon.
 */
#include "tray/widgets/folder_picker.h"

#include <QDir>
#include <QFileDialog>
#include <utility>

#include "tray/widgets/program_resources.h"

namespace tagvale {
namespace {

// Static inside a function, so it is built on first use and starts empty.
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
  QFileDialog picker(parent, QString(), start);
  picker.setFileMode(QFileDialog::Directory);
  picker.setOption(QFileDialog::ShowDirsOnly);
  picker.setWindowIcon(ProgramIcon());
  // An accepted dialog without a selection counts as cancelled.
  if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(picker.selectedFiles().front());
}

}  // namespace tagvale

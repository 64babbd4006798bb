// The desktop's folder picker. Tests answer it through a hook instead of a
// person, as they do message boxes.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tagvale {

// Lets the user pick a folder, starting at `start`; nothing when cancelled.
std::optional<QString> PickFolder(QWidget* parent, const QString& start);

// While a hook is set, PickFolder answers what it returns for the start
// folder, showing nothing. An empty hook restores the real picker.
using FolderPickerHook = std::function<std::optional<QString>(const QString& start)>;
void SetFolderPickerHook(FolderPickerHook hook);

}  // namespace tagvale

// How the program's dialogs are run: the command that opens one waits until
// it is closed, as QDialog::exec does, but no other window of the program is
// blocked meanwhile. On XEmbed trays the tray icon is such a window, and an
// application-modal dialog swallowed its clicks, so that neither the dialog
// nor "Shut Down" could be reached from the tray.
#pragma once

class QDialog;

namespace tagvale {

// Shows `dialog`, runs the events until it is closed and returns its result.
// The dialog counts as modal (isModal, QApplication::activeModalWidget) so
// that the one-dialog-at-a-time rule finds it; as it has no parent window,
// its window modality blocks nothing.
int ExecDialog(QDialog& dialog);

}  // namespace tagvale

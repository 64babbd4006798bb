// What every dialog of the program shares: the Enter key moves the focus as
// Tab does and never presses a button, and the window has a fixed size,
// stays above other windows and opens in the centre of the screen.
#pragma once

#include <QObject>
#include <QSize>

class QDialog;
class QWidget;

namespace tagvale {

// Makes Enter act as Tab in `dialog` and every widget it holds now, and
// takes the default-button role from its push buttons.
void InstallEnterAsTab(QDialog& dialog);

// Fixes the client area at `clientSize`, keeps the dialog on top and
// centres it on the primary screen.
void MakeFixedCentredOnTop(QDialog& dialog, QSize clientSize);

}  // namespace tagvale

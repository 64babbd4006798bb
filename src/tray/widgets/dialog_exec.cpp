/*
 * Sets window modality before exec, which would otherwise make the dialog application-modal.
 */
#include "tray/widgets/dialog_exec.h"

#include <QDialog>

namespace tagvale {

int ExecDialog(QDialog& dialog) {
  dialog.setWindowModality(Qt::WindowModal);
  return dialog.exec();
}

}  // namespace tagvale

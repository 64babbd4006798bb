/*
 * Shows an error in a box after completing its punctuation.
 */
#include "tray/widgets/error_display.h"

#include "tray/widgets/message_box.h"

namespace tagvale {

QString ErrorDisplayText(const QString& message) {
  // Also leaves "File (2)" alone, as ")" sorts before the full stop.
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShowErrorMessage(const QString& message) {
  ShowMessageBox(QStringLiteral("Tagvale"), ErrorDisplayText(message), MessageKind::Error);
}

}  // namespace tagvale

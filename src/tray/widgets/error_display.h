// The general error display: an error that escapes a command of the main
// thread is shown in a stop box captioned "Tagvale", and the program carries
// on. Qt leaves an exception that crosses a slot undefined, so each handler
// runs its body through ShowErrors instead of letting it escape.
#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace tagvale {

// The message as the box shows it: a full stop is added when the last
// character sorts after "." in character order ("Disk full" and "Why?" gain
// one; "Done." and "Failed!" stay as they are).
QString ErrorDisplayText(const QString& message);

void ShowErrorMessage(const QString& message);

// Runs `body`; an exception it throws is shown and swallowed.
template <typename Body>
void ShowErrors(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& error) {
    ShowErrorMessage(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorMessage(QStringLiteral("Unknown error"));
  }
}

}  // namespace tagvale

// Booleans as the settings file writes and reads them.
#pragma once

#include <QString>
#include <optional>

namespace tagvale {

// "True" or "False".
QString BooleanText(bool value);

// "True" and "False" in any letter case, or a number (0 is false, any other
// value true); nothing for any other text.
std::optional<bool> ReadBooleanText(const QString& text);

}  // namespace tagvale

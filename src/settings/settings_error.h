// The error the settings operations raise: a closed document, a text the file
// cannot hold, a position that is no collection, or a failed write.
#pragma once

#include <QString>
#include <stdexcept>

namespace tagvale {

class SettingsError : public std::runtime_error {
 public:
  explicit SettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace tagvale

// The identity of a file as it is now, looked up by its path.
#pragma once

#include <QByteArray>
#include <optional>

#include "run/file_identity.h"

namespace tagvale {

// Nothing when the file cannot be looked at.
std::optional<FileIdentity> CurrentIdentity(const QByteArray& nativePath);

}  // namespace tagvale

// Where the program lives and which version it is.
#pragma once

#include <QString>

namespace tagvale {

// The folder of the running executable: absolute, symbolic links resolved,
// ending with "/" so that a file name can be appended directly.
// Needs the application object.
QString GetAppFolder();

// The version of `fileName` as three dotted numbers (the third of four is left
// out: 1.0.0.14 gives "1.0.14"). Only the program's own executable, given by its
// bare name or a path, carries a version; any other file gives the empty text.
QString GetFileVersionText(const QString& fileName);

// Fields 0, 1 and 3 of a four-number version text joined by dots; "" gives "..".
QString FormatVersionText(const QString& versionText);

}  // namespace tagvale

// Recognises files named .mp3 that are really another container, so that the
// run never puts an ID3v2 tag in front of them.
#pragma once

#include <QByteArray>
#include <QString>

namespace tagvale {

// "MP4" ("ftyp" at offset 4), "RIFF", "FLAC" or "Ogg" when the first bytes
// of the file at `nativePath` (the path's bytes) begin such a container;
// empty otherwise, also when it cannot be read.
QString ForeignContainerName(const QByteArray& nativePath);

}  // namespace tagvale

// Fitting a line that holds a folder path into a given width: the path loses
// its start, not its end, since the end (the folder's or file's own name) is
// what tells the user which one it is.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace tagvale {

// `line` as shown in `width` pixels drawn with `metrics`. A line that fits
// stays as it is. Otherwise the first path in it (starting with "/", "\\" or
// a drive such as "C:\") loses its start to an ellipsis, cut at a separator
// where that is enough, so that the text before the path and the path's end
// stay; a line without a path, or one that is still too wide, is cut at its
// end. The result is never wider than `width`.
QString ElidePathStart(const QString& line, const QFontMetrics& metrics, int width);

}  // namespace tagvale

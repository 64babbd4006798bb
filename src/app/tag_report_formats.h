// The two forms of `tagvale tags show`: text for people, JSON for programs
// (described in docs/json-format.md). Both show the same fields.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <vector>

#include "app/tag_report.h"

namespace tagvale {

// One block per file: the file name, the tag line, one line per frame
// ("  TIT2 (text) text=\"Title\""), the audio line. Nothing for a file that could
// not be read.
QString TagReportText(const TagReport& report);

// One JSON array with one object per file, indented, ending in a newline.
QByteArray TagReportsJson(const std::vector<TagReport>& reports);

// A frame as the text form shows it after its identifier: "(text) text=\"Title\"".
QString FrameText(const FrameReport& frame);
// A frame as the JSON form shows it: "id", "kind" and its fields.
QJsonObject FrameJson(const FrameReport& frame);

}  // namespace tagvale

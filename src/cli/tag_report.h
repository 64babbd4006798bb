// What `tagvale tags show` tells about one file: its tag's version and
// size, every frame with its decoded fields, and the MPEG audio summary.
// Built from the tag component; the formatters (tag_report_formats.h) turn
// it into text or JSON.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <utility>
#include <vector>

namespace tagvale {

// Named values in a fixed order.
using ReportFields = std::vector<std::pair<QString, QJsonValue>>;

struct FrameReport {
  QString id;    // the identifier as stored in the tag ("TT2" in an ID3v2.2 tag)
  QString kind;  // "text", "list", "number", "timestamp", "binary", "skip", ...
  ReportFields fields;
};

struct TagReport {
  QString file;  // the path as given, what cannot be shown replaced
  // Why the file or its tag could not be read; empty when it was.
  QString error;
  bool hasTag = false;
  // "2.2", "2.3", "2.4", or the version of a tag the engine cannot read ("2.5").
  QString version;
  // The size field of the tag header: the bytes after the 10-byte header,
  // padding included.
  qint64 size = 0;
  // Why the tag is read but never written back (a size that runs past what
  // holds it); empty for a sound tag.
  QString damage;
  std::vector<FrameReport> frames;
  // Empty when no MPEG audio was found.
  ReportFields audio;
};

// Reads the tag of the file at `nativePath` (the path's bytes as given).
// File and tag errors end up in `error`.
TagReport ReadTagReport(const QByteArray& nativePath);

// Why the path cannot be read as a file ("no such file", "is a folder, not a
// file"); empty when it can be tried.
QString UnreadableFileReason(const QByteArray& nativePath);

}  // namespace tagvale

// The two sides of the interoperability tests: mutagen, driven through
// mutagen_peer.py, and the program's `tagvale tags` command.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tagvale::interop {

// A Python that has mutagen; empty when there is none.
QString MutagenPython();

// mutagen puts the tag described by `description` (see mutagen_peer.py) in front of
// the file. False, with the reason in `error`, when it fails.
bool MutagenWrite(const QString& file, const QJsonObject& description, QString& error);
// The tag as mutagen reads it: {"version": "2.3", "frames": {key: {...}}}.
QJsonObject MutagenRead(const QString& file);

struct TagvaleRun {
  int exitCode = -1;
  QString out;
  QString err;
};
TagvaleRun RunTagvale(const QStringList& arguments);
// The report of `tagvale tags show --json` for one file.
QJsonObject TagvaleShow(const QString& file);

// The frames of a `tags show` report by their four-character identifier
// (ID3v2.2 identifiers are translated).
QJsonObject FramesByID(const QJsonObject& report);

}  // namespace tagvale::interop

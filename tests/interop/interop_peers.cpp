/*
 * Runs the two programs that the interoperability tests compare, each as a child process, and
 * turns their JSON output into Qt objects. MutagenPython finds the interpreter once, and
 * MutagenWrite and MutagenRead use it to run the peer script. TagvaleShow goes through RunTagvale,
 * and FramesByID then puts its report into a form that does not depend on the tag version.
 */
#include "interop_peers.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "id3/id3_frame_ids.h"
#include "test_files.h"

namespace tagvale::interop {

namespace {

constexpr int kTimeoutMs = 60000;

QString PeerScript() {
  return QStringLiteral(TAGVALE_SOURCE_DIR "/tests/interop/mutagen_peer.py");
}

// True only for a normal exit with code 0. Once the process has finished, both outputs are filled
// even when the result is false, so callers can report the error text.
bool Run(const QString& program, const QStringList& arguments, QByteArray& out, QByteArray& err) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(kTimeoutMs)) return false;
  out = process.readAllStandardOutput();
  err = process.readAllStandardError();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Invalid or empty input gives an empty object.
QJsonObject ParseObject(const QByteArray& json) {
  return QJsonDocument::fromJson(json).object();
}

}  // namespace

QString MutagenPython() {
  // Initialised on the first call, so the import check runs once per test process; finding no
  // interpreter is remembered too.
  static const QString python = [] {
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
      QByteArray out, err;
      if (!candidate.isEmpty() && Run(candidate, {"-c", "import mutagen"}, out, err)) {
        return candidate;
      }
    }
    return QString();
  }();
  return python;
}

bool MutagenWrite(const QString& file, const QJsonObject& description, QString& error) {
  // Removed when it goes out of scope, so it has to live until Run returns.
  QTemporaryFile descriptionFile;
  if (!descriptionFile.open()) {
    error = "cannot create the description file";
    return false;
  }
  descriptionFile.write(QJsonDocument(description).toJson());
  // The script opens the file by name, so buffered bytes must be written out first.
  descriptionFile.flush();
  QByteArray out, err;
  if (!Run(MutagenPython(), {PeerScript(), "write", file, descriptionFile.fileName()}, out, err)) {
    error = QString::fromUtf8(err);
    return false;
  }
  return true;
}

QJsonObject MutagenRead(const QString& file) {
  QByteArray out, err;
  Run(MutagenPython(), {PeerScript(), "read", file}, out, err);
  return ParseObject(out);
}

TagvaleRun RunTagvale(const QStringList& arguments) {
  TagvaleRun run;
  QProcess process;
  process.start(QString::fromStdString(test::TagvaleExecutable().string()), arguments);
  // On failure to start or a timeout the exit code stays -1 and both texts stay empty.
  if (!process.waitForFinished(kTimeoutMs)) return run;
  run.exitCode = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

QJsonObject TagvaleShow(const QString& file) {
  const TagvaleRun run = RunTagvale({"tags", "show", "--json", file});
  // The command prints an array of reports; without a first element the result is an empty object.
  return QJsonDocument::fromJson(run.out.toUtf8()).array().at(0).toObject();
}

QJsonObject FramesByID(const QJsonObject& report) {
  QJsonObject frames;
  for (const QJsonValue& value : report["tag"].toObject()["frames"].toArray()) {
    QJsonObject frame = value.toObject();
    QString id = frame["id"].toString();
    // Three characters mean ID3v2.2: "TT2" becomes "TIT2", so tests can use one set of keys for
    // all versions.
    if (id.size() == 3) {
      id = QString::fromStdString(id3::FrameIDToText(id3::FrameIDFromText(id.toStdString()), 4));
    }
    // A repeated identifier replaces the earlier frame, so the size counts distinct identifiers.
    frames.insert(id, frame);
  }
  return frames;
}

}  // namespace tagvale::interop

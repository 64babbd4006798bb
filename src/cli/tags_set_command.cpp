/*
 * Turns the arguments of one edit command into a list of files and an ordered list of edits, then
 * applies all the edits to each file in turn. Parse fills both lists and has to succeed before
 * Run, which only reads them. For each file Apply opens the tag, changes its frames in memory,
 * checks the changed ones against the version to be written and saves last, so a failed check
 * returns before anything is written. One file's failure is reported and the loop goes on with the
 * next file.
 */
#include "cli/tags_set_command.h"

#include <QFile>
#include <set>
#include <system_error>

#include "cli/tag_report.h"
#include "id3/frames/id3_timestamp_frame.h"
#include "id3/id3_error.h"
#include "id3/id3_frame.h"
#include "id3/id3_tag_file.h"
#include "id3/tag/id3_tag.h"
#include "id3/tag/id3_text.h"
#include "run/foreign_container.h"

namespace tagvale {

namespace {

using namespace id3;

// The options that set one text frame, and the frame they set.
struct NamedTextOption {
  const char* option;
  ID3FrameID id;
};
// These options fill only the text of an edit, so a frame listed here has to be of the string or
// list kind. A number or timestamp frame would be given the default number or date instead of the
// value typed.
constexpr NamedTextOption kNamedTextOptions[] = {
    {"--album", fiAlbum},
    {"--artist", fiLeadArtist},
    {"--title", fiTitle},
    {"--track", fiTrackNum},
};

QString VersionName(ID3Version version) {
  switch (version) {
    case ive2_2:
      return "ID3v2.2";
    case ive2_3:
      return "ID3v2.3";
    default:
      return "ID3v2.4";
  }
}

}  // namespace

bool TagsSetCommand::Parse(const QList<QByteArray>& arguments, QString& error) {
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QByteArray& argument = arguments[i];
    if (optionsEnded || !argument.startsWith('-')) {
      files_ << argument;
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Options and values are text; only file names stay bytes.
    const QString text = QString::fromLocal8Bit(argument);
    QString option = text;
    QString value;
    // The first equals sign separates option and value: "--text=TIT2=A" gives "--text" and
    // "TIT2=A", which ParseEdit splits once more.
    const qsizetype equals = text.indexOf('=');
    if (equals > 0) {
      option = text.left(equals);
      value = text.mid(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value whatever it looks like, even "--" or a text with a leading
      // dash. Moving the index on keeps the loop from reading it again.
      value = QString::fromLocal8Bit(arguments[++i]);
    } else {
      error = QStringLiteral("tags set: %1 needs a value").arg(option);
      return false;
    }
    if (!ParseEdit(option, value, error)) return false;
  }
  if (files_.isEmpty()) {
    error = "tags set needs at least one file";
    return false;
  }
  if (edits_.empty()) {
    error =
        "tags set needs something to change (--album, --artist, --title, --track, --text, "
        "--remove)";
    return false;
  }
  return true;
}

bool TagsSetCommand::ParseEdit(const QString& option, const QString& value, QString& error) {
  for (const NamedTextOption& named : kNamedTextOptions) {
    if (option == named.option) {
      Edit edit;
      edit.id = named.id;
      edit.name = FrameIDToText(named.id, 4);
      edit.text = value.toStdString();
      edits_.push_back(std::move(edit));
      return true;
    }
  }
  if (option == "--text") {
    // Split at the first sign, so "TPE1=A=B" means the text "A=B". An index of 0 is an empty
    // identifier and -1 a missing sign; both are refused, while an empty text as in "TIT2=" passes
    // this check.
    const qsizetype equals = value.indexOf('=');
    if (equals <= 0) {
      error = QStringLiteral("tags set: --text needs ID=TEXT, not '%1'").arg(value);
      return false;
    }
    return ParseText(value.left(equals).toUpper(), value.mid(equals + 1), error);
  }
  if (option == "--remove") {
    const std::string name = value.toUpper().toStdString();
    const ID3FrameID id = FrameIDFromText(name);
    // fiUnknownFrame is let through: ApplyEdits finds such frames by the name stored in the edit.
    if (id == fiErrorFrame || id == fiPaddingFrame) {
      error = QStringLiteral("tags set: --remove: '%1' is not a frame identifier").arg(value);
      return false;
    }
    Edit edit;
    edit.remove = true;
    edit.id = id;
    edit.name = name;
    edits_.push_back(std::move(edit));
    return true;
  }
  error = QStringLiteral("tags set: unknown option '%1'").arg(option);
  return false;
}

bool TagsSetCommand::ParseText(const QString& id, const QString& value, QString& error) {
  // Turning a null property away here is what lets ApplyEdits look the property up again by the
  // edit's ID and use it unchecked.
  const ID3TextProperty* property = TextPropertyOf(FrameIDFromText(id.toStdString()));
  if (property == nullptr) {
    error = QStringLiteral("tags set: --text: '%1' is not the identifier of a text frame").arg(id);
    return false;
  }
  Edit edit;
  edit.id = property->ID;
  edit.name = id.toStdString();
  edit.text = value.toStdString();
  // Numbers and dates are converted while parsing, so a wrong value such as "-1" or "3/12" for a
  // number frame ends the command before any file is opened.
  if (property->Kind == ID3TextKind::Number) {
    bool ok = false;
    edit.number = value.toUInt(&ok);
    if (!ok) {
      error = QStringLiteral("tags set: --text %1: '%2' is not a number").arg(id, value);
      return false;
    }
  } else if (property->Kind == ID3TextKind::Timestamp) {
    edit.date = ID3TimestampFrame::ParseTimestamp(edit.text);
    if (edit.date.IsZero()) {
      error = QStringLiteral("tags set: --text %1: '%2' is not a date (yyyy-MM-ddTHH:mm:ss)")
                  .arg(id, value);
      return false;
    }
  }
  edits_.push_back(std::move(edit));
  return true;
}

int TagsSetCommand::Run(QTextStream& out, QTextStream& err) const {
  int exitCode = 0;
  for (const QByteArray& nativePath : files_) {
    const QString file = QFile::decodeName(nativePath);
    QString message;
    if (Apply(nativePath, message)) {
      out << file << ": " << message << Qt::endl;
    } else {
      err << "tagvale: " << file << ": " << message << Qt::endl;
      exitCode = 1;
    }
  }
  return exitCode;
}

bool TagsSetCommand::Apply(const QByteArray& nativePath, QString& message) const {
  message = UnreadableFileReason(nativePath);
  if (!message.isEmpty()) return false;
  const std::string path = nativePath.toStdString();
  try {
    ID3Tag tag;
    tag.SetFileName(path);
    tag.OpenTag();
    const ID3Version version = tag.Version();
    if (tag.Header().HasTag() && (version == iveLowerThan2_2 || version == iveHigherThan2_4)) {
      message = QStringLiteral("an ID3v2.%1 tag cannot be read; the file is left as it is")
                    .arg(tag.Header().MajorVersion());
      return false;
    }
    // A tag in front of another container would spoil that file for its players.
    const QString container = tag.Header().HasTag() ? QString() : ForeignContainerName(nativePath);
    // The container is asked for only when the file has no tag yet, so an existing tag is edited
    // whatever follows it.
    if (!container.isEmpty()) {
      message =
          QStringLiteral("an %1 file, not MPEG audio; the file is left as it is").arg(container);
      return false;
    }
    ApplyEdits(tag);
    message = CheckChangedFrames(tag);
    if (!message.isEmpty()) return false;
    tag.Frames().PurgeEmptyFrames();
    bool hasTag = false;
    ID3Version fileVersion = iveLowerThan2_2;
    // What counts here is whether the file on disk has a tag. If it has, it is saved even with no
    // frames left, so removing the last frame reaches the file; only a file without a tag and
    // without frames is skipped.
    ProbeTagVersion(path, hasTag, fileVersion);
    if (!hasTag && tag.FrameCount() == 0) {
      message = "no tag and nothing to store; left as it is";
      return true;
    }
    const ID3Version writing = tag.WritingVersion();
    tag.SaveTag();
    message = VersionName(writing) + " tag saved";
    return true;
  } catch (const std::system_error& error) {
    message = QString::fromStdString(error.code().message());
  } catch (const ID3SaveRefused& refused) {
    // Only a refused save promises an unchanged file; the other two handlers also catch failures
    // from other steps and add no such words.
    message = QString::fromStdString(refused.what()) + "; the file is left as it is";
  } catch (const ID3Error& error) {
    message = QString::fromStdString(error.what());
  }
  return false;
}

void TagsSetCommand::ApplyEdits(ID3Tag& tag) const {
  ID3Text& texts = tag.Texts();
  // Lists given several times get one item per value.
  std::set<ID3FrameID> listsStarted;
  for (const Edit& edit : edits_) {
    if (edit.remove) {
      // Backwards, because a deletion moves the later frames down: after index 2 is deleted, index
      // 1 is still the frame it was. Every match is deleted, not just the first.
      for (int i = tag.FrameCount() - 1; i >= 0; --i) {
        ID3Frame* frame = tag.Frames().Items(i);
        // Frames outside the table share one ID, so comparing IDs would delete all of them; the
        // name tells them apart.
        const bool matches = edit.id == fiUnknownFrame ? frame->FrameName() == edit.name
                                                       : frame->FrameID() == edit.id;
        if (matches) tag.Frames().DeleteFrame(frame);
      }
      continue;
    }
    switch (TextPropertyOf(edit.id)->Kind) {
      case ID3TextKind::String:
        texts.SetString(edit.id, edit.text);
        break;
      case ID3TextKind::List:
        // The insertion succeeds only the first time an ID comes up: "--artist A --artist B"
        // replaces the old list with A, then adds B. The set is local to the call, so each file
        // starts with a replacement.
        if (listsStarted.insert(edit.id).second) {
          texts.SetList(edit.id, {edit.text});
        } else {
          texts.GetList(edit.id).Add(edit.text);
        }
        break;
      case ID3TextKind::Number:
        texts.SetNumber(edit.id, edit.number);
        break;
      case ID3TextKind::Timestamp:
        texts.SetTimestamp(edit.id, edit.date);
        break;
    }
  }
}

// Runs after ApplyEdits, because it looks up the frames as the edits left them. It stops at the
// first problem and does not look at frames that no edit names.
QString TagsSetCommand::CheckChangedFrames(ID3Tag& tag) const {
  const ID3Version version = tag.WritingVersion();
  for (const Edit& edit : edits_) {
    if (edit.remove) continue;
    ID3Frame* frame = tag.Frames().FrameOfID(edit.id);
    if (frame == nullptr) continue;  // removed by a later --remove
    if (!frame->StoredInVersion(version)) {
      return QStringLiteral("%1 cannot be stored in an %2 tag; the file is left as it is")
          .arg(QString::fromStdString(edit.name), VersionName(version));
    }
    try {
      // A failed validation arrives as an exception and becomes a message here, so Apply handles
      // both kinds of refusal alike.
      frame->ValidateFrame(fcaRaise);
    } catch (const ID3Error& error) {
      return QString::fromStdString(error.what()) + "; the file is left as it is";
    }
  }
  return {};
}

}  // namespace tagvale

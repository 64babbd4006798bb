// `tagvale tags set FILE... [--album T] [--artist T] [--title T] [--track T]
// [--text ID=T] [--remove ID]`: changes frames through the tag component and
// saves, keeping the tag's version. The changes apply in the order given; a
// list frame (--artist, --text TPE1=...) given several times gets one item
// per value.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextStream>
#include <cstdint>
#include <vector>

#include "id3/id3_frame_ids.h"
#include "id3/text/id3_date_time.h"

namespace tagvale {

namespace id3 {
class ID3Tag;
}

class TagsSetCommand {
 public:
  // Takes the arguments after "set" as given (files named by their bytes).
  // False, with a one-line `error`, when they are wrong (an unknown option
  // or identifier, a value that is no number or date where the frame needs
  // one, no file, nothing to change).
  bool Parse(const QList<QByteArray>& arguments, QString& error);
  // Changes and saves every file; one line per file to `out` when it was
  // saved or left alone, to `err` when it failed. 0 when every file
  // succeeded, else 1.
  int Run(QTextStream& out, QTextStream& err) const;

 private:
  struct Edit {
    bool remove = false;
    id3::ID3FrameID id = id3::fiUnknownFrame;
    std::string name;  // the identifier as given; frames not in the table are removed by it
    std::string text;
    std::uint32_t number = 0;
    id3::ID3DateTime date;
  };

  bool ParseEdit(const QString& option, const QString& value, QString& error);
  bool ParseText(const QString& id, const QString& value, QString& error);
  // Changes the file at `nativePath`; the message of what happened, or the error.
  bool Apply(const QByteArray& nativePath, QString& message) const;
  void ApplyEdits(id3::ID3Tag& tag) const;
  // Empty when every changed frame can be stored as it is in the tag's version.
  QString CheckChangedFrames(id3::ID3Tag& tag) const;

  std::vector<Edit> edits_;
  QList<QByteArray> files_;
};

}  // namespace tagvale

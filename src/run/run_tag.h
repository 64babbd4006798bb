// The tag operations the run makes on one file at a time. The program's own
// is the engine's tag component (Id3RunTag); tests may put a fake in.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "id3/id3_tag_write_observer.h"

namespace tagvale {

namespace id3 {
class ID3ReplacementGroup;
}

class RunTag {
 public:
  virtual ~RunTag() = default;

  // Sets the file name and reads its tag (an empty one when it has none).
  // `nativePath` is the path's bytes as the system gave them.
  virtual void OpenTag(const QByteArray& nativePath) = 0;
  // Whether the opened file started with an ID3v2 tag.
  virtual bool HadTag() const = 0;

  virtual void SetAlbum(const QString& album) = 0;
  // Replaces the first lead artist, or sets it when there is none; further
  // lead artists stay.
  virtual void SetFirstLeadArtist(const QString& artist) = 0;
  virtual void SetTrackNum(const QString& track) = 0;
  virtual void SetTitle(const QString& title) = 0;

  virtual void PurgeEmptyFrames() = 0;
  virtual int FrameCount() const = 0;
  virtual void SaveTag() = 0;

  // Tells `observer` what a save would change, writing nothing.
  virtual void PreviewSave(id3::TagWriteObserver& observer) = 0;
  // Tells `observer` before each save changes the file; nullptr: nobody.
  virtual void SetWriteObserver(id3::TagWriteObserver* observer) = 0;
  // A save whose tag grows leaves its new file in `group`, to be flushed and
  // put in place when the group completes; nullptr: at once.
  virtual void SetReplacementGroup(id3::ID3ReplacementGroup* group) = 0;
};

using RunTagFactory = std::function<std::unique_ptr<RunTag>()>;

}  // namespace tagvale

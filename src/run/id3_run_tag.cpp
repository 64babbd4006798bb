/*
 * Adapts the tag engine's ID3Tag to the RunTag interface by forwarding the calls to one owned tag
 * object. The same object serves file after file: OpenTag chooses the file, and the reads, edits
 * and saves that follow act on it. Texts cross over as UTF-8.
 */
#include "run/id3_run_tag.h"

#include "id3/tag/id3_tag.h"

namespace tagvale {

namespace {

class Id3RunTag : public RunTag {
 public:
  Id3RunTag() {
    tag_.SetName("ID3v2");
    tag_.SetReadsAudioSummary(false);
  }

  void OpenTag(const QByteArray& nativePath) override {
    // Closed first, so that a file tagged again in the same run (two
    // collections on one folder) is read afresh.
    tag_.CloseTag();
    // The path goes over as its own bytes, without decoding, so a name that is not valid text
    // still reaches its file.
    tag_.SetFileName(nativePath.toStdString());
    tag_.OpenTag();
  }
  bool HadTag() const override { return tag_.Header().HasTag(); }

  void SetAlbum(const QString& album) override { tag_.Texts().SetAlbum(album.toStdString()); }
  // Replaces the first artist and leaves the others: with A and B in the list, setting C gives C
  // and B. An empty list has no entry 0 to replace, so C is added.
  void SetFirstLeadArtist(const QString& artist) override {
    id3::ID3StringList& artists = tag_.Texts().LeadArtist();
    if (artists.Empty())
      artists.Add(artist.toStdString());
    else
      artists.SetStrings(0, artist.toStdString());
  }
  void SetTrackNum(const QString& track) override { tag_.Texts().SetTrackNum(track.toStdString()); }
  void SetTitle(const QString& title) override { tag_.Texts().SetTitle(title.toStdString()); }

  void PurgeEmptyFrames() override { tag_.Frames().PurgeEmptyFrames(); }
  int FrameCount() const override { return tag_.FrameCount(); }
  void SaveTag() override { tag_.SaveTag(); }

  void PreviewSave(id3::TagWriteObserver& observer) override { tag_.PreviewSave(observer); }
  void SetWriteObserver(id3::TagWriteObserver* observer) override {
    tag_.SetWriteObserver(observer);
  }
  void SetReplacementGroup(id3::ID3ReplacementGroup* group) override {
    tag_.SetReplacementGroup(group);
  }

 private:
  id3::ID3Tag tag_;
};

}  // namespace

std::unique_ptr<RunTag> MakeId3RunTag() {
  return std::make_unique<Id3RunTag>();
}

}  // namespace tagvale

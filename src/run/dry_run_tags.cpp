/*
 * Lets tags be edited and saved without touching the real files. DryRunTag forwards edits to the
 * tag it wraps and turns a save into a preview, whose change goes to DryRunTags::Show. Show
 * appends the new tag area to one temporary file, records it under the real path and informs the
 * observer. When that path is opened again, PathToRead builds a temporary copy with the latest
 * area in front, so later edits build on earlier ones.
 */
#include "run/dry_run_tags.h"

#include <QFile>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tagvale {

namespace {

[[noreturn]] void RaiseFileError(const QFileDevice& file) {
  throw std::runtime_error(file.errorString().toStdString());
}

void OpenOnce(QTemporaryFile& file) {
  if (!file.isOpen() && !file.open()) RaiseFileError(file);
}

}  // namespace

class DryRunTag : public RunTag, private id3::TagWriteObserver {
 public:
  DryRunTag(std::unique_ptr<RunTag> tag, DryRunTags& dryRun)
      : tag_(std::move(tag)), dryRun_(dryRun) {}

  void OpenTag(const QByteArray& nativePath) override {
    // The real path is kept because the wrapped tag may be reading the temporary copy, and Show
    // files its records by real path.
    path_ = nativePath;
    tag_->OpenTag(dryRun_.PathToRead(nativePath));
  }
  bool HadTag() const override { return tag_->HadTag(); }
  void SetAlbum(const QString& album) override { tag_->SetAlbum(album); }
  void SetFirstLeadArtist(const QString& artist) override { tag_->SetFirstLeadArtist(artist); }
  void SetTrackNum(const QString& track) override { tag_->SetTrackNum(track); }
  void SetTitle(const QString& title) override { tag_->SetTitle(title); }
  void PurgeEmptyFrames() override { tag_->PurgeEmptyFrames(); }
  int FrameCount() const override { return tag_->FrameCount(); }
  void SaveTag() override { tag_->PreviewSave(*this); }
  // This goes straight to the caller's observer, so Show records nothing.
  void PreviewSave(id3::TagWriteObserver& observer) override { tag_->PreviewSave(observer); }
  // Nothing is written, so there is nothing to observe or to put in place.
  void SetWriteObserver(id3::TagWriteObserver*) override {}
  void SetReplacementGroup(id3::ID3ReplacementGroup*) override {}

 private:
  void BeforeTagWrite(const id3::TagAreaChange& change) override { dryRun_.Show(path_, change); }

  std::unique_ptr<RunTag> tag_;
  DryRunTags& dryRun_;
  QByteArray path_;
};

std::unique_ptr<RunTag> DryRunTags::Make(std::unique_ptr<RunTag> tag) {
  return std::make_unique<DryRunTag>(std::move(tag), *this);
}

QByteArray DryRunTags::PathToRead(const QByteArray& nativePath) {
  const auto shown = shown_.constFind(nativePath);
  if (shown == shown_.constEnd()) return nativePath;
  OpenOnce(copy_);
  // The real file by its bytes: its name need not be valid text.
  std::ifstream real(nativePath.toStdString(), std::ios::binary);
  real.seekg(shown->replacedSize);
  const std::string restBytes(std::istreambuf_iterator<char>(real), {});
  const QByteArray rest = QByteArray::fromStdString(restBytes);
  if (!real.good() && !real.eof()) {
    throw std::runtime_error("cannot read " + nativePath.toStdString());
  }
  // The one copy is reused, so it is emptied first, or a shorter content would leave an old tail.
  // A path returned earlier now names the new content.
  if (!copy_.resize(0) || !copy_.seek(0) || !areas_.seek(shown->offset)) RaiseFileError(copy_);
  const QByteArray area = areas_.read(shown->size);
  if (area.size() != shown->size || copy_.write(area) != area.size() ||
      copy_.write(rest) != rest.size() || !copy_.flush()) {
    RaiseFileError(copy_);
  }
  return QFile::encodeName(copy_.fileName());
}

void DryRunTags::Show(const QByteArray& nativePath, const id3::TagAreaChange& change) {
  const auto earlier = shown_.constFind(nativePath);
  // The size in the real file is fixed at the first preview. With a real area of 1000 bytes
  // previewed as 1200 and then 900, the second old area is 1200, but the rest still starts at
  // 1000.
  const qint64 replacedSize = earlier == shown_.constEnd()
                                  ? static_cast<qint64>(change.oldArea.size())
                                  : earlier->replacedSize;
  OpenOnce(areas_);
  const qint64 offset = areas_.size();
  const auto size = static_cast<qint64>(change.newArea.size());
  if (!areas_.seek(offset) ||
      areas_.write(reinterpret_cast<const char*>(change.newArea.data()), size) != size) {
    RaiseFileError(areas_);
  }
  shown_.insert(nativePath, {offset, size, replacedSize});
  id3::TagAreaChange shownChange = change;
  // The view borrows from `nativePath`, so an observer that keeps the path must copy it.
  shownChange.path = std::string_view(nativePath.constData(), nativePath.size());
  observer_.BeforeTagWrite(shownChange);
}

}  // namespace tagvale

#include "run/id3_run_tag.h"

#include <stdexcept>

namespace tagvale {

namespace {

// Until the tag component is part of the build, a run stops at the first file
// it would tag, with an error that says why; it never touches a file.
class UnavailableRunTag : public RunTag {
 public:
  void OpenTag(const QString&) override {
    throw std::runtime_error("the tag engine is not available in this build yet");
  }
  bool HadTag() const override { return false; }
  void SetAlbum(const QString&) override {}
  void SetFirstLeadArtist(const QString&) override {}
  void SetTrackNum(const QString&) override {}
  void SetTitle(const QString&) override {}
  void PurgeEmptyFrames() override {}
  int FrameCount() const override { return 0; }
  void SaveTag() override {}
};

}  // namespace

std::unique_ptr<RunTag> MakeId3RunTag() {
  return std::make_unique<UnavailableRunTag>();
}

}  // namespace tagvale

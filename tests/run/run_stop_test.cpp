// A run asked to stop ends after the file being saved: the files saved
// before are whole with their new tags, every file after is as it was, the
// warning says how far it went, and the undo journal still takes it back.
#include <gtest/gtest.h>

#include "../id3/id3_test_tags.h"
#include "run/id3_run_tag.h"
#include "run/run_work.h"
#include "run/undo_last_run.h"
#include "run_fixture.h"

namespace tagvale {
namespace {

using namespace id3::testing;

// The engine's tag component, asking the work to stop once `stopAfter` files
// have been saved.
class StoppingTag : public RunTag {
 public:
  StoppingTag(RunWork*& work, int& saves, int stopAfter)
      : work_(work), saves_(saves), stopAfter_(stopAfter) {}
  void OpenTag(const QByteArray& nativePath) override { tag_->OpenTag(nativePath); }
  bool HadTag() const override { return tag_->HadTag(); }
  void SetAlbum(const QString& album) override { tag_->SetAlbum(album); }
  void SetFirstLeadArtist(const QString& artist) override { tag_->SetFirstLeadArtist(artist); }
  void SetTrackNum(const QString& track) override { tag_->SetTrackNum(track); }
  void SetTitle(const QString& title) override { tag_->SetTitle(title); }
  void PurgeEmptyFrames() override { tag_->PurgeEmptyFrames(); }
  int FrameCount() const override { return tag_->FrameCount(); }
  void SaveTag() override {
    tag_->SaveTag();
    if (++saves_ == stopAfter_) work_->RequestStop();
  }
  void PreviewSave(id3::TagWriteObserver& observer) override { tag_->PreviewSave(observer); }
  void SetWriteObserver(id3::TagWriteObserver* observer) override {
    tag_->SetWriteObserver(observer);
  }
  void SetReplacementGroup(id3::ID3ReplacementGroup* group) override {
    tag_->SetReplacementGroup(group);
  }

 private:
  std::unique_ptr<RunTag> tag_ = MakeId3RunTag();
  RunWork*& work_;
  int& saves_;
  int stopAfter_;
};

TEST(RunStopTest, EndsAfterTheFileBeingSavedWithEveryFileWholeAndTheJournalTrue) {
  test::TempDir dir;
  std::vector<Bytes> originals;
  for (int i = 0; i < 10; ++i) {
    // Even files grow (a new file renamed over), odd ones change in place.
    originals.push_back(Tag(3, 0, Frame23("TALB", B("\0Feed")), i % 2 == 0 ? 0 : 512) +
                        Audio(5000 + i));
    test::MakeFile(dir / "podcasts", "episode " + std::to_string(i) + ".mp3", originals.back());
  }
  const std::vector<CollectionRecord> collections{
      test::Collection("Podcasts", dir / "podcasts", {.album = true})};
  RunWork* running = nullptr;
  int saves = 0;
  QStringList warnings;
  QList<QByteArray> written;
  RunReport report;
  {
    RunWork work([&] { return collections; },
                 [&] { return std::make_unique<StoppingTag>(running, saves, 3); },
                 {{}, [&](const QString& warning) { warnings.append(warning); }},
                 UndoJournalOptions{test::QPath(dir / "undo")});
    work.SetSaveListener({[&](const QByteArray& path) { written.append(path); }, {}});
    running = &work;
    work.Execute();
    report = work.Report();
  }

  EXPECT_TRUE(report.Error.isEmpty());
  EXPECT_EQ(warnings, QStringList{"Stopped before the end: 3 of 10 files done, the rest are left "
                                  "for the next run"});
  ASSERT_EQ(written.size(), 3);
  for (int i = 0; i < 10; ++i) {
    const auto path = dir / "podcasts" / ("episode " + std::to_string(i) + ".mp3");
    const Bytes bytes = test::ReadFileBytes(path);
    if (i < 3) {
      EXPECT_EQ(QFile::encodeName(test::QPath(path)), written[i]);
      const Bytes audio = Audio(5000 + i);
      EXPECT_EQ(Slice(bytes, bytes.size() - audio.size(), audio.size()), audio) << i;
      EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("New album"), std::string::npos) << i;
    } else {
      EXPECT_EQ(bytes, originals[i]) << i;
    }
  }

  const UndoResult undone = UndoLastRun(test::QPath(dir / "undo"));
  EXPECT_TRUE(undone.Complete());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(test::ReadFileBytes(dir / "podcasts" / ("episode " + std::to_string(i) + ".mp3")),
              originals[i])
        << i;
  }
}

}  // namespace
}  // namespace tagvale

// The real files of the shared corpus: every frame of an identifier with a
// class of its own is read as a frame of that class (only compressed or
// encrypted ones stay as stored), and a save gives back the same fields.
#include <gtest/gtest.h>

#include <filesystem>

#include "id3/frames/id3_skip_frame.h"
#include "id3/id3_error.h"
#include "id3/id3_frame_registry.h"
#include "id3/tag/id3_tag.h"
#include "id3_frame_dump.h"
#include "id3_saved_tag.h"

namespace tagvale::id3 {
namespace {

namespace fs = std::filesystem;
using namespace testing;

std::vector<std::string> Frames(const ID3Controller& controller) {
  std::vector<std::string> frames;
  for (const auto& frame : controller.Frames()) {
    frames.push_back(frame->FrameName() + " " + frame->FrameClass().Name + " " + Dump(*frame));
  }
  return frames;
}

TEST(ID3FrameCorpusTest, EveryFrameWithAClassIsTypedAndKeepsItsFields) {
  fs::path corpus = tagvale::test::CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  int typed = 0;
  for (const char* folder : {"taglib", "mutagen"}) {
    for (const auto& entry : fs::directory_iterator(corpus / folder)) {
      SCOPED_TRACE(entry.path().string());
      tagvale::test::TempDir dir;
      std::string path = (dir / "song.mp3").string();
      fs::copy_file(entry.path(), path);
      ID3Tag tag;
      tag.SetFileName(path);
      try {
        tag.OpenTag();
      } catch (const ID3Error&) {
        continue;
      }
      for (const auto& frame : tag.Frames()) {
        const ID3FrameClass& frameClass = FrameClassFor(frame->FrameID());
        if (&frameClass == &ID3SkipFrame::Class()) continue;
        bool packed =
            frame->Flags().Contains(fhfIsCompressed) || frame->Flags().Contains(fhfIsEncrypted);
        EXPECT_EQ(frame->IsRaw(), packed) << frame->FrameName();
        EXPECT_EQ(&frame->FrameClass(), &frameClass) << frame->FrameName();
        if (!packed && !frameClass.InheritsFrom(ID3CustomTextFrame::Class())) ++typed;
      }
      // A tag whose sizes run past what holds them is never saved.
      if (!tag.TagDamage().empty()) continue;
      // The frames as a save leaves them.
      tag.Frames().PurgeEmptyFrames();
      tag.Frames().ValidateFrames(fcaCorrect);
      tag.Frames().ConvertToVersion(tag.WritingVersion());
      std::vector<std::string> before = Frames(tag);
      tag.SaveTag();
      tag.CloseTag();
      tag.OpenTag();
      EXPECT_EQ(Frames(tag), before);
    }
  }
  // COMM, APIC, TXXX, WXXX, WCOM, POPM, USLT, ... of the corpus.
  EXPECT_GT(typed, 30);
}

}  // namespace
}  // namespace tagvale::id3

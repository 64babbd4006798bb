// Reading and writing one file's tag through the tag component, and the
// run's path through it (open, apply the rules, decide, close), on a file in
// a memory-backed folder (/dev/shm when there is one) so that the figures
// show the engine's own cost rather than the disk's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "id3/tag/id3_tag.h"
#include "run/id3_run_tag.h"
#include "tagged_mp3_maker.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
  const fs::path shm = "/dev/shm";
  return fs::is_directory(shm) ? shm : fs::temp_directory_path();
}

// A generated file with a tag of `version` and room to change it in place.
class TaggedFile {
 public:
  explicit TaggedFile(int version)
      : path_(BenchFolder() / ("tagvale-tag-bench-v" + std::to_string(version) + ".mp3")) {
    const std::vector<tagvale::corpus::TextFrame> frames{{"TIT2", "Episode 12"},
                                                         {"TPE1", "Host"},
                                                         {"TALB", "Morning Show"},
                                                         {"TRCK", "12"},
                                                         {"TCON", "Podcast"}};
    tagvale::corpus::WriteMp3File(path_, tagvale::corpus::MakeTag(version, frames, 1024), 100000);
  }
  ~TaggedFile() { fs::remove(path_); }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

void BM_OpenTag(benchmark::State& state) {
  const TaggedFile file(static_cast<int>(state.range(0)));
  tagvale::id3::ID3Tag tag;
  for (auto _ : state) {
    tag.CloseTag();
    tag.SetFileName(file.Path());
    tag.OpenTag();
    benchmark::DoNotOptimize(tag.FrameCount());
  }
}
BENCHMARK(BM_OpenTag)->Arg(2)->Arg(3)->Arg(4);

// The run's second pass over a file: open, set the same texts, save (the
// engine finds the bytes unchanged and writes nothing).
void BM_SaveTagUnchanged(benchmark::State& state) {
  const TaggedFile file(static_cast<int>(state.range(0)));
  tagvale::id3::ID3Tag tag;
  for (auto _ : state) {
    tag.CloseTag();
    tag.SetFileName(file.Path());
    tag.OpenTag();
    tag.Texts().SetAlbum("Morning Show");
    tag.SaveTag();
  }
}
BENCHMARK(BM_SaveTagUnchanged)->Arg(2)->Arg(3)->Arg(4);

// A changed album written in place, alternating between two texts.
void BM_SaveTagInPlace(benchmark::State& state) {
  const TaggedFile file(static_cast<int>(state.range(0)));
  tagvale::id3::ID3Tag tag;
  bool second = false;
  for (auto _ : state) {
    tag.CloseTag();
    tag.SetFileName(file.Path());
    tag.OpenTag();
    tag.Texts().SetAlbum(second ? "Morning Show, second edition" : "Morning Show");
    second = !second;
    tag.SaveTag();
  }
}
BENCHMARK(BM_SaveTagInPlace)->Arg(2)->Arg(3)->Arg(4);

// Remembers whether a previewed save would change the file.
class ChangeSeen : public tagvale::id3::TagWriteObserver {
 public:
  void BeforeTagWrite(const tagvale::id3::TagAreaChange&) override { seen = true; }
  bool seen = false;
};

// A run over a file that is already right, as the run goes through its tag
// component: open, the four rules with the texts the file holds, purge,
// preview the save (nothing would change), and the next file's open closes it.
void BM_RunTagNothingToChange(benchmark::State& state) {
  const TaggedFile file(static_cast<int>(state.range(0)));
  const QByteArray path = QByteArray::fromStdString(file.Path());
  const std::unique_ptr<tagvale::RunTag> tag = tagvale::MakeId3RunTag();
  for (auto _ : state) {
    tag->OpenTag(path);
    tag->SetAlbum(QStringLiteral("Morning Show"));
    tag->SetFirstLeadArtist(QStringLiteral("Host"));
    tag->SetTrackNum(QStringLiteral("12"));
    tag->SetTitle(QStringLiteral("Episode 12"));
    tag->PurgeEmptyFrames();
    ChangeSeen change;
    if (tag->HadTag()) tag->PreviewSave(change);
    benchmark::DoNotOptimize(change.seen);
  }
}
BENCHMARK(BM_RunTagNothingToChange)->Arg(2)->Arg(3)->Arg(4);

}  // namespace

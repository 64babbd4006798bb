// What a run does before its first file: read the settings and the
// collections from them, and make the collator of the work list.
#include <benchmark/benchmark.h>

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "settings/collection_store.h"
#include "settings/settings_document.h"

namespace {

constexpr char kSettings[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<ID3Updater><Global><ScheduledFrequency>Hourly</ScheduledFrequency><Every>1</Every></Global>"
    "<Podcast><MP3Folder>/music/show</MP3Folder><PodcastName>Show</PodcastName>"
    "<MP3ArtistReplacement>Host</MP3ArtistReplacement><OverrideMP3Artist>True</OverrideMP3Artist>"
    "<MP3AlbumReplacement>Morning "
    "Show</MP3AlbumReplacement><OverrideMP3Title>True</OverrideMP3Title>"
    "<PrefixMP3TitleWithDate>False</PrefixMP3TitleWithDate><ResortTrackNo>True</ResortTrackNo>"
    "<OverrideMP3Album>True</OverrideMP3Album></Podcast></ID3Updater>\n";

// The first collator of the process opens the language's collation data:
// the cost a run pays once. Measured once, before any other collator.
void BM_MakeFirstCollator(benchmark::State& state) {
  for (auto _ : state) {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    benchmark::DoNotOptimize(collator.compare(QStringLiteral("a"), QStringLiteral("B")));
  }
}
BENCHMARK(BM_MakeFirstCollator)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingsAndCollections(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("DI3DedUrizezi.xml");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(kSettings) < 0) {
    state.SkipWithError("cannot write the settings");
    return;
  }
  file.close();
  for (auto _ : state) {
    tagvale::SettingsDocument document(path);
    document.OpenSettingsDocument();
    tagvale::CollectionStore store(document);
    benchmark::DoNotOptimize(store.Collections());
  }
}
BENCHMARK(BM_ReadSettingsAndCollections)->Unit(benchmark::kMicrosecond);

// Any later collator reuses the data.
void BM_MakeCollator(benchmark::State& state) {
  for (auto _ : state) {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    benchmark::DoNotOptimize(collator.compare(QStringLiteral("a"), QStringLiteral("B")));
  }
}
BENCHMARK(BM_MakeCollator)->Unit(benchmark::kMicrosecond);

}  // namespace

// The run's own work per file besides the tag: the title key, and sorting
// and numbering the work list of a large collection.
#include <benchmark/benchmark.h>

#include "run/title_key.h"
#include "run/work_list.h"

namespace {

QString FileName(int i) {
  return QStringLiteral("2024-%1-%2 {Morning Show} Episode %3.mp3")
      .arg(i % 12 + 1)
      .arg(i % 28 + 1)
      .arg(i);
}

void BM_TitleKey(benchmark::State& state) {
  const QString name = FileName(1234);
  for (auto _ : state) benchmark::DoNotOptimize(tagvale::TitleKey(name));
}
BENCHMARK(BM_TitleKey);

void BM_SortAndNumber(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  for (auto _ : state) {
    tagvale::WorkList list;
    for (int i = 0; i < files; ++i) {
      const QString name = FileName(i * 7919 % files);
      list.Add({"Show",
                tagvale::TitleKey(name),
                name,
                QFile::encodeName(name),
                "/music/show",
                "20240312",
                {}});
    }
    list.Sort();
    list.Number({"Show"});
    benchmark::DoNotOptimize(list.Records().data());
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_SortAndNumber)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

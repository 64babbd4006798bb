// The run's own work per file besides the tag: the title key, dating a file,
// and sorting and numbering the work list of a large collection.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>

#include "base/zone_dates.h"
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

// The date of a file's last write in the system zone, files of the last year.
void BM_ZoneDate(benchmark::State& state) {
  tagvale::ZoneDates dates(QTimeZone::systemTimeZone());
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  qint64 i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(dates.DateOf(now - (i++ * 7919 % 365) * 86'400'000));
}
BENCHMARK(BM_ZoneDate);

void BM_SortAndNumber(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  std::vector<QByteArray> names;
  for (int i = 0; i < files; ++i) names.push_back(QFile::encodeName(FileName(i * 7919 % files)));
  for (auto _ : state) {
    tagvale::WorkList list;
    const std::uint32_t folder = list.AddFolder("Show", "/music/show");
    for (const QByteArray& name : names) {
      list.Add(folder, {name.constData(), static_cast<std::size_t>(name.size())},
               QDate(2024, 3, 12));
    }
    list.Sort();
    list.Number({"Show"});
    benchmark::DoNotOptimize(list.Records().data());
  }
  state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(BM_SortAndNumber)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

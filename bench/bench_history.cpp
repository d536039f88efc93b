// The history at its fullest (10,000 rows): reading the file into the model,
// as the first Ctrl+H of a session does, and narrowing it with the filter,
// as each key typed into the filter field does.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "engine/Types.h"
#include "history/HistoryFile.h"
#include "history/HistoryModel.h"

namespace {

// A full history of different questions of several kinds.
struct FullHistory {
  QTemporaryDir folder;
  QString path = folder.filePath(QStringLiteral("history.jsonl"));
  FullHistory() {
    std::vector<HistoryEntry> entries;
    for (int i = 0; i < MostHistoryRows; ++i) {
      HistoryEntry e;
      e.time = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(i);
      e.distribution = i % 3 == 0 ? Normal : i % 3 == 1 ? Binomial : Poisson;
      e.range = i % RangeTypeCount;
      e.parameters = e.distribution == Poisson ? QStringList{QStringLiteral("4.0000000")}
                                               : QStringList{QStringLiteral("0.3000000"), QString::number(i)};
      e.a = QString::number(i % 50) + QStringLiteral(".0000000");
      e.b = QString::number(i % 50 + 5) + QStringLiteral(".0000000");
      e.answer = QStringLiteral("0.%1").arg(i * 7919 % 10000000, 7, 10, QLatin1Char('0'));
      entries.push_back(e);
    }
    QString error;
    THistoryFile(path).Rewrite(entries, error);
  }
};

FullHistory& Full() {
  static FullHistory full;
  return full;
}

void BM_OpenFullHistory(benchmark::State& state) {
  THistoryFile file(Full().path);
  for (auto _ : state) {
    THistoryModel model;
    model.SetEntries(file.Load().entries);
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_OpenFullHistory)->Unit(benchmark::kMillisecond);

void BM_FilterFullHistory(benchmark::State& state) {
  THistoryModel model;
  model.SetEntries(THistoryFile(Full().path).Load().entries);
  THistoryFilter filter;
  filter.setSourceModel(&model);
  // A word most rows hold, then a number few do, as typed one after another.
  const QString texts[] = {QStringLiteral("binomial"), QStringLiteral("0.77")};
  int i = 0;
  for (auto _ : state) {
    filter.SetFilterText(texts[i++ % 2]);
    benchmark::DoNotOptimize(filter.rowCount());
  }
}
BENCHMARK(BM_FilterFullHistory)->Unit(benchmark::kMillisecond);

// The first key typed into the filter of a history just opened: the rows'
// texts are made then.
void BM_OpenAndFirstFilter(benchmark::State& state) {
  THistoryFile file(Full().path);
  for (auto _ : state) {
    THistoryModel model;
    model.SetEntries(file.Load().entries);
    THistoryFilter filter;
    filter.setSourceModel(&model);
    filter.SetFilterText(QStringLiteral("b"));
    benchmark::DoNotOptimize(filter.rowCount());
  }
}
BENCHMARK(BM_OpenAndFirstFilter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The graph: its model from an answered question and its painting at
// 800 x 500 (a window's size), for every distribution and for the largest
// discrete ones; and the model alone, and the painting alone. Run on the
// offscreen platform.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/GraphCases.h"
#include "plot/GraphModel.h"
#include "plot/GraphPainter.h"

namespace {

using namespace bench_graphs;

GraphStyle Style() {
  GraphStyle style;
  style.font = QFont(QStringLiteral("Liberation Sans"));
  style.font.setPointSizeF(9);
  return style;
}

void BM_ModelAndPaint(benchmark::State& state) {
  const Graph& graph = Graphs[state.range(0)];
  state.SetLabel(graph.name);
  const Evaluation evaluation = EvaluateQuestion(graph.question);
  QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
  const GraphStyle style = Style();
  for (auto _ : state) {
    const GraphModel model = MakeGraphModel({graph.question, evaluation, 7});
    QPainter painter(&image);
    PaintGraph(painter, QRectF(0, 0, 800, 500), model, style);
  }
}
BENCHMARK(BM_ModelAndPaint)->DenseRange(0, std::size(Graphs) - 1)->Unit(benchmark::kMillisecond);

void BM_Model(benchmark::State& state) {
  const Graph& graph = Graphs[state.range(0)];
  state.SetLabel(graph.name);
  const Evaluation evaluation = EvaluateQuestion(graph.question);
  for (auto _ : state) benchmark::DoNotOptimize(MakeGraphModel({graph.question, evaluation, 7}));
}
BENCHMARK(BM_Model)->DenseRange(0, std::size(Graphs) - 1)->Unit(benchmark::kMillisecond);

// Painting alone, as a window redraws while it is resized.
void BM_Paint(benchmark::State& state) {
  const Graph& graph = Graphs[state.range(0)];
  state.SetLabel(graph.name);
  const GraphModel model = MakeGraphModel({graph.question, EvaluateQuestion(graph.question), 7});
  QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
  const GraphStyle style = Style();
  for (auto _ : state) {
    QPainter painter(&image);
    PaintGraph(painter, QRectF(0, 0, 800, 500), model, style);
  }
}
BENCHMARK(BM_Paint)->DenseRange(0, std::size(Graphs) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

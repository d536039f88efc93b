// The graph: its model from an answered question and its painting at
// 800 x 500 (a window's size), for every distribution and for the largest
// discrete ones; and the model alone, and the painting alone. Run on the
// offscreen platform.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "plot/GraphModel.h"
#include "plot/GraphPainter.h"

namespace {

Question Make(int distribution, int range, FieldValue mean, FieldValue sdev, FieldValue a, FieldValue b = {},
              int fixType = FixA) {
  Question q;
  q.distribution = distribution;
  q.range = range;
  q.mean = mean;
  q.sdev = sdev;
  q.a = a;
  q.b = b;
  q.fixType = fixType;
  return q;
}
FieldValue F(long double v) { return FieldValue::Float(v); }
FieldValue I(std::int32_t v) { return FieldValue::Integer(v); }

struct Graph {
  const char* name;
  Question question;
};

const Graph Graphs[] = {
    {"normal", Make(Normal, XLtAOrXGtB, F(0), F(1), F(-1.5L), F(2))},
    {"inverse normal", Make(InverseNormal, ALtXLtB, F(100), F(15), F(0.4L), F(110), FixB)},
    {"binomial n=20", Make(Binomial, XLeA, F(0.5L), I(20), I(7))},
    {"binomial n=10^6", Make(Binomial, ALeXLeB, F(0.5L), I(1000000), I(499000), I(500500))},
    {"poisson 1000", Make(Poisson, ALeXLeB, F(1000), {}, I(980), I(1030))},
    {"poisson 10^6", Make(Poisson, XLtAOrXGtB, F(1e6L), {}, I(999000), I(1001000))},
    {"exponential", Make(Exponential, ALtXLeB, F(2), {}, F(1), F(3))},
    {"student t 1", Make(StudentT, XGtA, I(1), {}, F(2))},
    {"normal bound at 40 sd", Make(Normal, ALtXLtB, F(0), F(1), F(0), F(40))},
    {"chi-square 5", Make(ChiSquare, XGeA, F(5), {}, F(10.4L))},
    {"chi-square 1 (pole)", Make(ChiSquare, XLtAOrXGtB, F(1), {}, F(0.1L), F(3.84L))},
    {"F 2 18", Make(FisherF, XGeA, F(2), F(18), F(4.12L))},
    {"F 0.5 3.5 (pole)", Make(FisherF, ALtXLeB, F(0.5L), F(3.5L), F(0.1L), F(2))},
    {"inverse t 11.73", Make(InverseStudentT, XLtAOrXGtB, F(11.73L), {}, F(0.05L), F(2.2L), FixB)},
    {"inverse chi-square 10^8", Make(InverseChiSquare, XGtA, F(1e8L), {}, F(1e-6L))},
    {"inverse F fix A", Make(InverseFisherF, ALtXLtB, F(3), F(12.5L), F(0.3L), F(0.5L), FixA)},
};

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

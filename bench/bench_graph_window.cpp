// The graph window while it is resized by dragging: each frame lays the
// window out at a size a few pixels from the last one and paints the graph
// through the window's own paint event (layout of the graph and painting),
// at several window sizes and at 100 % and 200 % scale. The model is made
// once per answer, so it is not part of a frame. Run on the offscreen
// platform; the copy of the finished frame to the display is not counted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "plot/GraphWindow.h"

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
    {"normal outside", Make(Normal, XLtAOrXGtB, F(0), F(1), F(-1.5L), F(2))},
    {"inverse normal fix B", Make(InverseNormal, ALtXLtB, F(100), F(15), F(0.4L), F(110), FixB)},
    {"binomial n=20", Make(Binomial, XLeA, F(0.5L), I(20), I(7))},
    {"binomial n=10^6", Make(Binomial, ALeXLeB, F(0.5L), I(1000000), I(499000), I(500500))},
    {"poisson 1000", Make(Poisson, ALeXLeB, F(1000), {}, I(980), I(1030))},
    {"poisson 10^6", Make(Poisson, XLtAOrXGtB, F(1e6L), {}, I(999000), I(1001000))},
    {"exponential", Make(Exponential, ALtXLeB, F(2), {}, F(1), F(3))},
    {"student t 1", Make(StudentT, XGtA, I(1), {}, F(2))},
    {"normal bound at 40 sd", Make(Normal, ALtXLtB, F(0), F(1), F(0), F(40))},
};

TGraphWindow* Window() {
  static TGraphWindow* window = [] {
    auto* w = new TGraphWindow(nullptr);
    w->show();
    return w;
  }();
  return window;
}

// Arguments: the graph, the window's width and height, the scale in per cent.
void BM_ResizeFrame(benchmark::State& state) {
  const Graph& graph = Graphs[state.range(0)];
  const QSize size(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  const double ratio = static_cast<double>(state.range(3)) / 100;
  state.SetLabel(QStringLiteral("%1, %2x%3 at %4 %").arg(QString::fromLatin1(graph.name)).arg(size.width())
                     .arg(size.height()).arg(state.range(3)).toStdString());
  TGraphWindow* window = Window();
  window->ShowAnswer({graph.question, EvaluateQuestion(graph.question), 7});
  window->resize(size);
  window->Model();  // made once per answer, before the frames
  QImage frame((QSizeF(size + QSize(8, 8)) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  int step = 0;
  for (auto _ : state) {
    // A drag moves the corner a few pixels a frame.
    step = (step + 1) % 8;
    window->resize(size + QSize(step, step));
    window->Canvas->render(&frame);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int g = 0; g < static_cast<int>(std::size(Graphs)); ++g)
    for (const auto& [w, h] : {std::pair{400, 280}, std::pair{800, 500}, std::pair{1600, 1000}})
      for (const int scale : {100, 200}) b->Args({g, w, h, scale});
}
BENCHMARK(BM_ResizeFrame)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

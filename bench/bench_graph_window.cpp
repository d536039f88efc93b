// The graph window while it is resized by dragging: each frame lays the
// window out at a size a few pixels from the last one and paints the graph
// through the window's own paint event (layout of the graph and painting),
// at several window sizes and at 100 % and 200 % scale. The model is made
// once per answer, so it is not part of a frame. Run on the offscreen
// platform; the copy of the finished frame to the display is not counted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/GraphCases.h"
#include "plot/GraphWindow.h"

namespace {

using namespace bench_graphs;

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

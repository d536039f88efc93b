// The tables window with 100,000 rows (a binomial with n = 99999, every k):
// showing the table, a page down, a jump to the far end, and selecting all
// rows to copy them; and the rows themselves, computed one at a time as
// the view asks for them. Run on the offscreen platform; each frame is
// painted into an image through the view's own paint events.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include "controls/KyvoEdit.h"
#include "controls/KyvoFonts.h"
#include "engine/Kinds.h"
#include "engine/Question.h"
#include "reports/KyvoDM.h"
#include "tables/TableForm.h"

namespace {

CalculatorQuestion Binomial(std::int64_t n) {
  CalculatorQuestion c;
  c.question.distribution = FindDistributionNamed("binomial")->number;
  c.question.range = ALeXLeB;
  c.question.parameters[0] = FieldValue::Float(0.5L);
  c.question.parameters[1] = FieldValue::Integer(n);
  c.question.a = FieldValue::Integer(n / 2 - 100);
  c.question.b = FieldValue::Integer(n / 2 + 100);
  c.answer = EvaluateQuestion(c.question);
  return c;
}

// The window showing k = 0 .. 99999, laid out at its size.
std::unique_ptr<TDistTableForm> Window() {
  auto window = std::make_unique<TDistTableForm>(Binomial(99999));
  window->FromEdit->SetText(QStringLiteral("0"));
  window->ToEdit->SetText(QStringLiteral("99999"));
  window->ShowBtnClick();
  window->show();
  return window;
}

void Paint(TDistTableForm& window, QImage& frame) { window.Grid->viewport()->render(&frame); }

// From the rows asked for to the first screen painted.
void BM_ShowHundredThousandRows(benchmark::State& state) {
  auto window = Window();
  QImage frame(window->Grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    window->FromEdit->SetText(QStringLiteral("0"));
    window->ShowBtnClick();
    Paint(*window, frame);
  }
  state.SetLabel(std::to_string(window->Shown()->RowCount()) + " rows");
}

// Page Down: the next screen of rows computed and painted.
void BM_PageDown(benchmark::State& state) {
  auto window = Window();
  QImage frame(window->Grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar* bar = window->Grid->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
    Paint(*window, frame);
  }
}

// Dragging the scroll bar from one end to the other: a screen of rows never
// seen before each time.
void BM_JumpAcrossTheTable(benchmark::State& state) {
  auto window = Window();
  QImage frame(window->Grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar* bar = window->Grid->verticalScrollBar();
  int jump = 0;
  for (auto _ : state) {
    jump = (jump + 7919) % 100000;
    bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * jump / 100000));
    Paint(*window, frame);
  }
}

// Ctrl+A, Ctrl+C: every row's text onto the clipboard.
void BM_CopyAllRows(benchmark::State& state) {
  auto window = Window();
  for (auto _ : state) {
    window->Grid->selectAll();
    window->CopyBtnClick();
  }
}

// One row computed (P(X = k) and both tails), as the view asks for it,
// anywhere from the far tails to the mode.
void BM_RowOfABinomialWithAMillionTrials(benchmark::State& state) {
  CalculatorQuestion c = Binomial(1000000);
  std::string rejection;
  const auto table = DistributionTable::Make(c.question, {0, 1000000, std::nullopt, 7}, rejection);
  // Rows all over the table, none computed before until all million are.
  int row = 0;
  for (auto _ : state) {
    row = (row + 7919) % 1000001;
    benchmark::DoNotOptimize(table->Cell(row, 2));
  }
}

}  // namespace

BENCHMARK(BM_ShowHundredThousandRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpAcrossTheTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAllRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowOfABinomialWithAMillionTrials)->Unit(benchmark::kMicrosecond);

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  QApplication::setFont(WindowFont());
  KyvoDataLite = new TKyvoDataLite(&application);
  KyvoData = new TKyvoData(&application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

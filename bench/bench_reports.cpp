// The reports: the 1548-row factorials report from the Print button to the
// first preview page painted, and its parts (generating the page stream,
// painting one page, writing the PDF).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "controls/KyvoFonts.h"
#include "reports/FilePreview.h"
#include "reports/FilePrinter.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/PagePainter.h"
#include "tables/TablePrintRun.h"
#include "tables/TablePrinting.h"

namespace {

// The rows are computed on the first call and kept for the life of the process, so the benchmarks
// share one list and later passes spend their time on the report alone.
const QStringList& FactorialRows() {
  static const QStringList rows = TableRowList(lkFactorials, 1547);
  return rows;
}
const QString Caption = TableCaption(lkFactorials, 1547);
// The 8.5 by 11 here must agree with the image size worked out in BM_PaintOnePage.
const TPageGeometry Letter{{8.5, 11}, 0, 0, 0, 0};

// The tables window's Print with the setup dialog answered at once: the status
// window while the report is generated, then the preview until its first page
// has been painted.
void BM_FactorialsToFirstPreviewPage(benchmark::State& state) {
  TReportSystem& system = KyvoData->RepSys;
  system.PageGeometry = [] { return Letter; };
  const TReportSystemEvent setup = system.OverrideSetup;
  const TReportSystemEvent preview = system.OverridePreview;
  system.OverrideSetup = nullptr;  // OK pressed the moment it shows
  // Holds references to this function's locals, so the saved handler has to be put back before the
  // function returns. Only ovmShow is replaced; the other modes go on to the saved handler, and
  // form must hold the preview window by the time ovmShow comes.
  system.OverridePreview = [&](TReportSystem& s, TOverrideMode mode, QObject*& form) {
    if (mode == ovmShow) {
      auto* window = qobject_cast<TKyvoRPPreviewForm*>(form);
      window->TakeSettings();
      window->show();
      window->FormShow();
      // grab() renders the view at once into a pixmap, so the painting falls inside the timed pass
      // without waiting for the event loop.
      benchmark::DoNotOptimize(window->FilePreview1->View()->grab());  // page 1 painted
      window->close();
      return;
    }
    preview(s, mode, form);
  };
  for (auto _ : state) RunTablePrint(lkFactorials, Caption, FactorialRows());
  state.counters["pages"] = system.Stream.PageCount();
  system.OverrideSetup = setup;
  system.OverridePreview = preview;
}
BENCHMARK(BM_FactorialsToFirstPreviewPage)->Unit(benchmark::kMillisecond);

void BM_GenerateFactorialsStream(benchmark::State& state) {
  // Declared outside the loop because the page count is read from it after the last pass.
  TPageStream stream;
  for (auto _ : state) {
    TBaseReport report(stream, Letter);
    report.BeginReport();
    PrintTableReport(report, lkFactorials, Caption, FactorialRows());
  }
  state.counters["pages"] = stream.PageCount();
}
BENCHMARK(BM_GenerateFactorialsStream)->Unit(benchmark::kMillisecond);

void BM_PaintOnePage(benchmark::State& state) {
  TPageStream stream;
  // The report is generated once, before the loop, so that only painting is timed.
  TBaseReport report(stream, Letter);
  report.BeginReport();
  PrintTableReport(report, lkFactorials, Caption, FactorialRows());
  const double ppi = static_cast<double>(state.range(0));
  // At 96 pixels per inch the image is 816 by 1056, at 192 it is 1632 by 2112.
  QImage image(static_cast<int>(8.5 * ppi), static_cast<int>(11 * ppi), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, stream, 2, ppi);
  }
}
BENCHMARK(BM_PaintOnePage)->Arg(96)->Arg(192)->Unit(benchmark::kMillisecond);

void BM_WriteFactorialsPdf(benchmark::State& state) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  PrintTableReport(report, lkFactorials, Caption, FactorialRows());
  // Removes itself and the PDF when the function returns; each pass writes to the same path.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.pdf"));
  QString error;
  for (auto _ : state) benchmark::DoNotOptimize(WriteReportPdf(stream, path, Caption, error));
}
BENCHMARK(BM_WriteFactorialsPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this when the QApplication is constructed, so it has to be set first; no display is
  // then needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InstallFontSubstitutions();
  KyvoDataLite = new TKyvoDataLite(&application);
  KyvoData = new TKyvoData(&application);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

/*
 * Runs a report from setup to its destination. RunReport lets the setup hook change the settings,
 * has OnPrint fill Stream while the status hook's window shows, then previews, prints or writes
 * that stream as a PDF. Generate does only the filling, for a given page and without hooks. Hooks
 * get their form by reference and are called in the order create, show, wait, free. CurrentReport
 * points to a local report, so it is cleared on each way out.
 */
#include "reports/ReportSystem.h"

#include "reports/FilePrinter.h"
#include "reports/Printers.h"

TReportSystem::TReportSystem() {
  // Evaluated only when a run asks for its page, after the setup stage, so a printer chosen there
  // decides the paper. With no printer named and no default one, the locale's paper size is used.
  PageGeometry = [this] {
    const QString name = SystemPrinter.PrinterName.isEmpty() ? DefaultPrinterName() : SystemPrinter.PrinterName;
    return name.isEmpty() ? PaperGeometry(LocalePaperSize()) : PrinterPageGeometry(name);
  };
}

void TReportSystem::CallHook(const TReportSystemEvent& hook, TOverrideMode mode, QObject*& form) {
  if (hook) hook(*this, mode, form);
}

namespace {
// Calls the hook's ovmFree on every way out of a stage.
class FreeOnExit {
 public:
  FreeOnExit(std::function<void()> free) : free_(std::move(free)) {}
  ~FreeOnExit() {
    if (free_) free_();
  }
  void Now() {
    // The guard is emptied before the call, so the destructor cannot free the form a second time,
    // even if the call throws.
    if (auto f = std::move(free_)) {
      free_ = nullptr;
      f();
    }
  }
  FreeOnExit(const FreeOnExit&) = delete;
  FreeOnExit& operator=(const FreeOnExit&) = delete;

 private:
  std::function<void()> free_;
};
}  // namespace

bool TReportSystem::Generate(const TPageGeometry& geometry) {
  TBaseReport report(Stream, geometry);
  report.StatusFormat = SystemFiler.StatusFormat;
  CurrentReport = &report;
  report.BeginReport();
  try {
    if (OnPrint) OnPrint(report);
  } catch (...) {
    CurrentReport = nullptr;
    throw;
  }
  CurrentReport = nullptr;
  Stream.Copies = SystemPrinter.Copies;
  Stream.CollateCopies = SystemPrinter.CollateCopies;
  Stream.DuplexPrinting = SystemPrinter.DuplexPrinting;
  return !report.Aborted();
}

void TReportSystem::RunReport() {
  RunDestination = DefaultDest;
  RunAborted = false;
  Stream.Clear();

  if (Has(ssAllowSetup)) {
    QObject* form = nullptr;
    FreeOnExit free([&] { CallHook(OverrideSetup, ovmFree, form); });
    CallHook(OverrideSetup, ovmCreate, form);
    CallHook(OverrideSetup, ovmShow, form);
    CallHook(OverrideSetup, ovmWait, form);
  }
  if (RunAborted) return;

  // Generation, with the status window on screen.
  const bool showStatus = Has(soShowStatus);
  QObject* statusForm = nullptr;
  FreeOnExit freeStatus([&] {
    if (showStatus) CallHook(OverrideStatus, ovmFree, statusForm);
  });
  TPageGeometry page = PageGeometry ? PageGeometry() : TPageGeometry{};
  if (ArrangePage) page = ArrangePage(page);
  TBaseReport report(Stream, page);
  report.StatusFormat = SystemFiler.StatusFormat;
  CurrentReport = &report;
  // Declared after the report and the status guard, so it is destroyed first: on a normal or
  // throwing exit CurrentReport is already null when the report goes and the status form is freed.
  struct ClearCurrent {
    TReportSystem* system;
    ~ClearCurrent() { system->CurrentReport = nullptr; }
  } clearCurrent{this};
  if (showStatus) {
    CallHook(OverrideStatus, ovmCreate, statusForm);
    CallHook(OverrideStatus, ovmShow, statusForm);
  }
  report.BeginReport();
  if (OnPrint) OnPrint(report);
  Stream.Copies = SystemPrinter.Copies;
  Stream.CollateCopies = SystemPrinter.CollateCopies;
  Stream.DuplexPrinting = SystemPrinter.DuplexPrinting;
  if (report.Aborted()) RunAborted = true;

  switch (RunDestination) {
    case rdPreview: {
      // The status window has to go before the preview opens; for a printer or a file it stays
      // until the run ends.
      freeStatus.Now();
      if (RunAborted) return;
      QObject* form = nullptr;
      FreeOnExit free([&] { CallHook(OverridePreview, ovmFree, form); });
      CallHook(OverridePreview, ovmCreate, form);
      CallHook(OverridePreview, ovmShow, form);
      CallHook(OverridePreview, ovmWait, form);
      break;
    }
    case rdPrinter: {
      if (RunAborted) return;
      TFilePrinter printer(&Stream);
      printer.PrinterName = SystemPrinter.PrinterName;
      printer.JobTitle = SystemPrinter.Title;
      printer.FirstPage = SystemPrinter.FirstPage;
      printer.LastPage = SystemPrinter.LastPage;
      printer.StatusFormat = SystemPrinter.StatusFormat;
      printer.StatusLabel = report.StatusLabel;
      // The print job asks the same report object that generation used, so an abort raised while
      // printing stops the job too.
      printer.Aborted = [&report] { return report.Aborted(); };
      if (!ConfirmPagesToPrint(printer)) {
        RunAborted = true;
        return;
      }
      QString error;
      if (!printer.PrintStream(error)) throw EPrinterError(error);
      if (report.Aborted()) RunAborted = true;
      break;
    }
    case rdFile: {
      if (RunAborted) return;
      QString error;
      if (!WriteReportPdf(Stream, DestinationFileName, PdfTitle(), error)) throw EPrinterError(error);
      break;
    }
  }
}

bool TReportSystem::ConfirmPagesToPrint(const TFilePrinter& printer) const {
  const int pages = static_cast<int>(printer.PagesToPrint().size());
  // Up to ManyPagesToPrint pages, or with no ConfirmManyPages handler set, printing goes ahead
  // without a question.
  return pages <= ManyPagesToPrint || !ConfirmManyPages || ConfirmManyPages(pages);
}

// The system's printing through the toolkit's print support and, where
// there is CUPS, the spooler's client library: the device address, whether
// the print server answers at all, and the jobs themselves, so that the
// spooler's refusal of a job is told and not lost.

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "reports/SystemPrinting.h"

#ifdef KYVO_HAVE_CUPS
#include <cups/cups.h>

#include <QBuffer>
#include <QPdfWriter>

#include "reports/CupsSpooler.h"
#endif

namespace {

// Why the print server cannot be asked now (it does not answer); empty when
// it can, or when there is none (no printers then).
QString ServerProblem() {
#ifdef KYVO_HAVE_CUPS
  return PrintServerSilence();
#else
  return QString();
#endif
}

class TQtPrinting final : public TSystemPrinting {
 public:
  // Every question to the spooler waits first for the server to answer, on
  // a worker thread and for a few seconds at most: a server that takes
  // connections and never answers would otherwise hold the window for
  // minutes.
  QString Unavailable() override { return ServerProblem(); }

  QStringList PrinterNames() override {
    if (!ServerProblem().isEmpty()) return {};
    return QPrinterInfo::availablePrinterNames();
  }

  QString SystemDefaultPrinter() override {
    if (!ServerProblem().isEmpty()) return {};
    return QPrinterInfo::defaultPrinterName();
  }

  QString PrinterPort(const QString& name) override {
    if (!ServerProblem().isEmpty()) return {};
#ifdef KYVO_HAVE_CUPS
    const QByteArray key = name.toUtf8();
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, key.constData(), nullptr)) {
      const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
      const QString port = uri ? QString::fromUtf8(uri) : QString();
      cupsFreeDests(1, dest);
      if (!port.isEmpty()) return port;
    }
#endif
    return QPrinterInfo::printerInfo(name).location();
  }

  bool PrinterPaper(const QString& name, const QPageSize& fallback, QPageSize& paper,
                    QMarginsF& unprintable) override {
    if (!ServerProblem().isEmpty()) return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) return false;
    paper = info.defaultPageSize();
    if (!paper.isValid()) paper = fallback;
    // The printer's smallest margins are what it cannot print on.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(paper);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    unprintable = layout.minimumMargins();
    return true;
  }

  bool Print(const TPrintJob& job, QString& error) override {
    if (const QString problem = ServerProblem(); !problem.isEmpty()) {
      error = QStringLiteral("cannot print: %1").arg(problem);
      return false;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(job.PrinterName);
    if (job.PrinterName.isEmpty() || info.isNull()) {
      error = job.PrinterName.isEmpty() ? QStringLiteral("No printer is installed.")
                                        : QStringLiteral("the printer '%1' is not installed").arg(job.PrinterName);
      return false;
    }
#ifdef KYVO_HAVE_CUPS
    return PrintThroughSpooler(job, error);
#else
    return PrintThroughToolkit(info, job, error);
#endif
  }

 private:
#ifdef KYVO_HAVE_CUPS
  // The pages as one PDF, handed to the spooler as a job of our own: the
  // toolkit's print support submits its jobs without looking at the answer.
  static bool PrintThroughSpooler(const TPrintJob& job, QString& error) {
    constexpr int Resolution = 1200;
    TCupsJob cups;
    {
      QBuffer buffer(&cups.Pdf);
      buffer.open(QIODevice::WriteOnly);
      QPdfWriter writer(&buffer);
      writer.setResolution(Resolution);
      const QPageLayout layout = StreamPageLayout(job.PageSizeInches);
      const QPageSize paper = layout.pageSize();
      writer.setPageLayout(layout);
      writer.setTitle(job.Title);
      writer.setCreator(QStringLiteral("Kyvo PDF Analysis"));
      cups.Media = paper.key();
      // The spooler makes the copies.
      if (!job.Play(writer, Resolution, true, error)) return false;
    }
    cups.Printer = job.PrinterName;
    cups.Title = job.Title;
    cups.Copies = job.Copies;
    cups.CollateCopies = job.CollateCopies;
    cups.Duplex = job.Duplex;
    return SubmitCupsJob(cups, error);
  }
#else
  static bool PrintThroughToolkit(const QPrinterInfo& info, const TPrintJob& job, QString& error) {
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(job.Title);
    printer.setFullPage(true);
    const QPageLayout layout = StreamPageLayout(job.PageSizeInches);
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (job.Duplex) printer.setDuplex(QPrinter::DuplexLongSide);
    bool printerMakesCopies = false;
    if (job.Copies > 1 && printer.supportsMultipleCopies()) {
      printer.setCopyCount(job.Copies);
      printer.setCollateCopies(job.CollateCopies);
      printerMakesCopies = true;
    }
    return job.Play(printer, printer.resolution(), printerMakesCopies, error);
  }
#endif
};

}  // namespace

extern "C" TSystemPrinting* KyvoSystemPrinting() {
  static TQtPrinting printing;
  return &printing;
}

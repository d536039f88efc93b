// The system's printing through the toolkit's print support and, for the
// device address, the spooler's client library.

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "reports/SystemPrinting.h"

#ifdef KYVO_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

class TQtPrinting final : public TSystemPrinting {
 public:
  QStringList PrinterNames() override { return QPrinterInfo::availablePrinterNames(); }

  QString SystemDefaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }

  QString PrinterPort(const QString& name) override {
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
    const QPrinterInfo info = QPrinterInfo::printerInfo(job.PrinterName);
    if (job.PrinterName.isEmpty() || info.isNull()) {
      error = job.PrinterName.isEmpty() ? QStringLiteral("No printer is installed.")
                                        : QStringLiteral("the printer '%1' is not installed").arg(job.PrinterName);
      return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(job.Title);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(job.PageSizeInches, QPageSize::Inch));
    printer.setPageOrientation(QPageLayout::Portrait);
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
};

}  // namespace

extern "C" TSystemPrinting* KyvoSystemPrinting() {
  static TQtPrinting printing;
  return &printing;
}

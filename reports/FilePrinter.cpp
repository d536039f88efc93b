/*
 * Paints stored report pages onto a printer or into a PDF, both through PlayPages. PrintStream
 * settles pages, copies and collation, then hands the print system a job whose Play callback
 * paints once a device exists. WriteReportPdf paints into memory with a temporary printer object
 * and delivers the finished bytes. Failures return false with the reason in error, each level
 * adding the printer or path to the text from below.
 */
#include "reports/FilePrinter.h"

#include "engine/Version.h"

#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

#include "reports/BaseReport.h"
#include "controls/KyvoProgram.h"
#include "reports/OutputFile.h"
#include "reports/PdfAuthor.h"
#include "reports/PagePainter.h"
#include "reports/PageSelection.h"
#include "reports/PageStream.h"
#include "reports/Printers.h"
#include "reports/SystemPrinting.h"

int TFilePrinter::PageCount() const { return Stream ? Stream->PageCount() : 0; }

std::vector<int> TFilePrinter::PagesToPrint() const {
  if (!SelectionText.isEmpty()) return SelectedPages(SelectionText, PageCount());
  return PageRange(FirstPage, LastPage, PageCount());
}

// Pages 1 and 2 in two copies give 1, 2, 1, 2 when collated and 1, 1, 2, 2 when not. A count below
// 1 is taken as 1.
std::vector<int> TFilePrinter::PrintOrder(const std::vector<int>& pages, int copies, bool collate) {
  copies = std::max(copies, 1);
  std::vector<int> order;
  order.reserve(pages.size() * static_cast<std::size_t>(copies));
  if (collate) {
    for (int c = 0; c < copies; ++c) order.insert(order.end(), pages.begin(), pages.end());
  } else {
    for (int page : pages) order.insert(order.end(), static_cast<std::size_t>(copies), page);
  }
  return order;
}

bool TFilePrinter::PlayPages(QPagedPaintDevice& device, double pixelsPerInch, const std::vector<int>& order,
                        QString& error) {
  QPainter painter;
  if (!painter.begin(&device)) {
    error = QStringLiteral("the output could not be started");
    return false;
  }
  bool first = true;
  for (int page : order) {
    // Asked before each page, the first included. Stopping is not a failure: the pages painted so
    // far stay on the device and the result is true.
    if (Aborted && Aborted()) break;
    if (StatusLabel) StatusLabel(StatusText(StatusFormat, page));
    // A started device is already on its first page, so newPage is called only from the second one
    // on; otherwise the output would begin with a blank sheet.
    if (!first && !device.newPage()) {
      error = QStringLiteral("a new page could not be started");
      painter.end();
      return false;
    }
    first = false;
    PaintPage(painter, *Stream, page, pixelsPerInch);
  }
  painter.end();
  return true;
}

bool TFilePrinter::PrintStream(QString& error) {
  if (!Stream) {
    error = QStringLiteral("there is no report to print");
    return false;
  }
  const std::vector<int> pages = PagesToPrint();
  if (pages.empty()) {
    const int count = PageCount();
    const QString choice = SelectionText.isEmpty() ? QStringLiteral("pages %1 to %2").arg(FirstPage).arg(LastPage)
                                                   : QStringLiteral("'%1'").arg(SelectionText);
    error = QStringLiteral("the page selection matches no page: %1, and the report has %2 %3")
                .arg(choice)
                .arg(count)
                .arg(count == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    return false;
  }

  const QString name = PrinterName.isEmpty() ? DefaultPrinterName() : PrinterName;
  const int copies = std::max(KeepOwnPrinterSettings ? Copies : Stream->Copies, 1);
  const bool collate = KeepOwnPrinterSettings ? CollateCopies : Stream->CollateCopies;
  TPrintJob job;
  job.PrinterName = name;
  job.Title = JobTitle;
  job.PageSizeInches = Stream->PageSize;
  job.Duplex = KeepOwnPrinterSettings ? DuplexPrinting : Stream->DuplexPrinting;
  job.Copies = copies;
  job.CollateCopies = collate;
  // Captures by reference, so it may run only until PrintStream returns. Where the printer makes
  // the copies, the pages are played once; repeating them here as well would multiply the count: 3
  // pages in 2 copies would come out as 12 instead of 6.
  job.Play = [&](QPagedPaintDevice& device, double pixelsPerInch, bool printerMakesCopies, QString& playError) {
    const std::vector<int> order = printerMakesCopies ? pages : PrintOrder(pages, copies, collate);
    if (PlayPages(device, pixelsPerInch, order, playError)) return true;
    playError = QStringLiteral("cannot print on '%1': %2").arg(name, playError);
    return false;
  };
  return SystemPrinting().Print(job, error);
}

bool WriteReportPdf(const TPageStream& stream, const QString& path, const QString& title, QString& error) {
  std::vector<int> all;
  for (int p = 1; p <= stream.PageCount(); ++p) all.push_back(p);
  return WriteReportPdf(stream, all, path, title, error);
}

bool WriteReportPdf(const TPageStream& stream, const std::vector<int>& pages, const QString& path,
                    const QString& title, QString& error) {
  // The whole file is made in memory first: a failure while painting leaves
  // nothing behind, and the target is touched only once.
  QByteArray pdf;
  {
    // This block closes the writer and its buffer before the bytes in pdf are changed and
    // delivered.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    constexpr int Resolution = 1200;
    QPdfWriter writer(&buffer);
    // The writer and PlayPages must get the same resolution, or the pages come out at the wrong
    // scale: 8.5 inches are 10200 units at 1200 per inch.
    writer.setResolution(Resolution);
    writer.setPageLayout(StreamPageLayout(stream.PageSize));
    writer.setTitle(title);
    // The program that made it, with its version.
    writer.setCreator(QString::fromLatin1(KyvoProductName) + u' ' + QString::fromLatin1(KyvoVersionText));
    // Has no status or abort callback, so no page of the list is left out.
    TFilePrinter player(&stream);
    if (!player.PlayPages(writer, Resolution, pages, error)) {
      error = QStringLiteral("cannot write '%1': %2").arg(path, error);
      return false;
    }
  }
  // Its author: the owner the report's footer names, where one is known.
  if (!OwnerName.isEmpty() && OwnerName != QLatin1String("(Unknown)")) AddPdfAuthor(pdf, OwnerName);
  return DeliverFile(pdf, path, error);
}

#include "reports/FilePrinter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "reports/BaseReport.h"
#include "reports/PagePainter.h"
#include "reports/PageSelection.h"
#include "reports/PageStream.h"
#include "reports/Printers.h"

int TFilePrinter::PageCount() const { return Stream ? Stream->PageCount() : 0; }

std::vector<int> TFilePrinter::PagesToPrint() const {
  if (!SelectionText.isEmpty()) return SelectedPages(SelectionText, PageCount());
  return PageRange(FirstPage, LastPage, PageCount());
}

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
    if (Aborted && Aborted()) break;
    if (StatusLabel) StatusLabel(StatusText(StatusFormat, page));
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
  if (pages.empty()) return true;

  const QString name = PrinterName.isEmpty() ? DefaultPrinterName() : PrinterName;
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  if (name.isEmpty() || info.isNull()) {
    error = name.isEmpty() ? QStringLiteral("no printer is installed")
                           : QStringLiteral("the printer '%1' is not installed").arg(name);
    return false;
  }
  const int copies = std::max(KeepOwnPrinterSettings ? Copies : Stream->Copies, 1);
  const bool collate = KeepOwnPrinterSettings ? CollateCopies : Stream->CollateCopies;
  const bool duplex = KeepOwnPrinterSettings ? DuplexPrinting : Stream->DuplexPrinting;

  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(JobTitle);
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(Stream->PageSize, QPageSize::Inch));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  if (duplex) printer.setDuplex(QPrinter::DuplexLongSide);
  std::vector<int> order = pages;
  if (copies > 1) {
    if (printer.supportsMultipleCopies()) {
      printer.setCopyCount(copies);
      printer.setCollateCopies(collate);
    } else {
      order = PrintOrder(pages, copies, collate);
    }
  }
  if (!PlayPages(printer, printer.resolution(), order, error)) {
    error = QStringLiteral("cannot print on '%1': %2").arg(name, error);
    return false;
  }
  return true;
}

bool WriteReportPdf(const TPageStream& stream, const QString& path, const QString& title, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    return false;
  }
  constexpr int Resolution = 1200;
  {
    QPdfWriter writer(&file);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(stream.PageSize, QPageSize::Inch), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kyvo PDF Analysis"));
    TFilePrinter player(&stream);
    std::vector<int> all;
    for (int p = 1; p <= stream.PageCount(); ++p) all.push_back(p);
    if (!player.PlayPages(writer, Resolution, all, error)) {
      file.cancelWriting();
      error = QStringLiteral("cannot write '%1': %2").arg(path, error);
      return false;
    }
  }
  if (!file.commit()) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

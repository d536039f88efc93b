#pragma once

// Prints a stored report (a page stream) on a printer or into a PDF file:
// the chosen pages, copies, collation and two-sided printing.

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class TPageStream;

// A printer or output file that could not be used; the text says which and
// why.
class EPrinterError : public std::runtime_error {
 public:
  explicit EPrinterError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class TFilePrinter {
 public:
  explicit TFilePrinter(const TPageStream* stream = nullptr) : Stream(stream) {}

  const TPageStream* Stream;
  // The printer to print on; empty for the default one.
  QString PrinterName;
  // Pages: SelectionText when it is not empty, else FirstPage to LastPage.
  int FirstPage = 1;
  int LastPage = 9999;
  QString SelectionText;
  int Copies = 1;
  bool CollateCopies = false;
  bool DuplexPrinting = false;
  // Off: copies, collation and duplex come from the values the report
  // recorded when it was generated; on: from this printer's own settings.
  bool KeepOwnPrinterSettings = false;
  // The spooler's name for the job.
  QString JobTitle = QStringLiteral("ReportPrinter Report");

  // Told "Printing page %p" before each page; asked after each page whether
  // to stop.
  QString StatusFormat = QStringLiteral("Printing page %p");
  std::function<void(const QString&)> StatusLabel;
  std::function<bool()> Aborted;

  int PageCount() const;
  // The pages to print, in order. Raises EConvertError for a bad selection.
  std::vector<int> PagesToPrint() const;

  // Prints on the printer. False, with the reason in error, when the printer
  // cannot be used or the page selection matches no page of the report;
  // raises EConvertError for a bad selection.
  bool PrintStream(QString& error);

  // The order of pages for a device that makes no copies itself: the whole
  // set once per copy when collated, else each page copies times.
  static std::vector<int> PrintOrder(const std::vector<int>& pages, int copies, bool collate);

  // Paints the pages in order onto a paged device, one device page each.
  bool PlayPages(QPagedPaintDevice& device, double pixelsPerInch, const std::vector<int>& order, QString& error);
};

// Writes every page of the stream into a PDF file, as DeliverFile
// (reports/OutputFile.h) delivers it: "-" is standard output, a FIFO or a
// device is written through, a regular file appears only when it is complete
// and keeps the mode of the one it replaces, a read-only file or a folder is
// refused. On failure nothing is left and error says why.
bool WriteReportPdf(const TPageStream& stream, const QString& path, const QString& title, QString& error);
// The same with only the pages given (1-based, in order).
bool WriteReportPdf(const TPageStream& stream, const std::vector<int>& pages, const QString& path,
                    const QString& title, QString& error);

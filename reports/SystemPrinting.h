#pragma once

// What the reports need of the system's printing: the installed printers,
// their paper, and printing pages on one.
//
// The printing libraries (the toolkit's print support and the spooler's
// client with its network and security libraries) are large, and only
// printing needs them. The calculator window therefore keeps them out of its
// start: there, SystemPrinting() loads them, with this interface's
// implementation, the first time a report asks. Everywhere else the
// implementation is linked in.

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;

// One print job: the pages are painted by Play, which is told the device, its
// resolution and whether the printer makes the copies itself (if not, Play
// paints every copy).
struct TPrintJob {
  QString PrinterName;
  QString Title;
  QSizeF PageSizeInches;
  bool Duplex = false;
  int Copies = 1;
  bool CollateCopies = false;
  std::function<bool(QPagedPaintDevice& device, double pixelsPerInch, bool printerMakesCopies, QString& error)> Play;
};

class TSystemPrinting {
 public:
  virtual ~TSystemPrinting() = default;

  // Why printing cannot be used at all (its part could not be loaded); empty
  // when it can.
  virtual QString Unavailable() { return QString(); }

  virtual QStringList PrinterNames() = 0;
  // The system's default printer; empty when none is set.
  virtual QString SystemDefaultPrinter() = 0;
  // The device address (the spooler's device URI), else the location, else
  // empty.
  virtual QString PrinterPort(const QString& name) = 0;
  // The printer's default paper (fallback when it names none) and what it
  // cannot print on, in inches. False when the printer is not installed.
  virtual bool PrinterPaper(const QString& name, const QPageSize& fallback, QPageSize& paper,
                            QMarginsF& unprintable) = 0;
  // Prints the job; false with the reason when the printer cannot be used.
  virtual bool Print(const TPrintJob& job, QString& error) = 0;
};

TSystemPrinting& SystemPrinting();

// The paper of a page stream without margins: a page wider than high is the
// paper turned on its side (landscape).
inline QPageLayout StreamPageLayout(const QSizeF& inches) {
  const bool landscape = inches.width() > inches.height();
  return QPageLayout(QPageSize(landscape ? inches.transposed() : inches, QPageSize::Inch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The name of the loadable printing part, and its entry point.
inline constexpr const char* PrintingPartFileName = "kyvopdf-print.so";
extern "C" TSystemPrinting* KyvoSystemPrinting();

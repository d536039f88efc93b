/*
 * Answers questions about printers by passing them to the SystemPrinting object, and fills in
 * defaults where that has no answer. Nothing is kept here between calls, so each call asks again.
 */
#include "reports/Printers.h"

#include <QLocale>

#include "reports/SystemPrinting.h"

QStringList PrinterNames() { return SystemPrinting().PrinterNames(); }

QString DefaultPrinterName() {
  const QString name = SystemPrinting().SystemDefaultPrinter();
  if (!name.isEmpty()) return name;
  const QStringList names = PrinterNames();
  return names.isEmpty() ? QString() : names.first();
}

bool PrinterInstalled(const QString& name) { return !name.isEmpty() && PrinterNames().contains(name); }

QString PrinterPort(const QString& name) { return SystemPrinting().PrinterPort(name); }

QPageSize LocalePaperSize() {
  // Only the US system selects Letter; ImperialUKSystem gets A4 just as the metric system does.
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                      : QPageSize::A4);
}

TPageGeometry PaperGeometry(const QPageSize& paper) {
  TPageGeometry geometry;
  geometry.paper = paper.size(QPageSize::Inch);
  return geometry;
}

TPageGeometry PrinterPageGeometry(const QString& name) {
  QPageSize paper;
  QMarginsF unprintable;
  // The locale's paper goes in as the fallback for an installed printer that reports no valid
  // paper. On false, paper and unprintable are ignored.
  if (!SystemPrinting().PrinterPaper(name, LocalePaperSize(), paper, unprintable)) return PaperGeometry(LocalePaperSize());
  TPageGeometry geometry = PaperGeometry(paper);
  geometry.unprintableLeft = unprintable.left();
  geometry.unprintableRight = unprintable.right();
  geometry.unprintableTop = unprintable.top();
  geometry.unprintableBottom = unprintable.bottom();
  return geometry;
}

#include "reports/Printers.h"

#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef KYVO_HAVE_CUPS
#include <cups/cups.h>
#endif

QStringList PrinterNames() { return QPrinterInfo::availablePrinterNames(); }

QString DefaultPrinterName() {
  const QString name = QPrinterInfo::defaultPrinterName();
  if (!name.isEmpty()) return name;
  const QStringList names = PrinterNames();
  return names.isEmpty() ? QString() : names.first();
}

bool PrinterInstalled(const QString& name) { return !name.isEmpty() && PrinterNames().contains(name); }

QString PrinterPort(const QString& name) {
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

QPageSize LocalePaperSize() {
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                      : QPageSize::A4);
}

TPageGeometry PaperGeometry(const QPageSize& paper) {
  TPageGeometry geometry;
  geometry.paper = paper.size(QPageSize::Inch);
  return geometry;
}

TPageGeometry PrinterPageGeometry(const QString& name) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  if (info.isNull()) return PaperGeometry(LocalePaperSize());
  QPageSize paper = info.defaultPageSize();
  if (!paper.isValid()) paper = LocalePaperSize();
  TPageGeometry geometry = PaperGeometry(paper);
  // The printer's smallest margins are what it cannot print on.
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setPageSize(paper);
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Inch);
  const QMarginsF borders = layout.minimumMargins();
  geometry.unprintableLeft = borders.left();
  geometry.unprintableRight = borders.right();
  geometry.unprintableTop = borders.top();
  geometry.unprintableBottom = borders.bottom();
  return geometry;
}

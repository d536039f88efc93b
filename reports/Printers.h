#pragma once

// The installed printers as the reports need them: names, the port (device
// address) of each, the paper and the unprintable borders.

#include <QPageSize>
#include <QString>
#include <QStringList>

#include "reports/BaseReport.h"

// The names of the installed printers (the system's printer list).
QStringList PrinterNames();
// The system's default printer, else the first installed one, else empty.
QString DefaultPrinterName();
bool PrinterInstalled(const QString& name);
// Where the printer prints: its device address (the CUPS device URI), else
// its location, else empty.
QString PrinterPort(const QString& name);

// Letter where the locale measures in US units, A4 elsewhere.
QPageSize LocalePaperSize();
// The paper of the locale and no unprintable border: the page of a report
// when no printer is installed or the report goes to a PDF file.
TPageGeometry PaperGeometry(const QPageSize& paper);
// The printer's default paper and its unprintable borders; PaperGeometry of
// the locale's paper when the printer is not installed.
TPageGeometry PrinterPageGeometry(const QString& name);

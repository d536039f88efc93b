#pragma once

// The date and time printed in report footers.

#include <QDateTime>
#include <QString>

// The time reports are dated with: SOURCE_DATE_EPOCH (seconds since 1970,
// UTC) when that variable holds a number, else the local time now.
QDateTime ReportClock();
// "ddd, d mmm yyyy hh:nn" with the short day and month names of the locale
// (the system's unless the program set another).
QString ReportDateText(const QDateTime& when);

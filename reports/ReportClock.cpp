/*
 * Dates a report and words that date; a time from the variable stays in UTC, so it prints as UTC.
 */
#include "reports/ReportClock.h"

#include <QLocale>

QDateTime ReportClock() {
  bool ok = false;
  const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").trimmed().toLongLong(&ok);
  if (ok) return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
  return QDateTime::currentDateTime();
}

QString ReportDateText(const QDateTime& when) {
  return QLocale().toString(when, QStringLiteral("ddd, d MMM yyyy hh:mm"));
}

/*
 * Hands a table to the report system as a title and a drawing callback, plus, for number tables,
 * one choosing the page's orientation.
 */
#include "tables/TablePrintRun.h"

#include "controls/KyvoConvert.h"
#include "reports/KyvoDM.h"
#include "tables/TablePrinting.h"

void RunTablePrint(TListKind kind, const QString& caption, const QStringList& rows) {
  ProduceReport(TableReportTitle(kind),
                [kind, caption, rows](TBaseReport& report) { PrintTableReport(report, kind, caption, rows); });
}

void RunNumberTablePrint(std::shared_ptr<const NumberTable> table) {
  // Copied once, so all pages use the separator in force now; the captured shared pointer keeps
  // the table alive for both callbacks.
  const QChar separator = DecimalSeparator;
  ProduceReport(
      QString::fromStdString(table->Title()),
      [table, separator](TBaseReport& report) { PrintNumberTable(report, *table, separator); }, {},
      [table](const TPageGeometry& page) { return NumberTablePage(*table, page); });
}

#include "tables/TablePrintRun.h"

#include "reports/KyvoDM.h"
#include "tables/TablePrinting.h"

void RunTablePrint(TListKind kind, const QString& caption, const QStringList& rows) {
  ProduceReport(TableReportTitle(kind),
                [kind, caption, rows](TBaseReport& report) { PrintTableReport(report, kind, caption, rows); });
}

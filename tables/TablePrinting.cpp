#include "tables/TablePrinting.h"

#include "controls/KyvoConvert.h"
#include "reports/BaseReport.h"
#include "reports/PageFrame.h"

namespace {
constexpr double ValueColumnWidth = 1.5;
constexpr double CellMargin = 0.05;
}  // namespace

void PrintListHeading(TBaseReport& report, const QString& title, const QString& valueHeading) {
  PrintPageHeading(report, title);
  const double left = ReportMarginLeft;
  report.SetTab(left, pjLeft, ValueColumnWidth, CellMargin, blAll, 0);
  report.SetTab(left + ValueColumnWidth, pjLeft,
                report.PageWidth() - (ReportMarginLeft + ReportMarginRight + ValueColumnWidth), CellMargin, blAll, 0);
  report.SetBold(true);
  report.PrintTab(QStringLiteral("Value"));
  report.PrintTab(valueHeading);
  report.NewLine();
  report.SetBold(false);
}

void PrintList(TBaseReport& report, const QStringList& items, QChar delimiter, const QString& title,
               const QString& valueHeading) {
  PrintListHeading(report, title, valueHeading);
  for (const QString& item : items) {
    if (report.LinesLeftOnPage() < 2) {
      report.StartNewPage();
      PrintListHeading(report, title, valueHeading);
    }
    const qsizetype at = item.indexOf(delimiter);
    if (at < 0) continue;
    report.PrintTab(item.left(at));
    report.PrintTab(item.mid(at + 1));
    report.NewLine();
  }
}

QString TableReportTitle(TListKind kind) {
  switch (kind) {
    case lkCoefficients: return QStringLiteral("Binomial Coefficients");
    case lkFactorials: return QStringLiteral("Factorials");
    case lkPermutations: return QStringLiteral("Permutations");
  }
  return QString();
}

QString TableValueHeading(TListKind kind) {
  return kind == lkCoefficients ? QStringLiteral("Coefficient") : QStringLiteral("Factorials");
}

QStringList TableRowList(TListKind kind, int n) {
  QStringList rows;
  for (const std::string& row : BuildTableRowTexts(kind, n)) rows.append(QString::fromStdString(row));
  return rows;
}

QString TableCaption(TListKind kind, int n) {
  switch (kind) {
    case lkCoefficients: return QStringLiteral("Binomial Coefficients for N = ") + IntToText(n);
    case lkFactorials: return QStringLiteral("Factorials up to N = ") + IntToText(n);
    case lkPermutations: return QStringLiteral("Permutations for N = ") + IntToText(n);
  }
  return QString();
}

void PrintTableReport(TBaseReport& report, TListKind kind, const QString& caption, const QStringList& rows) {
  PrintList(report, rows, TableRowDelimiter, LeftChars(caption, 255), TableValueHeading(kind));
}

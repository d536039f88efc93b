#pragma once

// A table printed as a boxed two-column report over as many pages as it
// needs, with the page frame and the column headings on every page. The
// tables window's Print button and the command line's "report table" both
// print through PrintTableReport.

#include <QChar>
#include <QString>
#include <QStringList>

#include "tables/NumberTable.h"
#include "tables/TableRows.h"

class TBaseReport;
struct TPageGeometry;

// The delimiter between i and the value in a table row.
inline constexpr QChar TableRowDelimiter = u'|';

// The page frame, two boxed left-justified columns (1.5 inches at the left
// margin, then the rest up to the right margin, 0.05 inch cell margin) and
// the bold headings "Value" and the value heading.
void PrintListHeading(TBaseReport& report, const QString& title, const QString& valueHeading);
// Every item split at the first delimiter into its two cells, a new page with
// the headings again whenever fewer than two lines are left; an item without
// the delimiter is skipped.
void PrintList(TBaseReport& report, const QStringList& items, QChar delimiter, const QString& title,
               const QString& valueHeading);

// The report's title by list kind: "Binomial Coefficients", "Factorials",
// "Permutations".
QString TableReportTitle(TListKind kind);
// The value column's heading: "Coefficient", or "Factorials" for factorials
// and permutations alike.
QString TableValueHeading(TListKind kind);
// The rows of a table as the tables window holds them ("i|value"), with the
// given decimal separator in the scientific form.
QStringList TableRowList(TListKind kind, int n, QChar decimalSeparator = u'.');
// The tables window's caption: "Factorials up to N = 12" and the like.
QString TableCaption(TListKind kind, int n);

// The print handler of a tables window: the caption, cut to 255 characters,
// as the page title and the rows under the kind's value heading.
void PrintTableReport(TBaseReport& report, TListKind kind, const QString& caption, const QStringList& rows);

// --- Tables of numbers --------------------------------------------------------
//
// A distribution's table and the statistical tables printed as handouts: the
// title, the explanation under it, boxed columns (the first on the left, the
// numbers on the right) with the headings repeated on every page, the rows
// inside the calculator's range shaded. A table wider than the portrait page
// is printed on a landscape one, in a smaller font where that makes it fit
// (down to 8 points), else in parts of as many columns as fit, each with the
// first column.

// More rows than a printed table takes: some 350 pages.
inline constexpr int MostPrintedRows = 20000;
inline constexpr const char* TooManyPrintedRowsRejection =
    "A printed table has at most 20000 rows: choose From and To closer together";

// Whether the table at its full size is wider than the page's printable width.
bool NeedsLandscape(const NumberTable& table, const TPageGeometry& portrait);
// The page turned on its side: paper and unprintable borders.
TPageGeometry TurnedGeometry(const TPageGeometry& portrait);
// The page a table is printed on: the given one, turned where the table needs
// it.
TPageGeometry NumberTablePage(const NumberTable& table, const TPageGeometry& portrait);
// The print handler of a table of numbers, with the given decimal separator
// in every number.
void PrintNumberTable(TBaseReport& report, const NumberTable& table, QChar decimalSeparator = u'.');

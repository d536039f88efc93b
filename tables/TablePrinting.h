#pragma once

// A table printed as a boxed two-column report over as many pages as it
// needs, with the page frame and the column headings on every page. The
// tables window's Print button and the command line's "report table" both
// print through PrintTableReport.

#include <QChar>
#include <QString>
#include <QStringList>

#include "tables/TableRows.h"

class TBaseReport;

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
// The rows of a table as the tables window holds them ("i|value").
QStringList TableRowList(TListKind kind, int n);
// The tables window's caption: "Factorials up to N = 12" and the like.
QString TableCaption(TListKind kind, int n);

// The print handler of a tables window: the caption, cut to 255 characters,
// as the page title and the rows under the kind's value heading.
void PrintTableReport(TBaseReport& report, TListKind kind, const QString& caption, const QStringList& rows);

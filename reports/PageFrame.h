#pragma once

// The page frame every report page starts with (title, footer with date,
// owner and page number, the body area inside the margins) and the page
// margins taken from the printer's unprintable borders.

#include <QString>

#include "reports/ReportClock.h"

class TBaseReport;

// Page margins in inches, all 0 until first computed; written only by
// SetReportMargins.
extern double ReportMarginLeft;
extern double ReportMarginRight;
extern double ReportMarginTop;
extern double ReportMarginBottom;
extern double ReportMarginsWidth;  // left plus right

// Each margin is the larger of 0.5 inch and the unprintable border plus 0.01
// inch.
void SetReportMargins(TBaseReport& report);

// A page heading routine: the report and a title of at most 255 characters.
using TPageHeadingRoutine = void (*)(TBaseReport& report, const QString& title);

// On the current page: the margins, the title centred on the top line in
// Arial 14 bold, the footer line in Arial 8 (date and time left, "Printed by "
// and the owner centred, "Page N." right), then the body area moved in (half
// an inch below the top margin, 0.05 inch above the bottom one), the position
// at its first line, no tab stops and Arial 10.
void PrintPageHeading(TBaseReport& report, const QString& title);

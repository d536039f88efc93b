/*
 * Lays out the frame of a report page and keeps the margins in globals shared by the reports.
 * PrintPageHeading refreshes those margins from the given report, prints title and footer in the
 * full area, then shrinks the area for the body.
 */
#include "reports/PageFrame.h"

#include <algorithm>

#include "controls/KyvoConvert.h"
#include "controls/KyvoProgram.h"
#include "reports/BaseReport.h"

double ReportMarginLeft = 0;
double ReportMarginRight = 0;
double ReportMarginTop = 0;
double ReportMarginBottom = 0;
double ReportMarginsWidth = 0;

namespace {
double Margin(double unprintable) {
  // An unprintable border of 0.25 gives 0.26, so 0.5 wins; a border of 0.6 gives 0.61.
  return static_cast<double>(std::max<long double>(0.5L, static_cast<long double>(unprintable) + 0.01L));
}
}  // namespace

void SetReportMargins(TBaseReport& report) {
  ReportMarginLeft = Margin(report.UnprintableLeft());
  ReportMarginRight = Margin(report.UnprintableRight());
  ReportMarginTop = Margin(report.UnprintableTop());
  ReportMarginBottom = Margin(report.UnprintableBottom());
  ReportMarginsWidth = ReportMarginLeft + ReportMarginRight;
}

void PrintPageHeading(TBaseReport& report, const QString& title) {
  SetReportMargins(report);
  const double l = ReportMarginLeft, r = ReportMarginRight, t = ReportMarginTop, b = ReportMarginBottom;
  report.SectionLeft = l;
  report.SectionRight = report.PageWidth() - r;
  report.SectionTop = t;
  report.SectionBottom = report.PageHeight() - b;
  report.Home();

  report.SetFont(QStringLiteral("Arial"), 14);
  report.SetBold(true);
  report.PrintHeader(title, pjCenter);

  report.SetFont(QStringLiteral("Arial"), 8);
  report.SetBold(false);
  report.PrintFooter(ReportDateText(report.Started), pjLeft);
  report.PrintFooter(QStringLiteral("Printed by ") + OwnerName, pjCenter);
  report.PrintFooter(QStringLiteral("Page ") + IntToText(report.CurrentPage()) + u'.', pjRight);

  // Narrowed only after title and footer are printed, since they use the full area. With a page
  // height of 11 and margins of 0.5, the body runs from 1.0 to 10.45.
  report.SectionBottom = report.PageHeight() - (b + 0.05);
  report.SectionTop = t + 0.5;
  report.Home();

  report.ClearTabs();
  report.SetFont(QStringLiteral("Arial"), 10);
  report.SetBold(false);
}

/*
 * Prints the history as a boxed table of two columns, the time and the answer's sentence.
 * PrintHeading sets the tab stops that the rows then rely on, so it runs before the first row and
 * again after every page break. Sentences are wrapped beforehand to the measured width of the
 * second column, and each wrapped line becomes a table line of its own.
 */
#include "history/HistoryPrinting.h"

#include "reports/BaseReport.h"
#include "reports/PageFrame.h"

namespace {

constexpr double TimeColumnWidth = 1.6;
constexpr double CellMargin = 0.05;

void PrintHeading(TBaseReport& report) {
  PrintPageHeading(report, HistoryReportTitle);
  report.ClearTabs();
  const double left = ReportMarginLeft;
  report.SetTab(left, pjLeft, TimeColumnWidth, CellMargin, blAll, 0);
  report.SetTab(left + TimeColumnWidth, pjLeft, report.PageWidth() - (ReportMarginsWidth + TimeColumnWidth),
                CellMargin, blAll, 0);
  report.SetBold(true);
  report.PrintTab(HistoryHeading(HistoryTimeColumn));
  report.PrintTab(HistoryHeading(HistoryAnswerColumn));
  report.NewLine();
  report.SetBold(false);
}

// The words of a sentence in lines no wider than width; a word wider than a
// line by itself is broken between characters.
QStringList WrapWords(TBaseReport& report, const QString& text, double width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(u' ')) {
    const QString longer = line.isEmpty() ? word : line + u' ' + word;
    if (report.TextWidth(longer) <= width) {
      line = longer;
      continue;
    }
    if (!line.isEmpty()) lines.append(line);
    line.clear();
    for (const QChar c : word) {
      // The check for an empty line lets a single character wider than the column still take a
      // line, so nothing is dropped.
      if (!line.isEmpty() && report.TextWidth(line + c) > width) {
        lines.append(line);
        line.clear();
      }
      line += c;
    }
  }
  // Added even when empty, so that an empty text still gives one line and its entry still gets a
  // row.
  lines.append(line);
  return lines;
}

}  // namespace

void PrintHistoryReport(TBaseReport& report, const std::vector<HistoryEntry>& entries) {
  PrintHeading(report);
  // The second tab's width less the cell margin on both sides; it must follow any change to the
  // tabs in PrintHeading.
  const double sentenceWidth =
      report.PageWidth() - (ReportMarginsWidth + TimeColumnWidth) - 2 * CellMargin;
  for (const HistoryEntry& e : entries) {
    const QStringList lines = WrapWords(report, AnswerSentence(e), sentenceWidth);
    for (int i = 0; i < lines.size(); ++i) {
      if (report.LinesLeftOnPage() < 2) {
        report.StartNewPage();
        PrintHeading(report);
      }
      // Further lines print an empty time cell, which moves the sentence on to the second tab.
      report.PrintTab(i == 0 ? HistoryColumnText(e, HistoryTimeColumn) : QString());
      report.PrintTab(lines[i]);
      report.NewLine();
    }
  }
}

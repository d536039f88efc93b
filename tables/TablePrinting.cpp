#include "tables/TablePrinting.h"

#include <algorithm>
#include <numeric>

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

QStringList TableRowList(TListKind kind, int n, QChar decimalSeparator) {
  QStringList rows;
  const std::vector<std::string> texts = BuildTableRowTexts(kind, n);
  rows.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) {
    QString row = QString::fromLatin1(text);
    if (decimalSeparator != u'.') row.replace(u'.', decimalSeparator);
    rows.append(row);
  }
  return rows;
}

QString TableCaption(TListKind kind, int n) { return QString::fromStdString(TableCaptionText(kind, n)); }

void PrintTableReport(TBaseReport& report, TListKind kind, const QString& caption, const QStringList& rows) {
  PrintList(report, rows, TableRowDelimiter, LeftChars(caption, 255), TableValueHeading(kind));
}

// --- Tables of numbers --------------------------------------------------------

namespace {

constexpr double LargestPoints = 10;
constexpr double SmallestPoints = 8;
// Room beside the widest text of a column, besides the cell margins.
constexpr double ColumnRoom = 0.1;
constexpr int ShadeOfHighlightedRows = 15;
// The rows measured for the columns' widths.
constexpr int MeasuredRows = 3000;

double Margin(double unprintable) { return std::max(0.5, unprintable + 0.01); }

double PrintableWidth(const TPageGeometry& g) {
  return g.paper.width() - Margin(g.unprintableLeft) - Margin(g.unprintableRight);
}

QString Localised(const std::string& text, QChar decimalSeparator) {
  QString shown = QString::fromStdString(text);
  if (decimalSeparator != u'.') shown.replace(u'.', decimalSeparator);
  return shown;
}

// The rows measured: all of a small table, else evenly spread ones and the
// two ends.
std::vector<int> MeasuredRowsOf(const NumberTable& table) {
  std::vector<int> rows;
  const int count = table.RowCount();
  if (count <= MeasuredRows) {
    for (int row = 0; row < count; ++row) rows.push_back(row);
  } else {
    for (int i = 0; i < MeasuredRows; ++i) rows.push_back(static_cast<int>(static_cast<long long>(i) * (count - 1) / (MeasuredRows - 1)));
  }
  return rows;
}

// Each column's width in inches at a font size: its widest heading (bold) or
// cell, the cell margins and some room.
std::vector<double> ColumnWidths(TBaseReport& report, const NumberTable& table, double points, QChar separator) {
  std::vector<double> widths(static_cast<std::size_t>(table.ColumnCount()), 0);
  const std::vector<int> rows = MeasuredRowsOf(table);
  for (int c = 0; c < table.ColumnCount(); ++c) {
    report.SetFont(QStringLiteral("Arial"), points);
    report.SetBold(true);
    double widest = std::max(report.TextWidth(Localised(table.Heading(c), separator)),
                             report.TextWidth(Localised(table.SubHeading(c), separator)));
    report.SetBold(false);
    for (const int row : rows) widest = std::max(widest, report.TextWidth(Localised(table.Cell(row, c), separator)));
    widths[c] = widest + 2 * CellMargin + ColumnRoom;
  }
  return widths;
}

double Total(const std::vector<double>& widths) { return std::accumulate(widths.begin(), widths.end(), 0.0); }

// The number columns of each printed part: all in one where they fit, else
// as many as fit beside the first column.
std::vector<std::vector<int>> ColumnParts(const std::vector<double>& widths, double room) {
  std::vector<std::vector<int>> parts(1);
  double used = widths.empty() ? 0 : widths[0];
  for (std::size_t c = 1; c < widths.size(); ++c) {
    if (!parts.back().empty() && used + widths[c] > room) {
      parts.emplace_back();
      used = widths[0];
    }
    parts.back().push_back(static_cast<int>(c));
    used += widths[c];
  }
  return parts;
}

}  // namespace

namespace {

// How a table lies on a page at a font size: whether all its columns fit
// side by side, and how many pages it takes.
struct Fitting {
  bool fits = false;
  int pages = 0;
};

Fitting FitOnPage(const NumberTable& table, const TPageGeometry& page, double points, QChar separator) {
  TPageStream scratch;
  TBaseReport report(scratch, page);
  const std::vector<double> widths = ColumnWidths(report, table, points, separator);
  const double room = PrintableWidth(page);
  // The body as the page frame leaves it, and the lines a page's headings take.
  const double body = page.paper.height() - Margin(page.unprintableTop) - 0.5 - Margin(page.unprintableBottom) - 0.05;
  report.SetFont(QStringLiteral("Arial"), points);
  const int lines = static_cast<int>(std::floor(body / report.LineHeight() + 1e-9));
  const int headingLines = (table.Explanation().empty() ? 0 : 2) + 1 + (table.HasSubHeadings() ? 1 : 0);
  // A row is printed while two lines are left.
  const int rowsPerPage = std::max(1, lines - headingLines - 1);
  const int parts = static_cast<int>(ColumnParts(widths, room).size());
  return {Total(widths) <= room, parts * std::max(1, (table.RowCount() + rowsPerPage - 1) / rowsPerPage)};
}

// The font sizes tried, largest first.
constexpr double FontSizes[] = {LargestPoints, 9, SmallestPoints};

}  // namespace

bool NeedsLandscape(const NumberTable& table, const TPageGeometry& portrait) {
  // The fewest pages of those that fit, the larger font and then the
  // portrait page first; where nothing fits, the landscape page in parts.
  const TPageGeometry turned = TurnedGeometry(portrait);
  bool landscape = true;
  int fewest = 0;
  for (const double points : FontSizes) {
    for (const bool turn : {false, true}) {
      const Fitting f = FitOnPage(table, turn ? turned : portrait, points, u'.');
      if (f.fits && (fewest == 0 || f.pages < fewest)) fewest = f.pages, landscape = turn;
    }
  }
  return landscape;
}

TPageGeometry TurnedGeometry(const TPageGeometry& portrait) {
  TPageGeometry turned;
  turned.paper = portrait.paper.transposed();
  turned.unprintableLeft = portrait.unprintableBottom;
  turned.unprintableRight = portrait.unprintableTop;
  turned.unprintableTop = portrait.unprintableLeft;
  turned.unprintableBottom = portrait.unprintableRight;
  return turned;
}

TPageGeometry NumberTablePage(const NumberTable& table, const TPageGeometry& portrait) {
  return NeedsLandscape(table, portrait) ? TurnedGeometry(portrait) : portrait;
}

void PrintNumberTable(TBaseReport& report, const NumberTable& table, QChar separator) {
  const QString title = LeftChars(Localised(table.Title(), separator), 255);
  // The font that takes the fewest pages where the columns fit side by side
  // (the larger first), else the full size in parts.
  SetReportMargins(report);
  const TPageGeometry page{{report.PageWidth(), report.PageHeight()}, report.UnprintableLeft(),
                           report.UnprintableRight(), report.UnprintableTop(), report.UnprintableBottom()};
  double points = LargestPoints;
  int fewest = 0;
  for (const double size : FontSizes) {
    const Fitting f = FitOnPage(table, page, size, separator);
    if (f.fits && (fewest == 0 || f.pages < fewest)) fewest = f.pages, points = size;
  }
  const double room = report.PageWidth() - ReportMarginsWidth;
  const std::vector<double> widths = ColumnWidths(report, table, points, separator);
  const std::vector<std::vector<int>> parts = ColumnParts(widths, room);
  const bool subHeadings = table.HasSubHeadings();

  std::vector<int> columns;  // those of the part being printed
  const auto setTabs = [&](int shade) {
    report.ClearTabs();
    double x = ReportMarginLeft;
    for (const int c : columns) {
      report.SetTab(x, c == 0 ? pjLeft : pjRight, widths[c], CellMargin, blAll, shade);
      x += widths[c];
    }
  };
  const auto heading = [&] {
    PrintPageHeading(report, title);
    report.SetFont(QStringLiteral("Arial"), points);
    if (!table.Explanation().empty()) {
      report.SetItalic(true);
      report.PrintLn(Localised(table.Explanation(), separator));
      report.SetItalic(false);
      report.NewLine();
    }
    setTabs(0);
    report.SetBold(true);
    for (const int c : columns) report.PrintTab(Localised(table.Heading(c), separator));
    report.NewLine();
    if (subHeadings) {
      for (const int c : columns) report.PrintTab(Localised(table.SubHeading(c), separator));
      report.NewLine();
    }
    report.SetBold(false);
  };

  bool first = true;
  for (const std::vector<int>& part : parts) {
    columns = {0};
    columns.insert(columns.end(), part.begin(), part.end());
    if (!first) report.StartNewPage();
    first = false;
    heading();
    int shade = 0;
    for (int row = 0; row < table.RowCount(); ++row) {
      if (report.Aborted()) return;
      if (report.LinesLeftOnPage() < 2) {
        report.StartNewPage();
        heading();
        shade = 0;
      }
      const int wanted = table.Highlighted(row) ? ShadeOfHighlightedRows : 0;
      if (wanted != shade) setTabs(shade = wanted);
      for (const int c : columns) report.PrintTab(Localised(table.Cell(row, c), separator));
      report.NewLine();
    }
  }
}

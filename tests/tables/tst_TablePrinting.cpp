// Printed tables: headings on every page, the rows in their boxed cells,
// pagination.

#include <gtest/gtest.h>

#include "reports/BaseReport.h"
#include "reports/PageFrame.h"
#include "tables/TablePrinting.h"
#include "tests/reports/StreamInspection.h"

namespace {

TPageStream PrintTable(TListKind kind, int n, const TPageGeometry& geometry = {{8.5, 11}, 0, 0, 0, 0}) {
  TPageStream stream;
  TBaseReport report(stream, geometry);
  report.BeginReport();
  PrintTableReport(report, kind, TableCaption(kind, n), TableRowList(kind, n));
  return stream;
}

// The body rows of a page: the lines in Arial 10, as "i value".
QStringList BodyRows(const TPageStream& stream, int page, bool* headingBold = nullptr) {
  QStringList rows;
  std::map<long, std::vector<TextRun>> lines;
  for (const TextRun& run : TextRuns(stream, page))
    if (run.font.points == 10) lines[std::lround(run.baseline * 1000)].push_back(run);
  bool first = true;
  for (auto& [key, runs] : lines) {
    QStringList texts;
    for (const TextRun& run : runs) texts.append(run.text);
    if (first && headingBold) *headingBold = runs.front().font.bold && runs.back().font.bold;
    first = false;
    rows.append(texts.join(u' '));
  }
  return rows;
}

TEST(TablePrinting, OneRowTable) {
  const TPageStream stream = PrintTable(lkFactorials, 0);
  ASSERT_EQ(stream.PageCount(), 1);
  bool bold = false;
  EXPECT_EQ(BodyRows(stream, 1, &bold), QStringList({"Value Factorials", "0 1"}));
  EXPECT_TRUE(bold);
  EXPECT_TRUE(FindRun(TextRuns(stream, 1), QStringLiteral("Factorials up to N = 0")));
  EXPECT_EQ(CountItems(stream, 1, TPageItem::Line), 16);  // two boxed cells on two lines
}

TEST(TablePrinting, FullFactorialTableRunsOverPagesWithItsHeadings) {
  const TPageStream stream = PrintTable(lkFactorials, 1547);
  // Body 9.45 inches: 59 lines of Arial 10; the heading row and then rows
  // while at least two lines are left: 57 rows a page.
  const int pages = (1548 + 56) / 57;
  ASSERT_EQ(stream.PageCount(), pages);
  const QStringList expected = TableRowList(lkFactorials, 1547);
  QStringList printed;
  for (int page = 1; page <= pages; ++page) {
    bool bold = false;
    QStringList rows = BodyRows(stream, page, &bold);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.takeFirst(), QStringLiteral("Value Factorials")) << page;
    EXPECT_TRUE(bold) << page;
    EXPECT_EQ(rows.size(), page < pages ? 57 : 1548 - 57 * (pages - 1)) << page;
    printed += rows;
    const auto runs = TextRuns(stream, page);
    EXPECT_TRUE(FindRun(runs, QStringLiteral("Factorials up to N = 1547"))) << page;
    EXPECT_TRUE(FindRun(runs, QStringLiteral("Page %1.").arg(page))) << page;
  }
  QStringList rows = expected;
  for (QString& row : rows) row.replace(u'|', u' ');
  EXPECT_EQ(printed, rows);
}

TEST(TablePrinting, TitlesAndValueHeadingsByKind) {
  const struct {
    TListKind kind;
    const char* title;
    const char* heading;
    const char* caption;
  } cases[] = {
      {lkCoefficients, "Binomial Coefficients", "Coefficient", "Binomial Coefficients for N = 7"},
      {lkFactorials, "Factorials", "Factorials", "Factorials up to N = 7"},
      {lkPermutations, "Permutations", "Factorials", "Permutations for N = 7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableReportTitle(c.kind), QString::fromLatin1(c.title));
    EXPECT_EQ(TableValueHeading(c.kind), QString::fromLatin1(c.heading));
    EXPECT_EQ(TableCaption(c.kind, 7), QString::fromLatin1(c.caption));
    const TPageStream stream = PrintTable(c.kind, 7);
    EXPECT_EQ(BodyRows(stream, 1).first(), QStringLiteral("Value ") + QString::fromLatin1(c.heading));
    EXPECT_TRUE(FindRun(TextRuns(stream, 1), QString::fromLatin1(c.caption)));
  }
}

TEST(TablePrinting, ItemsWithoutDelimiterAreSkippedAndLongValuesCut) {
  TPageStream stream;
  // Narrow paper: the value column is 3.2 - 1 - 1.5 = 0.7 inch wide.
  TBaseReport report(stream, TPageGeometry{{3.2, 11}, 0, 0, 0, 0});
  report.BeginReport();
  const QString longValue = QStringLiteral("1.23456789012345678E4000");
  PrintList(report, {QStringLiteral("1|2"), QStringLiteral("no delimiter"), QStringLiteral("3|") + longValue,
                     QStringLiteral("4|5|6")},
            u'|', QStringLiteral("T"), QStringLiteral("Coefficient"));
  QStringList rows = BodyRows(stream, 1);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[1], QStringLiteral("1 2"));
  EXPECT_EQ(rows[3], QStringLiteral("4 5|6"));  // split at the first delimiter
  const QString cut = rows[2].mid(2);
  EXPECT_TRUE(longValue.startsWith(cut)) << cut.toStdString();
  EXPECT_LT(cut.size(), longValue.size());
  report.SetFont(QStringLiteral("Arial"), 10);
  EXPECT_LE(report.TextWidth(cut), 0.7 - 0.1);
  EXPECT_GT(report.TextWidth(longValue.left(cut.size() + 1)), 0.7 - 0.1);
}

}  // namespace

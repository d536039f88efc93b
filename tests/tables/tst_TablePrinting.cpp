// Printed tables: headings on every page, the rows in their boxed cells,
// pagination.

#include <gtest/gtest.h>

#include "reports/BaseReport.h"
#include "reports/PageFrame.h"
#include "tables/DistributionTable.h"
#include "tables/StatisticalTables.h"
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

// --- Tables of numbers ------------------------------------------------------------

namespace {

std::unique_ptr<DistributionTable> BinomialTable(int n, int decimals = 4) {
  Question q;
  q.distribution = ::Binomial;
  q.parameters[0] = FieldValue::Float(0.5L);
  q.parameters[1] = FieldValue::Integer(n);
  std::string rejection;
  return DistributionTable::Make(q, {0, static_cast<long double>(n), std::nullopt, decimals}, rejection);
}

TPageStream PrintOn(const NumberTable& table, const TPageGeometry& portrait, QChar separator = u'.') {
  TPageStream stream;
  TBaseReport report(stream, NumberTablePage(table, portrait));
  report.BeginReport();
  PrintNumberTable(report, table, separator);
  return stream;
}

}  // namespace

// A long table goes on over pages, each with the title and the headings; the
// rows in the calculator's range are shaded, and only they.
TEST(NumberTablePrinting, RowsOverPagesHeadedAndHighlighted) {
  const auto table = BinomialTable(150);
  ASSERT_TRUE(table);
  table->SetRange(ALeXLeB, 70, 80);
  const TPageGeometry letter{{8.5, 11}, 0, 0, 0, 0};
  const TPageStream stream = PrintOn(*table, letter);
  ASSERT_GT(stream.PageCount(), 1);
  EXPECT_EQ(stream.PageSize, QSizeF(8.5, 11));  // four columns fit upright
  QStringList rows;
  int shaded = 0;
  for (int page = 1; page <= stream.PageCount(); ++page) {
    QStringList lines = PageLines(stream, page);
    EXPECT_EQ(lines.takeFirst(), QStringLiteral("Binomial Distribution: p = 0.5, n = 150")) << page;
    EXPECT_EQ(lines.takeFirst(), QString::fromUtf8("k P(X = k) P(X \u2264 k) P(X \u2265 k)")) << page;
    EXPECT_EQ(lines.takeLast().right(QStringLiteral("Page %1.").arg(page).size()), QStringLiteral("Page %1.").arg(page));
    rows += lines;
    shaded += CountItems(stream, page, TPageItem::Fill);
  }
  ASSERT_EQ(rows.size(), 151);
  EXPECT_EQ(rows[75], QStringLiteral("75 0.0650 0.5325 0.5325"));
  EXPECT_EQ(shaded, 11 * 4);  // k = 70 .. 80, four cells each
}

// Where the portrait page is too narrow the page is turned; where even that
// is too narrow at 8 points, the columns go in parts, each with the first
// column; the numbers take the regional separator.
TEST(NumberTablePrinting, LandscapeAndPartsWhereTheTableIsWide) {
  const TPageGeometry a4{{8.27, 11.69}, 0.2, 0.2, 0.2, 0.2};
  const auto z = MakeStatisticalTable(StatisticalTableKind::Z);
  EXPECT_EQ(PrintOn(*z, a4).PageSize, QSizeF(8.27, 11.69));
  const auto f = MakeStatisticalTable(StatisticalTableKind::FCritical);
  const TPageStream stream = PrintOn(*f, a4, u',');
  EXPECT_EQ(stream.PageSize, QSizeF(11.69, 8.27));
  ASSERT_EQ(stream.PageCount(), 2);
  QStringList firstColumn, headings;
  for (int page = 1; page <= 2; ++page) {
    const QStringList lines = PageLines(stream, page);
    ASSERT_GT(lines.size(), 4) << page;
    EXPECT_EQ(lines[1], QString::fromUtf8("Entries are x with P(X > x) = \u03b1"));
    headings += lines[2].split(u' ').mid(3);  // after "ν₂ \ ν₁"
    EXPECT_TRUE(lines[3].startsWith(page == 1 ? QStringLiteral("1 161,4476 ") : QStringLiteral("1 248,0131 ")))
        << lines[3].toStdString();
  }
  // Every ν₁ once, in order, over the two parts.
  QStringList expected;
  for (int c = 1; c < f->ColumnCount(); ++c) expected.append(QString::fromStdString(f->Heading(c)));
  EXPECT_EQ(headings, expected);
}

// The report object, the page frame, page selection, text files, the page
// painter and PDF files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "controls/KyvoProgram.h"
#include "reports/BaseReport.h"
#include "reports/FilePrinter.h"
#include "reports/PageFrame.h"
#include "reports/PagePainter.h"
#include "reports/PageSelection.h"
#include "reports/PageStreamDevice.h"
#include "reports/TextReport.h"
#include "tests/reports/StreamInspection.h"

namespace {

// In inches, for positions that follow from plain sums. Values that depend on measured text get
// the wider 1e-4 or 1e-3.
constexpr double Tolerance = 1e-6;
// No unprintable borders, so the margins on this paper come out at their half-inch minimum.
const TPageGeometry Letter{{8.5, 11}, 0, 0, 0, 0};

// Arial's (and Liberation Sans') design: 2048 units to the em, digits 1139
// wide, lines 1854 + 434 + 67 apart.
double Em(double points) { return points / 72.0; }
// At 10 points a digit is 10 / 72 * 1139 / 2048 = 0.0772 inch wide.
double DigitWidth(double points) { return Em(points) * 1139 / 2048; }
// At 10 points a line is 10 / 72 * 2355 / 2048 = 0.1597 inch high, at 12 points 0.1917.
double ArialLineHeight(double points) { return Em(points) * (1854 + 434 + 67) / 2048; }

// Keeps SOURCE_DATE_EPOCH as the test found it.
class EpochGuard {
 public:
  // Both members read the old state before the body overwrites it. had_ is kept apart from old_
  // because qgetenv gives an empty array for an unset variable as well as for an empty one.
  explicit EpochGuard(const char* value) : had_(qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH")),
                                            old_(qgetenv("SOURCE_DATE_EPOCH")) {
    qputenv("SOURCE_DATE_EPOCH", value);
  }
  ~EpochGuard() {
    if (had_) qputenv("SOURCE_DATE_EPOCH", old_);
    else qunsetenv("SOURCE_DATE_EPOCH");
  }

 private:
  bool had_;
  QByteArray old_;
};

// Ten digits are measured together so that a small error in one advance adds up and shows. The
// second SetFont checks that the line height follows the font at once.
TEST(BaseReport, MeasuresWithArialMetrics) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.SetFont(QStringLiteral("Arial"), 10);
  EXPECT_NEAR(report.TextWidth(QStringLiteral("0123456789")), 10 * DigitWidth(10), 1e-4);
  EXPECT_NEAR(report.LineHeight(), ArialLineHeight(10), 1e-4);
  report.SetFont(QStringLiteral("Arial"), 12);
  EXPECT_NEAR(report.LineHeight(), ArialLineHeight(12), 1e-4);
}

TEST(BaseReport, SetFontTurnsStylesOffAndPrintMovesAlong) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  report.SetFont(QStringLiteral("Arial"), 12);
  report.SetBold(true);
  report.SetUnderline(true);
  // The same face and size again: the styles must go off even though nothing else about the font
  // changes.
  report.SetFont(QStringLiteral("Arial"), 12);
  EXPECT_FALSE(report.Font().bold);
  EXPECT_FALSE(report.Font().underline);

  report.SectionLeft = 1;
  report.SectionTop = 2;
  report.Home();
  report.Print(QStringLiteral("12"));
  report.SetBold(true);
  // Bold text goes on where the plain text ended, at 1 + 2 * 0.0927 = 1.185 inches, on the same
  // baseline. PrintLn then ends the line and NewLine leaves one empty, which puts the "6" two line
  // heights down.
  report.PrintLn(QStringLiteral("345"));
  report.NewLine();  // an empty line
  report.Print(QStringLiteral("6"));

  const auto runs = TextRuns(stream, 1);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_NEAR(runs[0].x, 1, Tolerance);
  EXPECT_NEAR(runs[1].x, 1 + 2 * DigitWidth(12), 1e-4);
  EXPECT_TRUE(runs[1].font.bold);
  EXPECT_NEAR(runs[0].baseline, runs[1].baseline, Tolerance);
  EXPECT_NEAR(runs[2].x, 1, Tolerance);
  EXPECT_NEAR(runs[2].baseline - runs[0].baseline, 2 * ArialLineHeight(12), 1e-4);
  // A baseline lies one ascent (1854 of 2048 units) below the top of its line: 2 + 0.1667 * 0.9053
  // = 2.151 inches.
  EXPECT_NEAR(runs[0].baseline, 2 + Em(12) * 1854 / 2048, 1e-3);
}

TEST(BaseReport, LinesLeftOnPageCountsWholeLinesAboveTheBottom) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.SetFont(QStringLiteral("Arial"), 10);
  report.SectionTop = 1;
  report.SectionBottom = 2;
  report.Home();
  const double h = ArialLineHeight(10);
  EXPECT_EQ(report.LinesLeftOnPage(), static_cast<int>(1 / h));  // 6
  // Five lines take 0.80 of the one inch, and the 0.20 left holds one more. After the sixth, 0.04
  // inch is left and holds none.
  for (int i = 0; i < 5; ++i) report.NewLine();
  EXPECT_EQ(report.LinesLeftOnPage(), 1);
  report.NewLine();
  EXPECT_EQ(report.LinesLeftOnPage(), 0);
  report.NewLine();
  EXPECT_EQ(report.LinesLeftOnPage(), 0);  // past the bottom: none, never negative
}

TEST(BaseReport, TabCellsAreBoxedAndCutTheirTextFromTheEnd) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  report.SetFont(QStringLiteral("Arial"), 10);
  report.SectionTop = 1;
  report.Home();
  // Room for 0.5 - 2 x 0.05 = 0.4 inch: five digits (0.386) fit, six do not.
  report.SetTab(1, pjLeft, 0.5, 0.05, blAll, 0);
  // This cell runs from 1.5 to 3.5 inches. Right-justified text ends at the inner margin, 3.45, so
  // the two digits start at about 3.30. The last argument is the shade of the fill; the first
  // tab's 0 records no fill at all.
  report.SetTab(1.5, pjRight, 2, 0.05, blTop | blBottom, 20);
  report.PrintTab(QStringLiteral("0123456789"));
  report.PrintTab(QStringLiteral("99"));
  report.NewLine();
  // The second cell of this row is never printed, so it adds neither a box nor a fill: the row
  // gives four lines and the counts below come to 4 + 2 + 4 = 10 lines and one fill.
  report.PrintTab(QStringLiteral("7"));  // the next line starts at the first tab again

  const auto runs = TextRuns(stream, 1);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, QStringLiteral("01234"));
  EXPECT_NEAR(runs[0].x, 1.05, Tolerance);
  EXPECT_EQ(runs[1].text, QStringLiteral("99"));
  EXPECT_NEAR(runs[1].x, 3.5 - 0.05 - 2 * DigitWidth(10), 1e-4);
  EXPECT_NEAR(runs[2].x, 1.05, Tolerance);

  const double h = ArialLineHeight(10);
  std::vector<std::pair<QPointF, QPointF>> lines;
  std::vector<QRectF> fills;
  // Lines and fills are collected in the order they were recorded, and the checks by index below
  // rely on it: sides of the first cell at 0 to 3, the second cell's top at 4.
  for (const TPageItem& item : stream.Pages[0].items) {
    if (item.kind == TPageItem::Line) lines.emplace_back(item.at, item.to);
    if (item.kind == TPageItem::Fill) fills.push_back(item.rect);
  }
  // First line: four sides of the first cell, top and bottom of the second;
  // second line: four sides again.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_NEAR(lines[0].first.x(), 1, Tolerance);     // left side
  EXPECT_NEAR(lines[0].second.y(), 1 + h, 1e-4);
  EXPECT_NEAR(lines[1].first.x(), 1.5, Tolerance);   // right side
  EXPECT_NEAR(lines[4].first.y(), 1, Tolerance);     // the second cell's top
  EXPECT_NEAR(lines[4].second.x(), 3.5, Tolerance);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_NEAR(fills[0].left(), 1.5, Tolerance);
  EXPECT_NEAR(fills[0].height(), h, 1e-4);
}

// Justification is against SectionLeft and SectionRight, not the paper: the centre is (1 + 7) / 2
// = 4 inches. A header hangs from SectionTop by its ascent, and a footer stands on SectionBottom
// with its descent (434 units) above it, at about 9.971 inches.
TEST(BaseReport, HeaderAndFooterLinesAreJustifiedAcrossTheBody) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  report.SetFont(QStringLiteral("Arial"), 10);
  report.SectionLeft = 1;
  report.SectionRight = 7;
  report.SectionTop = 1;
  report.SectionBottom = 10;
  report.Home();
  report.PrintHeader(QStringLiteral("00"), pjCenter);
  report.PrintFooter(QStringLiteral("00"), pjRight);
  report.PrintFooter(QStringLiteral("00"), pjLeft);
  const auto runs = TextRuns(stream, 1);
  const double w = 2 * DigitWidth(10);
  EXPECT_NEAR(runs[0].x, 4 - w / 2, 1e-4);
  EXPECT_NEAR(runs[0].baseline, 1 + Em(10) * 1854 / 2048, 1e-3);
  EXPECT_NEAR(runs[1].x, 7 - w, 1e-4);
  EXPECT_NEAR(runs[1].baseline, 10 - Em(10) * 434 / 2048, 1e-3);
  EXPECT_NEAR(runs[2].x, 1, Tolerance);
  EXPECT_NEAR(report.LineTop, 1, Tolerance);  // the position stays
}

// An aborted report goes on counting pages and telling the status, so code that is still printing
// needs no special case, but nothing reaches the stream any more. That is why CurrentPage is 3
// while the stream holds two pages.
TEST(BaseReport, StatusPerPageAndNothingRecordedAfterAbort) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  QStringList status;
  report.StatusLabel = [&](const QString& text) { status.append(text); };
  report.BeginReport();
  report.PrintLn(QStringLiteral("one"));
  report.StartNewPage();
  report.PrintLn(QStringLiteral("two"));
  report.AbortReport();
  report.PrintLn(QStringLiteral("lost"));
  report.StartNewPage();
  report.PrintLn(QStringLiteral("lost too"));
  EXPECT_EQ(status, QStringList({"Generating page 1", "Generating page 2", "Generating page 3"}));
  EXPECT_EQ(report.CurrentPage(), 3);
  ASSERT_EQ(stream.PageCount(), 2);
  EXPECT_EQ(stream.PageTexts(2), QStringList({"two"}));
}

// An unprintable border on all four sides, in inches, and the margin expected for it.
struct MarginCase {
  double border;
  double margin;
};

TEST(PageFrame, MarginsClearTheUnprintableBorders) {
  // The margin is half an inch, or the border plus 0.01 where that is more. 0.49 is the turning
  // point, as 0.49 + 0.01 is just 0.5; from there on the border decides, so 0.6 gives 0.61.
  const MarginCase cases[] = {{0, 0.5}, {0.3, 0.5}, {0.49, 0.5}, {0.6, 0.61}, {1.0, 1.01}};
  for (const MarginCase& c : cases) {
    TPageStream stream;
    TBaseReport report(stream, TPageGeometry{{8.5, 11}, c.border, c.border, c.border, c.border});
    SetReportMargins(report);
    EXPECT_DOUBLE_EQ(ReportMarginLeft, c.margin) << c.border;
    EXPECT_DOUBLE_EQ(ReportMarginRight, c.margin) << c.border;
    EXPECT_DOUBLE_EQ(ReportMarginTop, c.margin) << c.border;
    EXPECT_DOUBLE_EQ(ReportMarginBottom, c.margin) << c.border;
    EXPECT_DOUBLE_EQ(ReportMarginsWidth, 2 * c.margin) << c.border;
  }
  TPageStream stream;
  // Four different borders, given as left, right, top and bottom, show that no side is mixed up
  // with another. The width is the sum of the left and right margins: 0.5 + 0.71 = 1.21.
  TBaseReport report(stream, TPageGeometry{{8.5, 11}, 0.2, 0.7, 0.55, 0});
  SetReportMargins(report);
  EXPECT_DOUBLE_EQ(ReportMarginLeft, 0.5);
  EXPECT_DOUBLE_EQ(ReportMarginRight, 0.71);
  EXPECT_DOUBLE_EQ(ReportMarginTop, 0.56);
  EXPECT_DOUBLE_EQ(ReportMarginBottom, 0.5);
  EXPECT_DOUBLE_EQ(ReportMarginsWidth, 1.21);
}

TEST(PageFrame, TitleFooterAndBodyOnEveryPage) {
  const EpochGuard epoch("1700000000");  // Tue 14 Nov 2023 22:13:20 UTC
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  const QString owner = OwnerName;
  OwnerName = QStringLiteral("(Unknown)");
  TPageStream stream;
  // Just the top border is large: its margin becomes 0.61, and the body starts half an inch below
  // that, at 1.11. The body ends 0.55 above the paper's edge, which is 0.05 above the bottom
  // margin.
  TBaseReport report(stream, TPageGeometry{{8.5, 11}, 0, 0, 0.6, 0});
  report.BeginReport();
  PrintPageHeading(report, QStringLiteral("The Title"));
  EXPECT_NEAR(report.SectionTop, 0.61 + 0.5, Tolerance);
  EXPECT_NEAR(report.SectionBottom, 11 - 0.55, Tolerance);
  EXPECT_NEAR(report.SectionLeft, 0.5, Tolerance);
  EXPECT_NEAR(report.SectionRight, 8, Tolerance);
  EXPECT_NEAR(report.LineTop, 1.11, Tolerance);
  EXPECT_EQ(report.Font(), (TReportFont{QStringLiteral("Arial"), 10}));
  report.PrintTab(QStringLiteral("x"));  // no tab stops are left: printed at the position
  report.StartNewPage();
  PrintPageHeading(report, QStringLiteral("The Title"));
  // The globals go back before the first ASSERT, because a failing ASSERT returns from the test
  // and would leave them changed for the tests that follow.
  OwnerName = owner;
  QLocale::setDefault(QLocale::system());

  for (int page = 1; page <= 2; ++page) {
    const auto runs = TextRuns(stream, page);
    const TextRun* title = FindRun(runs, QStringLiteral("The Title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font, (TReportFont{QStringLiteral("Arial"), 14, true}));
    // A centred title has the same room on its right as title->x on its left, so what remains of
    // the 8.5 inches is its width. It has to be a plausible width, which a title printed at the
    // wrong place would not give.
    const double titleWidth = 8.5 - 2 * title->x;  // centred: as much room on both sides
    EXPECT_GT(titleWidth, 0.5);
    EXPECT_NEAR(title->baseline, 0.61 + Em(14) * 1854 / 2048, 1e-3);

    const TextRun* date = FindRun(runs, QStringLiteral("Tue, 14 Nov 2023 22:13"));
    const TextRun* owner = FindRun(runs, QStringLiteral("Printed by (Unknown)"));
    const TextRun* number = FindRun(runs, QStringLiteral("Page %1.").arg(page));
    ASSERT_TRUE(date && owner && number) << page;
    EXPECT_EQ(date->font, (TReportFont{QStringLiteral("Arial"), 8}));
    EXPECT_NEAR(date->x, 0.5, Tolerance);
    EXPECT_NEAR(date->baseline, owner->baseline, Tolerance);
    // The footer line stands on the bottom margin at 10.5 inches, and its baseline is one descent
    // of 8-point Arial higher, at about 10.476.
    EXPECT_NEAR(number->baseline, 11 - 0.5 - Em(8) * 434 / 2048, 1e-3);
    EXPECT_GT(number->x, 7.5);
  }
  const auto firstPage = TextRuns(stream, 1);  // kept: FindRun points into it
  const TextRun* x = FindRun(firstPage, QStringLiteral("x"));
  ASSERT_TRUE(x);
  EXPECT_NEAR(x->x, 0.5, Tolerance);
  EXPECT_NEAR(x->baseline, 1.11 + Em(10) * 1854 / 2048, 1e-3);
}

// The time is fixed in UTC, so the result does not depend on the machine's time zone. Both texts
// are made before the default locale is put back, and compared after that. The French names are
// checked as abbreviations with a full stop.
TEST(PageFrame, DateUsesTheLocalesNames) {
  const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  const QString french = ReportDateText(when);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const QString english = ReportDateText(when);
  QLocale::setDefault(QLocale::system());
  EXPECT_EQ(english, QStringLiteral("Tue, 14 Nov 2023 22:13"));
  EXPECT_TRUE(french.startsWith(QStringLiteral("mar."))) << french.toStdString();
  EXPECT_TRUE(french.contains(QStringLiteral("nov."))) << french.toStdString();
}

TEST(PageFrame, ClockFollowsSourceDateEpoch) {
  {
    // 86400 seconds are one day after the epoch, so midnight on 2 January 1970 is expected, in
    // UTC.
    const EpochGuard epoch("86400");
    EXPECT_EQ(ReportClock(), QDateTime(QDate(1970, 1, 2), QTime(0, 0), Qt::UTC));
  }
  {
    // A value that is not a number is passed over and the real clock is used. The 5 seconds allow
    // for the time between the two readings.
    const EpochGuard epoch("not a number");
    EXPECT_LE(std::llabs(ReportClock().secsTo(QDateTime::currentDateTime())), 5);
  }
}

// A selection text, the number of pages in the report, and the pages it should pick, in ascending
// order.
struct SelectionCase {
  const char* text;
  int pageCount;
  std::vector<int> pages;
};

// The items add up to a set: pages come out ascending and once each, whatever the order or
// overlap, so "1-3, e" of 6 pages gives 1, 2, 3, 4, 6. An open end of a range reaches to the first
// or last page, a range past the end is cut ("7, 2-9" of 4 gives 2, 3, 4), a reversed range picks
// nothing, and empty items are skipped.
TEST(PageSelection, ItemsPickPages) {
  const SelectionCase cases[] = {
      {"1", 5, {1}},
      {"2-3", 5, {2, 3}},
      {"-2", 5, {1, 2}},
      {"2-", 5, {2, 3, 4, 5}},
      {"-", 5, {1, 2, 3, 4, 5}},
      {"e", 5, {2, 4}},
      {"EVEN", 5, {2, 4}},
      {"o", 6, {1, 3, 5}},
      {"Odd", 6, {1, 3, 5}},
      {"a", 3, {1, 2, 3}},
      {"aLL", 3, {1, 2, 3}},
      {"5, 1,3-3", 5, {1, 3, 5}},
      {"4-2", 5, {}},
      {"7, 2-9", 4, {2, 3, 4}},
      {"1-3, e", 6, {1, 2, 3, 4, 6}},
      {"", 4, {}},
      {" 2 , ,3", 4, {2, 3}},
  };
  for (const SelectionCase& c : cases)
    EXPECT_EQ(SelectedPages(QString::fromLatin1(c.text), c.pageCount), c.pages) << c.text;
}

// The message names the part that could not be read, not the whole text: "2-x" complains about 'x'
// alone, and "1,evens" about 'evens'.
TEST(PageSelection, BadItemsRaiseTheIntegerMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"x", "'x' is not a valid integer value"},
      {"2-x", "'x' is not a valid integer value"},
      {"1,evens", "'evens' is not a valid integer value"},
      {"1.5", "'1.5' is not a valid integer value"},
  };
  for (const auto& [text, message] : cases) {
    try {
      SelectedPages(QString::fromLatin1(text), 5);
      // Reached when nothing was thrown, which is a failure too. The exception is caught by hand
      // because its message is compared as well as its type.
      ADD_FAILURE() << text;
    } catch (const EConvertError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

// Blanks are accepted before a number but not after it. A dollar sign starts a hexadecimal number,
// read as a 32-bit pattern, so $FFFFFFFF is -1, while decimal 2147483648 is one more than an int
// holds and is refused.
TEST(PageSelection, StrictWholeNumbers) {
  EXPECT_EQ(StrToInt(QStringLiteral("12")), 12);
  EXPECT_EQ(StrToInt(QStringLiteral("  -3")), -3);
  EXPECT_EQ(StrToInt(QStringLiteral("+7")), 7);
  EXPECT_EQ(StrToInt(QStringLiteral("$1F")), 31);
  EXPECT_EQ(StrToInt(QStringLiteral("$FFFFFFFF")), -1);
  for (const char* bad : {"", " ", "12 ", "1e3", "abc", "2147483648", "$", "--1"}) {
    try {
      StrToInt(QString::fromLatin1(bad));
      ADD_FAILURE() << bad;
    } catch (const EConvertError& error) {
      EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("'%1' is not a valid integer value").arg(bad));
    }
  }
}

TEST(TextFiles, DecodedLenientlyAndSplitIntoLines) {
  // The literal is split after \x9f because a hexadecimal escape takes in all the hex digits that
  // follow, and the "e" of "er" is one.
  EXPECT_EQ(DecodeTextBytes(QByteArray("gr\xc3\xb6\xc3\x9f" "er")), QStringLiteral("gr\u00f6\u00dfer"));
  // Not UTF-8: Windows-1252, byte for byte.
  EXPECT_EQ(DecodeTextBytes(QByteArray("caf\xe9 \x93q\x94 \x80\x81")),
            QStringLiteral("caf\u00e9 \u201cq\u201d \u20ac\u0081"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Holds the three kinds of line end, an empty line and a tab. The empty line is kept, the final
  // line end does not start another line, and the tab fills up to the next multiple of eight
  // columns: "a" and seven blanks.
  file.write("one\r\ntwo\rthree\n\na\tb\n");
  file.close();
  QStringList lines;
  QString error;
  ASSERT_TRUE(ReadTextFileLines(path, lines, error)) << error.toStdString();
  EXPECT_EQ(lines, QStringList({"one", "two", "three", "", "a       b"}));
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  EXPECT_FALSE(ReadTextFileLines(missing, lines, error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("cannot read '%1': ").arg(missing))) << error.toStdString();
  // A folder gets a message of its own, not the system's reason as for a missing file.
  EXPECT_FALSE(ReadTextFileLines(dir.path(), lines, error));
  EXPECT_EQ(error, QStringLiteral("cannot read '%1': it is a folder").arg(dir.path()));
}

// A FIFO is read as it comes, to its end; an endless device only to the
// limit, then refused.
TEST(TextFiles, ReadToAStatedSize) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // Opening a FIFO blocks until the other end is opened too, so the writer needs a thread of its
  // own; on one thread the test would wait for itself.
  std::thread writer([&] {
    QFile out(fifo);
    if (out.open(QIODevice::WriteOnly)) out.write("first\nsecond\n");
  });
  QStringList lines;
  QString error;
  // An EXPECT and not an ASSERT, because returning before join() would destroy a running
  // std::thread and end the whole program.
  EXPECT_TRUE(ReadTextFileLines(fifo, lines, error)) << error.toStdString();
  writer.join();
  EXPECT_EQ(lines, QStringList({"first", "second"}));
  EXPECT_FALSE(ReadTextFileLines(QStringLiteral("/dev/zero"), lines, error));
  EXPECT_EQ(error, QStringLiteral("cannot read '/dev/zero': it is larger than 4 MiB, the most a text report takes"));
}

TEST(TextFiles, PrintedWithTheFrameOnEveryPage) {
  QStringList lines;
  for (int i = 1; i <= 130; ++i) lines.append(QStringLiteral("Line %1").arg(i));
  // This is the tenth line. At Arial 10, 300 x's are about 21 inches long against a body of 7.5,
  // so they need three printed lines and the 130 lines become 132.
  lines[9] = QString(300, u'x');
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  PrintTextLines(report, lines, QStringLiteral("README File"), PrintPageHeading);

  // Body 11 - 0.5 - 0.55 - 0.5 = 9.45 inches: 59 lines of Arial 10 fit, and a
  // new page starts when fewer than two are left: 58 a page. The long line
  // takes three of them.
  ASSERT_EQ(stream.PageCount(), 3);
  QStringList printed;
  int marks = 0;
  for (int page = 1; page <= 3; ++page) {
    const auto runs = TextRuns(stream, page);
    EXPECT_TRUE(FindRun(runs, QStringLiteral("README File"))) << page;
    EXPECT_TRUE(FindRun(runs, QStringLiteral("Page %1.").arg(page))) << page;
    int body = 0;
    for (const TextRun& run : runs) {
      // The title is set in 14 points and the footer in 8, so the font alone tells body lines from
      // the frame.
      if (run.font != TReportFont{QStringLiteral("Arial"), 10}) continue;
      if (run.text == QStringLiteral("\u00bb")) {
        EXPECT_LT(run.x, 0.5) << "the wrap mark stands in the left margin";
        ++marks;
        continue;
      }
      printed.append(run.text), ++body;
    }
    // Two full pages hold 2 * 58 = 116 of the 132 printed lines, and the last page holds the other
    // 16.
    EXPECT_EQ(body, page < 3 ? 58 : 132 - 116) << page;
  }
  // The long line goes on over three printed lines, none past the right
  // margin (8 inches from the paper's left edge on Letter), every character
  // printed, the two after the first marked in the margin.
  EXPECT_EQ(marks, 2);
  const double body = 8.5 - 0.5 - 0.5;
  // Nine ordinary lines come before the long one, so its three pieces stand at 9, 10 and 11.
  // TextWidth measures in the report's current font, which is still the Arial 10 that the body was
  // printed in.
  for (int k = 9; k < 12; ++k) {
    EXPECT_LE(report.TextWidth(printed.value(k)), body);
    EXPECT_TRUE(printed.value(k).count(u'x') == printed.value(k).size());
  }
  EXPECT_GT(report.TextWidth(printed.value(9) + u'x'), body);  // each piece as long as fits
  for (int page = 1; page <= 3; ++page)
    for (const TextRun& run : TextRuns(stream, page)) {
      if (run.font == TReportFont{QStringLiteral("Arial"), 10}) {
        EXPECT_LE(run.x + report.TextWidth(run.text), 8.0 + 1e-9) << run.text.toStdString();
      }
    }
  // The three pieces are joined and put back as one entry, after which the printed lines must
  // equal the input. A character lost or doubled at a wrap would show here.
  const QString joined = printed.value(9) + printed.value(10) + printed.value(11);
  printed.remove(9, 3);
  printed.insert(9, joined);
  EXPECT_EQ(printed, lines);
}

TEST(TextFiles, EmptyFilePrintsTheFrameOnly) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  PrintTextLines(report, {}, QStringLiteral("What's New File"), PrintPageHeading);
  ASSERT_EQ(stream.PageCount(), 1);
  EXPECT_EQ(stream.PageTexts(1).size(), 4);  // title, date, owner, page number
}

// Whether a pixel is nearly black / nearly white.
bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 60; }
// A grey between 60 and 200 is neither dark nor light, so a point sampled on a smoothed edge fails
// both ways; the points below are chosen well inside or outside a shape.
bool Light(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) > 200; }

TEST(PagePainter, InchesScaleWithTheResolution) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  report.SetFont(QStringLiteral("Arial"), 36);
  report.SectionLeft = 1;
  report.SectionTop = 3;
  report.Home();
  // An empty text still draws its cell, and without box lines the fill is all there is to see.
  report.SetTab(1, pjLeft, 1, 0, blNone, 100);  // a black inch-wide cell
  report.PrintTab(QString());
  report.NewLine();
  report.Print(QStringLiteral("\u2588\u2588\u2588"));  // full blocks

  // The same inches are sampled at both resolutions, so a size that was fixed in pixels would miss
  // at one of them.
  for (const double ppi : {40.0, 100.0}) {
    QImage image(static_cast<int>(8.5 * ppi), static_cast<int>(11 * ppi), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, stream, 1, ppi);
    painter.end();
    // A 36-point line is 0.575 inch high, so the middle of the cell is at 3.29 inches, which is
    // row 328 at 100 pixels per inch. The cell runs from 1 to 2 inches across; 2.2 and 0.8 lie on
    // either side of it.
    const int cellMiddleY = static_cast<int>((3 + ArialLineHeight(36) / 2) * ppi);
    EXPECT_TRUE(Dark(image, static_cast<int>(1.5 * ppi), cellMiddleY)) << ppi;
    EXPECT_TRUE(Light(image, static_cast<int>(2.2 * ppi), cellMiddleY)) << ppi;
    EXPECT_TRUE(Light(image, static_cast<int>(0.8 * ppi), cellMiddleY)) << ppi;
    // The blocks of the second line stand just under the cell.
    const int textY = static_cast<int>((3 + ArialLineHeight(36) * 1.5) * ppi);
    EXPECT_TRUE(Dark(image, static_cast<int>(1.2 * ppi), textY)) << ppi;
    EXPECT_TRUE(Light(image, static_cast<int>(1.2 * ppi), static_cast<int>(6 * ppi))) << ppi;
  }
}

TEST(PageStreamDevice, RecordsDrawingsAsShapesAndTextInInches) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  // An area two inches wide and one high, one inch in and two down.
  TPageStreamDevice device(report, QRectF(1, 2, 2, 1));
  // The device counts 7200 units to the inch, so the area of 2 by 1 inches measures 14400 by 7200,
  // with its own origin at the top left corner.
  EXPECT_EQ(device.Bounds(), QRectF(0, 0, 14400, 7200));
  EXPECT_EQ(device.width(), 14400);
  {
    QPainter painter(&device);
    painter.setPen(QPen(Qt::red, 72));  // a hundredth of an inch
    painter.setBrush(Qt::blue);
    // Points are divided by 7200 and moved by the area's corner (1, 2): (7200, 3600) becomes (2,
    // 2.5).
    painter.drawPolygon(QPolygonF{{0, 0}, {7200, 0}, {7200, 3600}});
    // A pen of width 0 is Qt's thinnest line at any scale, and must be recorded as 0. The polyline
    // is open and must come out without a fill although the blue brush is still set.
    painter.setPen(QPen(Qt::green, 0, Qt::DashLine));
    painter.drawPolyline(QPolygonF{{0, 7200}, {3600, 0}, {7200, 7200}});
    painter.fillRect(QRectF(0, 0, 720, 720), QColor(10, 20, 30));
    // Moved and halved: the font's printed size halves too.
    painter.translate(7200, 3600);
    painter.scale(0.5, 0.5);
    painter.setPen(QColor(0x00, 0x00, 0x80));
    painter.setFont(ReportQFont(TReportFont{QStringLiteral("Arial"), 20, true}));
    painter.drawText(QPointF(0, 0), QStringLiteral("P(X \u2264 A)"));
  }
  const auto& items = stream.Pages.at(0).items;
  // One item for each drawing call, in the order of the calls; the indexes below depend on that.
  ASSERT_EQ(items.size(), 4u);
  const TPageItem& triangle = items[0];
  EXPECT_EQ(triangle.kind, TPageItem::Shape);
  EXPECT_TRUE(triangle.closed);
  EXPECT_EQ(triangle.points, (QPolygonF{{1, 2}, {2, 2}, {2, 2.5}}));
  EXPECT_EQ(triangle.fill, QColor(Qt::blue));
  EXPECT_TRUE(triangle.outline);
  EXPECT_EQ(triangle.colour, QColor(Qt::red));
  EXPECT_NEAR(triangle.pen, 0.01, Tolerance);
  const TPageItem& line = items[1];
  EXPECT_FALSE(line.closed);
  EXPECT_FALSE(line.fill.isValid());
  EXPECT_EQ(line.points, (QPolygonF{{1, 3}, {1.5, 2}, {2, 3}}));
  EXPECT_EQ(line.penStyle, Qt::DashLine);
  EXPECT_EQ(line.pen, 0);
  // A fillRect is recorded as a closed shape without an outline. Its 720 units are 0.1 inch.
  const TPageItem& square = items[2];
  EXPECT_TRUE(square.closed);
  EXPECT_FALSE(square.outline);
  EXPECT_EQ(square.fill, QColor(10, 20, 30));
  EXPECT_EQ(square.points.boundingRect(), QRectF(1, 2, 0.1, 0.1));
  const std::vector<TextRun> runs = TextRuns(stream, 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, QStringLiteral("P(X \u2264 A)"));
  EXPECT_NEAR(runs[0].x, 2, Tolerance);
  EXPECT_NEAR(runs[0].baseline, 2.5, Tolerance);
  EXPECT_NEAR(runs[0].font.points, 10, Tolerance);
  EXPECT_TRUE(runs[0].font.bold);
  // The recorded face may be a substitute for Arial, so the family with the same metrics is
  // compared, not the name.
  EXPECT_EQ(MetricTwinFamily(runs[0].font.face), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(items[3].colour, QColor(0x00, 0x00, 0x80));

  // Played back, the shapes stand where they were drawn, in their colours.
  const double ppi = 100;
  QImage image(850, 1100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, stream, 1, ppi);
  painter.end();
  // At 100 pixels per inch this point is (1.8, 2.1) inches. The slanted side is at 2.4 inches
  // there, so the point lies above it, inside. At 1.2 across the side is at 2.1, so the next
  // point, 2.4 down, lies outside.
  EXPECT_EQ(image.pixel(180, 210) & 0xFFFFFF, 0x0000FFu);  // inside the triangle
  EXPECT_EQ(image.pixel(120, 240) & 0xFFFFFF, 0xFFFFFFu);  // beside it
  // The square covers a corner of the triangle. Finding its colour, 10, 20, 30 or 0A141E, shows
  // that items are painted in the order they were recorded.
  EXPECT_EQ(image.pixel(105, 205) & 0xFFFFFF, 0x0A141Eu);  // the square drawn last
  EXPECT_EQ(qRed(image.pixel(200, 200)), 255);              // the red outline's corner

  // Nothing more is recorded once the report is aborted.
  report.AbortReport();
  // A painter can still be opened on the device and draw without an error; the calls just leave no
  // items behind.
  QPainter more(&device);
  more.drawLine(QPointF(0, 0), QPointF(100, 100));
  more.end();
  EXPECT_EQ(stream.Pages.at(0).items.size(), 4u);
}

// Blank pages are enough, as only page numbers are worked out here. With no range or selection
// set, the whole stream is printed.
TEST(FilePrinter, PagesAndCopiesInPrintingOrder) {
  TPageStream stream;
  stream.Pages.resize(5);
  TFilePrinter printer(&stream);
  EXPECT_EQ(printer.PagesToPrint(), (std::vector<int>{1, 2, 3, 4, 5}));
  printer.FirstPage = 2;
  printer.LastPage = 3;
  EXPECT_EQ(printer.PagesToPrint(), (std::vector<int>{2, 3}));
  printer.SelectionText = QStringLiteral("odd");  // a selection wins over the range
  // Page 1 and page 5 lie outside the range of 2 to 3 that is still set, so the range has no part
  // in the result.
  EXPECT_EQ(printer.PagesToPrint(), (std::vector<int>{1, 3, 5}));

  // The last argument chooses collating: true repeats the whole set, 2 3 2 3, and false repeats
  // each page in its place, 2 2 3 3. A copy count of zero or less prints one copy.
  EXPECT_EQ(TFilePrinter::PrintOrder({2, 3}, 2, true), (std::vector<int>{2, 3, 2, 3}));
  EXPECT_EQ(TFilePrinter::PrintOrder({2, 3}, 2, false), (std::vector<int>{2, 2, 3, 3}));
  EXPECT_EQ(TFilePrinter::PrintOrder({2, 3}, 0, false), (std::vector<int>{2, 3}));
  EXPECT_EQ(TFilePrinter::PrintOrder({2, 3}, -3, true), (std::vector<int>{2, 3}));
}

// Runs the pdftotext program, which has to be installed; the "-" sends the text to standard
// output. If the program cannot be started the result is an empty string, and the checks on the
// text fail.
QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PdfFile, HoldsTheTextOfEveryPage) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  // The Greek letter and the less-or-equal sign must come back as the same characters, which takes
  // a usable character mapping in the PDF and not just the right shapes.
  PrintTextLines(report, {QStringLiteral("Mean (\u03bc): 0.0000"), QStringLiteral("P (X \u2264 A)")},
                 QStringLiteral("A Title"), PrintPageHeading);
  report.StartNewPage();
  report.PrintLn(QStringLiteral("second page"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.pdf"));
  QString error;
  ASSERT_TRUE(WriteReportPdf(stream, path, QStringLiteral("A Title"), error)) << error.toStdString();
  const QString text = PdfText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("A Title"))) << text.toStdString();
  EXPECT_LT(text.indexOf(QStringLiteral("Mean (\u03bc): 0.0000")), text.indexOf(QStringLiteral("P (X \u2264 A)")));
  // The comparison above would also hold if the first text were missing, as indexOf then gives -1.
  // This line rules that out.
  EXPECT_GE(text.indexOf(QStringLiteral("Mean (\u03bc): 0.0000")), 0) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("second page")));
  // pdftotext ends each page with a form feed.
  EXPECT_EQ(text.count(u'\f'), 2);  // two pages
}

// Whether every object the cross-reference table lists starts where it says
// and the table where startxref says.
bool CrossReferencesHold(const QByteArray& pdf) {
  const qsizetype start = pdf.lastIndexOf("startxref\n");
  // Skips the ten characters of "startxref\n" and reads the offset on the next line. The last
  // occurrence counts, as a file can hold an earlier one.
  const qsizetype table = pdf.mid(start + 10).split('\n').first().trimmed().toLongLong();
  if (start < 0 || !pdf.mid(table).startsWith("xref\n0 ")) return false;
  // Past the five characters of "xref\n" stands the heading, such as "0 12": first object 0,
  // twelve entries.
  const QList<QByteArray> head = pdf.mid(table + 5).split('\n').first().split(' ');
  const int count = head.value(1).toInt();
  for (int i = 0; i < count; ++i) {
    // Entries are 20 bytes each: a ten-digit offset, a blank, a five-digit generation, a blank,
    // the letter n or f, and a two-byte line end. With the heading "0 12", entry 3 starts at table
    // + 5 + 4 + 1 + 60.
    const QByteArray entry = pdf.mid(table + 5 + head.join(' ').size() + 1 + 20 * i, 20);
    // The letter at index 17 is "n" for an object in use. Free entries, such as object 0, point at
    // no object and are skipped.
    if (entry.at(17) != 'n') continue;
    if (!pdf.mid(entry.left(10).toLongLong()).startsWith(QByteArray::number(i) + " 0 obj")) return false;
  }
  // A count that could not be read is 0, and a table of object 0 alone lists nothing in use;
  // neither proves anything, so both give false.
  return count > 1;
}

// The title, the creator and the author (the owner, where known; any
// characters, those the PDF's strings escape too) as pdfinfo reads them, in
// a file whose cross-references still hold.
TEST(PdfFile, SaysWhatItIsAndWhoMadeIt) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  report.PrintLn(QStringLiteral("first page"));
  report.StartNewPage();
  report.PrintLn(QStringLiteral("second page"));
  const QString saved = OwnerName;
  const struct {
    QString owner;
    const char* author;  // as pdfinfo shows it; null: no author
  } cases[] = {{QStringLiteral("Ada (\\Lovelace) éμ\r"), "Ada (\\Lovelace) éμ\r"},
               {QStringLiteral("(Unknown)"), nullptr},
               {QString(), nullptr}};
  for (const auto& c : cases) {
    // The author follows OwnerName as it is when the file is written, so one stream can serve all
    // the cases.
    OwnerName = c.owner;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QString error;
    ASSERT_TRUE(WriteReportPdf(stream, path, QStringLiteral("Normal (x) Answer"), error)) << error.toStdString();
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(process.waitForFinished());
    // Error output is added so that a complaint from pdfinfo about the file shows up in the
    // failure message.
    const QString info = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Normal (x) Answer"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Kyvo PDF Analysis"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2"))) << info.toStdString();
    if (c.author)
      EXPECT_TRUE(info.contains(QStringLiteral("Author:          ") + QString::fromUtf8(c.author))) << info.toStdString();
    else
      EXPECT_FALSE(info.contains(QStringLiteral("Author:"))) << info.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(CrossReferencesHold(file.readAll()));
    // The text is read again after the cross-references are checked, as a file can have a readable
    // information entry and still have lost its pages.
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("second page"))) << text.toStdString();
  }
  OwnerName = saved;
}

// A page choice that matches no page of the report is an error, told before
// any printer is asked.
TEST(FilePrinter, APageChoiceThatMatchesNoPageIsAnError) {
  TPageStream stream;
  stream.Pages.resize(1);
  const struct {
    const char* selection;
    int first, last;
    const char* message;
  } cases[] = {
      {"5", 1, 9999, "the page selection matches no page: '5', and the report has 1 page"},
      {"0", 1, 9999, "the page selection matches no page: '0', and the report has 1 page"},
      {"2-1", 1, 9999, "the page selection matches no page: '2-1', and the report has 1 page"},
      {"", 3, 9, "the page selection matches no page: pages 3 to 9, and the report has 1 page"},
  };
  for (const auto& c : cases) {
    TFilePrinter printer(&stream);
    printer.PrinterName = QStringLiteral("Kyvo No Such Printer");
    // An empty selection leaves the choice to the range, so the last case is reported as "pages 3
    // to 9" and the others by their quoted text.
    printer.SelectionText = QString::fromLatin1(c.selection);
    printer.FirstPage = c.first;
    printer.LastPage = c.last;
    QString error;
    // The printer named above does not exist, so a message about the pages, and not about the
    // printer, shows which check came first.
    EXPECT_FALSE(printer.PrintStream(error)) << c.selection;
    EXPECT_EQ(error, QString::fromLatin1(c.message));
  }
}

TEST(PdfFile, UnwritablePathLeavesNothing) {
  TPageStream stream;
  stream.Pages.resize(1);
  QTemporaryDir dir;
  // One path lies in a folder that does not exist, the other is itself a folder. Both must fail
  // with a message that names the path.
  const QString cases[] = {dir.filePath(QStringLiteral("missing/r.pdf")), dir.path()};
  for (const QString& path : cases) {
    QString error;
    EXPECT_FALSE(WriteReportPdf(stream, path, QString(), error)) << path.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
  }
  // The folder must be as empty as before: neither the missing folder nor a half-written file may
  // have been left in it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}  // namespace

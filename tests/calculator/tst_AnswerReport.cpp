// The answer report's page: every line, sign and Greek letter.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "calculator/AnswerReport.h"
#include "reports/BaseReport.h"
#include "tests/reports/StreamInspection.h"

namespace {

const TPageGeometry Letter{{8.5, 11}, 0, 0, 0, 0};

// The body's lines by number (1 is the first line under the frame), for the
// Arial 12 runs; styles as "b" (bold) and "u" (underlined).
struct BodyLine {
  QString text;
  QString style;
  // Lets EXPECT_EQ compare whole maps of lines, text and style together.
  bool operator==(const BodyLine&) const = default;
};
// Prints the report into a stream in memory and reads page 1 back. If pages is given, it receives
// the number of pages printed.
std::map<int, BodyLine> Body(const AnswerReportData& data, int* pages = nullptr) {
  TPageStream stream;
  TBaseReport report(stream, Letter);
  report.BeginReport();
  PrintAnswerReport(report, data);
  if (pages) *pages = stream.PageCount();
  // Selected again after printing, so that the line height and ascent below are those of Arial 12
  // whatever font the report ended with.
  report.SetFont(QStringLiteral("Arial"), 12);
  const double lineHeight = report.LineHeight();
  const double firstBaseline = 1.0 + report.Metrics().Ascent(report.Font());  // top margin 0.5 + 0.5
  std::map<int, BodyLine> body;
  for (const TextRun& run : TextRuns(stream, 1)) {
    // Text in other sizes is left out, since its baselines need not fall on the grid of 12 point
    // lines.
    if (run.font.points != 12) continue;
    const int line = static_cast<int>(std::lround((run.baseline - firstBaseline) / lineHeight)) + 1;
    QString style = QString(run.font.bold ? "b" : "") + (run.font.underline ? "u" : "");
    BodyLine& entry = body[line];
    // A line may be drawn in several runs. Their texts are joined in the order TextRuns gives
    // them, while the style kept is that of the last run.
    entry.text += run.text;
    entry.style = style;
  }
  return body;
}

// Turns the map back into plain text, with an empty line for each number the map does not have.
QString BodyText(const std::map<int, BodyLine>& body) {
  QStringList lines;
  // last is the number of the line written before. With a first entry at 3, the inner loop adds
  // empty lines for 1 and 2 and stops with last at 3; a next entry at 5 adds one more for 4.
  int last = 0;
  for (const auto& [number, line] : body) {
    while (++last < number) lines.append(QString());
    lines.append(line.text);
  }
  return lines.join(u'\n');
}

TEST(AnswerReport, TheExamplePageLineByLine) {
  Question q;
  q.distribution = Normal;
  q.range = XLeA;
  q.parameters[0] = FieldValue::Float(0);
  q.parameters[1] = FieldValue::Float(1);
  q.a = FieldValue::Float(1.96L);
  int pages = 0;
  const auto body = Body(AnswerReportDataFor(q, EvaluateQuestion(q), 4), &pages);
  // The numbers left out, such as 4, 6, 10 and 12, are the blank lines between the blocks. The
  // maps are compared whole, so 12 point text on one of them fails the test as well.
  const std::map<int, BodyLine> expected = {
      {3, {"Distribution Type: Normal Distribution", ""}},
      {5, {"Range: P (X \u2264 A)", ""}},
      {7, {"Mean (\u03bc): 0.0000", ""}},
      {8, {"Standard Deviation (\u03c3): 1.0000", ""}},
      {9, {"A: 1.9600", ""}},
      {11, {"Result", "bu"}},
      {13, {"Probability: 0.9750", "b"}},
  };
  EXPECT_EQ(body, expected) << BodyText(body).toStdString();
  EXPECT_EQ(pages, 1);

  // Answered with the classic algorithms, the page says so under the result.
  q.classic = true;
  std::map<int, BodyLine> classic = expected;
  classic[15] = {"Answered with the classic algorithms.", ""};
  EXPECT_EQ(Body(AnswerReportDataFor(q, EvaluateQuestion(q), 4)), classic);
}

// One row of the table in BodiesOfEveryKind; name is shown when the case fails.
struct BodyCase {
  const char* name;
  AnswerReportData data;
  const char* text;  // lines 3 to the end, '\n' between
};

// The report's data of a kind with one or two parameters (an empty second
// one for a kind with one).
AnswerReportData Data(int distribution, int range, int fixType, const char* first, const char* second, const char* a,
                      const char* b, const char* answer) {
  QStringList parameters{QString::fromUtf8(first)};
  // Tests the first character, so "" leaves the list with one parameter instead of adding an empty
  // second one.
  if (*second) parameters.append(QString::fromUtf8(second));
  return AnswerReportData{DistributionCaption(distribution), distribution, range, fixType, parameters,
                          QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(answer)};
}

TEST(AnswerReport, BodiesOfEveryKind) {
  // The answers are handed in as ready texts and nothing is evaluated, so these cases check
  // wording and layout, not arithmetic. For the inverse kinds, a is printed as the probability and
  // b as the fixed bound: with Fix A, "0.3", "0.5" and "1.2" become Probability: 0.3, A: 0.5 and
  // the result B: 1.2, and Fix B swaps the two letters. With one bound, b is not printed, as the
  // "2.0" of the first case shows.
  const BodyCase cases[] = {
      {"inverse normal, one bound, Fix A", Data(InverseNormal, XLtA, FixA, "0.0", "1.0", "0.95", "2.0", "1.645"),
       "Distribution Type: Inverse Normal Distribution\n\nRange: P (X < A)\n\nMean (\u03bc): 0.0\n"
       "Standard Deviation (\u03c3): 1.0\nProbability: 0.95\n\nResult\n\nA: 1.645"},
      {"inverse normal, two bounds, Fix A", Data(InverseNormal, ALtXLeB, FixA, "0", "1", "0.3", "0.5", "1.2"),
       "Distribution Type: Inverse Normal Distribution\n\nRange: P (A < X \u2264 B)\n\nMean (\u03bc): 0\n"
       "Standard Deviation (\u03c3): 1\nProbability: 0.3\nA: 0.5\n\nResult\n\nB: 1.2"},
      {"inverse normal, two bounds, Fix B", Data(InverseNormal, ALtXLeB, FixB, "0", "1", "0.3", "0.5", "-1.2"),
       "Distribution Type: Inverse Normal Distribution\n\nRange: P (A < X \u2264 B)\n\nMean (\u03bc): 0\n"
       "Standard Deviation (\u03c3): 1\nProbability: 0.3\nB: 0.5\n\nResult\n\nA: -1.2"},
      {"binomial joins without a blank", Data(Binomial, ALeXLeB, FixA, "0.5000000", "10", "3", "6", "0.7734375"),
       "Distribution Type: Binomial Distribution\n\nRange: P (A \u2264 X \u2264 B)\n\n"
       "Probability of Success (p):0.5000000\nNumber of Tests (n):10\nA: 3\nB: 6\n\nResult\n\nProbability: 0.7734375"},
      {"poisson", Data(Poisson, XLtAOrXGeB, FixA, "2.0", "", "1", "4", "0.5"),
       "Distribution Type: Poisson Distribution\n\nRange: P (X < A or X\u2265 B)\n\n"
       "Average Number of Successes in a given period (\u03bc): 2.0\nA: 1\nB: 4\n\nResult\n\nProbability: 0.5"},
      {"exponential", Data(Exponential, XLeAOrXGeB, FixB, "3.0", "", "1.0", "5.0", "0.1"),
       "Distribution Type: Exponential Distribution\n\nRange: P (X \u2264 A or X \u2265 B)\n\nMean (\u03bc): 3.0\n"
       "A: 1.0\nB: 5.0\n\nResult\n\nProbability: 0.1"},
      {"student t", Data(StudentT, XGeA, FixA, "10", "", "2.228", "", "0.025"),
       "Distribution Type: Student T Distribution\n\nRange: P (X \u2265 A)\n\nDegrees of Freedom: 10\n"
       "A: 2.228\n\nResult\n\nProbability: 0.025"},
      {"chi-square", Data(ChiSquare, XGtA, FixA, "3.0000", "", "7.8150", "", "0.0500"),
       "Distribution Type: Chi-Square Distribution\n\nRange: P (X > A)\n\nDegrees of Freedom: 3.0000\n"
       "A: 7.8150\n\nResult\n\nProbability: 0.0500"},
      {"f", Data(FisherF, ALtXLtB, FixA, "2.0", "27.0", "1.0", "3.4", "0.33"),
       "Distribution Type: F Distribution\n\nRange: P (A < X < B)\n\nNumerator DF (\u03bd\u2081): 2.0\n"
       "Denominator DF (\u03bd\u2082): 27.0\nA: 1.0\nB: 3.4\n\nResult\n\nProbability: 0.33"},
      {"inverse t, two bounds, Fix B", Data(InverseStudentT, ALtXLeB, FixB, "9.63", "", "0.95", "2.25", "-2.23"),
       "Distribution Type: Inverse Student T Distribution\n\nRange: P (A < X \u2264 B)\n\n"
       "Degrees of Freedom: 9.63\nProbability: 0.95\nB: 2.25\n\nResult\n\nA: -2.23"},
      {"inverse chi-square, two bounds, Fix A", Data(InverseChiSquare, XLtAOrXGtB, FixA, "4", "", "0.1", "0.5", "11"),
       "Distribution Type: Inverse Chi-Square Distribution\n\nRange: P (X < A or X > B)\n\n"
       "Degrees of Freedom: 4\nProbability: 0.1\nA: 0.5\n\nResult\n\nB: 11"},
      {"inverse f, one bound", Data(InverseFisherF, XGeA, FixA, "3", "16", "0.05", "", "3.24"),
       "Distribution Type: Inverse F Distribution\n\nRange: P (X \u2265 A)\n\nNumerator DF (\u03bd\u2081): 3\n"
       "Denominator DF (\u03bd\u2082): 16\nProbability: 0.05\n\nResult\n\nA: 3.24"},
      {"rejected input: the result label alone", Data(Binomial, XEqA, FixA, "1.5", "10", "3", "", ""),
       "Distribution Type: Binomial Distribution\n\nRange: P (X = A)\n\nProbability of Success (p):1.5\n"
       "Number of Tests (n):10\nA: 3\n\nResult\n\nProbability: "},
  };
  for (const BodyCase& c : cases) {
    const auto body = Body(c.data);
    const QString text = BodyText(body);
    EXPECT_EQ(text, QStringLiteral("\n\n") + QString::fromUtf8(c.text)) << c.name << "\n" << text.toStdString();
  }
}

TEST(AnswerReport, RangeCaptionsWithTheirSigns) {
  // The entries stand in the order of the range type numbers, because k indexes both this array
  // and RangeReportCaption. A new range type needs its caption at the matching place; without one,
  // the array's last entry would be a null pointer.
  const char* const captions[RangeTypeCount] = {
      "P (X = A)",          "P (X < A)",          "P (X \u2264 A)",          "P (X > A)",
      "P (X \u2265 A)",     "P (A < X < B)",      "P (A < X \u2264 B)",      "P (A \u2264 X < B)",
      "P (A \u2264 X \u2264 B)", "P (X < A or X > B)", "P (X < A or X\u2265 B)", "P (X \u2264 A or X > B)",
      "P (X \u2264 A or X \u2265 B)"};
  for (int k = 0; k < RangeTypeCount; ++k) EXPECT_EQ(RangeReportCaption(k), QString::fromUtf8(captions[k])) << k;
}

TEST(AnswerReport, FieldTextsAsTheWindowShowsThem) {
  Question q;
  q.distribution = Binomial;
  q.range = ALeXLeB;
  q.parameters[0] = FieldValue::Float(0.5L);
  q.parameters[1] = FieldValue::Integer(10);
  q.a = FieldValue::Integer(3);
  q.b = FieldValue::Integer(6);
  // Seven decimals apply to the Float field, 0.5 becoming "0.5000000", while the Integer fields
  // stay "10", "3" and "6". The answer is (120 + 210 + 252 + 210) / 1024 = 792 / 1024 = 0.7734375,
  // the chance of 3 to 6 successes in 10 tests.
  const AnswerReportData data = AnswerReportDataFor(q, EvaluateQuestion(q), 7);
  EXPECT_EQ(data, Data(Binomial, ALeXLeB, FixA, "0.5000000", "10", "3", "6", "0.7734375"));

  // A probability of success must lie within 0 to 1, so 1.5 gives no evaluation to print and the
  // answer text is empty.
  q.parameters[0] = FieldValue::Float(1.5L);  // rejected: no answer
  EXPECT_EQ(AnswerReportDataFor(q, EvaluateQuestion(q), 7).answer, QString());

  // Degrees of freedom are decimals for the precise algorithms, a whole
  // number for the classic Student t.
  Question t;
  t.distribution = StudentT;
  t.range = XLeA;
  t.parameters[0] = FieldValue::Float(9.63L);
  t.a = FieldValue::Float(2.228L);
  const AnswerReportData student = AnswerReportDataFor(t, EvaluateQuestion(t), 3);
  // The decimals asked for apply to the degrees of freedom too: 9.63 with three gives "9.630".
  EXPECT_EQ(student.parameters[0], QStringLiteral("9.630"));
  EXPECT_EQ(student.a, QStringLiteral("2.228"));
  EXPECT_EQ(student.answer, QStringLiteral("0.975"));  // 0.97450147
  EXPECT_FALSE(student.classic);
  t.classic = true;
  t.parameters[0] = FieldValue::Integer(10);
  const AnswerReportData classic = AnswerReportDataFor(t, EvaluateQuestion(t), 3);
  EXPECT_EQ(classic.parameters[0], QStringLiteral("10"));
  // At three decimals this is the same text as the precise answer for 9.63 degrees, so the answer
  // alone does not tell the two apart; the parameter's text and the classic flag do.
  EXPECT_EQ(classic.answer, QStringLiteral("0.975"));
  EXPECT_TRUE(classic.classic);

  // The F's two degrees of freedom; asked for the classic algorithms, which
  // it has not, it answers precisely and the report does not say classic.
  Question f;
  f.distribution = FisherF;
  f.range = XGtA;
  f.parameters[0] = FieldValue::Float(2);
  f.parameters[1] = FieldValue::Float(27);
  f.a = FieldValue::Float(3.354L);
  f.classic = true;
  const AnswerReportData fisher = AnswerReportDataFor(f, EvaluateQuestion(f), 4);
  // The range uses A alone, yet the unset b still comes out as "0.0000". With 2 and 27 degrees of
  // freedom the upper tail is (1 + 2 * 3.354 / 27) to the power -13.5, about 0.0500.
  EXPECT_EQ(fisher, Data(FisherF, XGtA, FixA, "2.0000", "27.0000", "3.3540", "0.0000", "0.0500"));
}

// The graph's items: every shape within the area and the graph's texts.
struct GraphItems {
  int shapes = 0;
  QRectF bounds;  // of every shape
  QStringList texts;
};
// Pages are counted from 1, as in TextRuns, hence the - 1 for the index.
GraphItems GraphOnPage(const TPageStream& stream, int page) {
  GraphItems g;
  for (const TPageItem& item : stream.Pages.at(page - 1).items) {
    if (item.kind == TPageItem::Shape) {
      ++g.shapes;
      // A null rectangle means no shape has been seen yet; the first shape then sets the bounds
      // and later ones widen them.
      g.bounds = g.bounds.isNull() ? item.points.boundingRect() : g.bounds.united(item.points.boundingRect());
    }
    // The size tells the graph's texts, at 9 points, from the 12 point lines of the body.
    if (item.kind == TPageItem::Text && stream.Fonts.at(item.font).points == 9) g.texts << item.text;
  }
  return g;
}

TEST(AnswerReport, GraphBelowTheResultWhenAsked) {
  Question q;
  q.distribution = Normal;
  q.range = XLeA;
  q.parameters[0] = FieldValue::Float(0);
  q.parameters[1] = FieldValue::Float(1);
  q.a = FieldValue::Float(1.96L);
  const Evaluation e = EvaluateQuestion(q);
  const AnswerReportData data = AnswerReportDataFor(q, e, 4);
  const AnswerGraph graph{{q, e, 4}, QColor(0x80, 0x00, 0x00)};

  // The 11 inch page has room for the graph under the result, the 7 inch page has not.
  for (const double height : {11.0, 7.0}) {
    SCOPED_TRACE(height);
    TPageStream stream;
    TBaseReport report(stream, TPageGeometry{{8.5, height}, 0, 0, 0, 0});
    report.BeginReport();
    PrintAnswerReport(report, data, &graph);
    // On short paper the graph goes to a page of its own, with the frame.
    const int page = height > 10 ? 1 : 2;
    // page serves both as the expected page count and as the page holding the graph. The test
    // stops here on a mismatch, because GraphOnPage would otherwise read a page that may not
    // exist.
    ASSERT_EQ(stream.PageCount(), page);
    const std::vector<TextRun> firstPage = TextRuns(stream, 1);
    // The result line stays on page 1 at both heights, even when the graph moves to page 2.
    const TextRun* result = FindRun(firstPage, QStringLiteral("Probability: 0.9750"));
    ASSERT_NE(result, nullptr);
    const GraphItems g = GraphOnPage(stream, page);
    EXPECT_GT(g.shapes, 5);
    // Within a 6 x 3 inch area centred in the body, under the result.
    EXPECT_GE(g.bounds.left(), 1.25 - 1e-9);
    // Centring 6 inches on 8.5 leaves (8.5 - 6) / 2 = 1.25 on each side, so the area runs from
    // 1.25 to 7.25. The 1e-9 allows for floating-point rounding.
    EXPECT_LE(g.bounds.right(), 7.25 + 1e-9);
    EXPECT_GT(g.bounds.width(), 5);
    // On page 1 the graph must start below the result's baseline; on a page of its own there is no
    // result above it, and the 1 inch top of the body is the limit.
    EXPECT_GE(g.bounds.top(), page == 1 ? result->baseline : 1.0);
    EXPECT_LE(g.bounds.bottom() - g.bounds.top(), 3);
    EXPECT_LE(g.bounds.bottom(), height - 0.55);
    EXPECT_TRUE(g.texts.contains(QStringLiteral("P(X \u2264 A) = 0.9750")));
    EXPECT_TRUE(g.texts.contains(QStringLiteral("A = 1.9600")));
    EXPECT_TRUE(g.texts.contains(QStringLiteral("0")));
    if (page == 2) {
      // The title as the first run shows that the page added for the graph got its frame too.
      EXPECT_EQ(TextRuns(stream, 2).front().text, QString::fromLatin1(AnswerPageTitle));
    }
    // The shading in the colour given, lightened on the paper.
    bool shaded = false;
    // The expected fill is the graph's colour at 30 percent over white: red 255 - 0.3 * (255 -
    // 128) is about 217, or 0xD9, and green and blue 255 - 0.3 * 255 are about 179, or 0xB3.
    for (const TPageItem& item : stream.Pages.at(page - 1).items)
      shaded = shaded || (item.kind == TPageItem::Shape && item.fill == QColor(0xD9, 0xB3, 0xB3));
    EXPECT_TRUE(shaded);
  }

  // Without a graph, or for a question without one, the page has no shapes.
  for (const AnswerGraph* g : {static_cast<const AnswerGraph*>(nullptr), &graph}) {
    TPageStream stream;
    TBaseReport report(stream, Letter);
    report.BeginReport();
    // Holds the question with a default Evaluation, so there is no answer to draw. The loop
    // variable just chooses between passing this and passing a null pointer; the graph it points
    // to is not printed.
    AnswerGraph none{{q, Evaluation{}, 4}};
    PrintAnswerReport(report, data, g ? &none : nullptr);
    EXPECT_EQ(CountItems(stream, 1, TPageItem::Shape), 0);
  }
}

}  // namespace

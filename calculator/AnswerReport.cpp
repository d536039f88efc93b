/*
 * Prepares an answer as text and prints it as a report page. AnswerReportDataFor turns a question
 * and its evaluation into strings, along with the few flags the layout depends on.
 * PrintAnswerReport then works from that data, looking up the distribution's row again only for
 * its captions and its kind. For a bound question the a field carries the probability and the
 * answer carries the bound, so both functions must agree on that swap. A graph, when given, is
 * drawn last, below the text.
 */
#include "calculator/AnswerReport.h"

#include <QPainter>
#include <algorithm>

#include "controls/KyvoConvert.h"
#include "engine/Kinds.h"
#include "plot/GraphPainter.h"
#include "reports/BaseReport.h"
#include "reports/PageFrame.h"
#include "reports/PageStreamDevice.h"
#include "reports/ReportFonts.h"

namespace {

// The signs and Greek letters of the report, in the body's own font.
const QString LE = QStringLiteral("\u2264");
const QString GE = QStringLiteral("\u2265");

}  // namespace

// Gives an empty string for a kind that has no row.
QString DistributionCaption(int kind) {
  const DistributionRow* row = FindDistribution(kind);
  return row ? QString::fromUtf8(row->caption) : QString();
}

QString RangeReportCaption(int range) {
  switch (range) {
    case XEqA: return QStringLiteral("P (X = A)");
    case XLtA: return QStringLiteral("P (X < A)");
    case XLeA: return QStringLiteral("P (X ") + LE + QStringLiteral(" A)");
    case XGtA: return QStringLiteral("P (X > A)");
    case XGeA: return QStringLiteral("P (X ") + GE + QStringLiteral(" A)");
    case ALtXLtB: return QStringLiteral("P (A < X < B)");
    case ALtXLeB: return QStringLiteral("P (A < X ") + LE + QStringLiteral(" B)");
    case ALeXLtB: return QStringLiteral("P (A ") + LE + QStringLiteral(" X < B)");
    case ALeXLeB: return QStringLiteral("P (A ") + LE + QStringLiteral(" X ") + LE + QStringLiteral(" B)");
    case XLtAOrXGtB: return QStringLiteral("P (X < A or X > B)");
    // No blank before the sign.
    case XLtAOrXGeB: return QStringLiteral("P (X < A or X") + GE + QStringLiteral(" B)");
    case XLeAOrXGtB: return QStringLiteral("P (X ") + LE + QStringLiteral(" A or X > B)");
    case XLeAOrXGeB: return QStringLiteral("P (X ") + LE + QStringLiteral(" A or X ") + GE + QStringLiteral(" B)");
    default: return QString();
  }
}

// Works from the kind that answers the question, as AnsweringKind gives it, so caption, parameters
// and whole-number formatting all come from that one row. Without a row the parameters stay empty
// and nothing counts as discrete.
AnswerReportData AnswerReportDataFor(const Question& question, const Evaluation& evaluation, int decimals) {
  // As the window's fields show them: whole numbers whole, the others as
  // entered (never cut), in the display rule unless the classic algorithms
  // answer.
  const bool fixedOnly = evaluation.classic;
  const auto text = [decimals, fixedOnly](const FieldValue& field, bool integer) {
    return integer ? WholeToText(field.asInteger) : EnteredNumberText(field.asFloat, decimals, fixedOnly);
  };
  // Computed values are formatted apart from entered ones: the classic algorithms get the fixed
  // form, the others the display rule.
  const auto answerText = [decimals, fixedOnly](long double v) {
    return fixedOnly ? FloatToFixedText(v, decimals) : DisplayNumberText(v, decimals);
  };
  AnswerReportData data;
  const int kind = AnsweringKind(question);
  data.distributionText = DistributionCaption(kind);
  data.distribution = kind;
  data.range = question.range;
  data.fixType = question.fixType;
  const DistributionRow* row = FindDistribution(kind);
  const bool discrete = row && row->discrete;
  const bool bound = AsksForBound(question);
  // Set only when a bound is asked of a kind that is not itself an inverse; an inverse kind is
  // recognised from its row when printing, and its caption gets no "finding the bound".
  data.findBound = bound && row && !row->IsInverse();
  if (row) {
    for (int i = 0; i < row->parameterCount; ++i)
      data.parameters.append(text(question.parameters[i], IsWholeParameter(row->parameters[i], question.classic)));
  }
  // A bound question of a discrete kind: the probability, the whole given end
  // and the whole bound found.
  data.a = text(question.a, discrete && !bound);
  data.b = text(question.b, discrete);
  // With any other outcome the answer and the bound's probability stay empty strings.
  if (evaluation.outcome == Evaluation::Outcome::Answered) {
    const bool wholeAnswer = discrete && bound;
    // A discrete bound is a whole number held in a long double, so it is converted and printed
    // without decimals.
    data.answer = wholeAnswer ? WholeToText(static_cast<std::int64_t>(evaluation.value)) : answerText(evaluation.value);
    if (evaluation.hasBoundProbability) data.boundProbability = answerText(evaluation.boundProbability);
  }
  data.classic = evaluation.classic;
  return data;
}

namespace {

// The graph, centred in the body below the print position.
void PrintGraph(TBaseReport& report, const AnswerGraph& graph) {
  const GraphModel model = MakeGraphModel(graph.answered);
  report.NewLine();
  // Nothing is drawn in this case, so the check comes before any page is started for the graph.
  if (!model.drawable) {
    // An answer the graph cannot draw honestly is said to have none.
    report.SetBold(false);
    report.PrintLn(QStringLiteral("No graph: ") + model.reason);
    return;
  }
  // The graph is not split: if the space left is less than its height, it moves to a new page,
  // which gets the same heading as the first.
  if (report.SectionBottom - report.LineTop < AnswerGraphHeight) {
    report.StartNewPage();
    PrintPageHeading(report, QString::fromLatin1(AnswerPageTitle));
  }
  // Half the spare width goes to the left. With a body 7 wide and a graph 5 wide the shift is 1; a
  // graph wider than the body starts at the left edge instead of before it.
  const double left = report.SectionLeft + std::max(0.0, (report.SectionRight - report.SectionLeft - AnswerGraphWidth) / 2);
  TPageStreamDevice device(report, QRectF(left, report.LineTop, AnswerGraphWidth, AnswerGraphHeight));
  GraphStyle style;
  style.font = ReportQFont(TReportFont{QStringLiteral("Arial"), 9});
  style.shading = graph.shading;
  style.fillBackground = false;  // the paper
  QPainter painter(&device);
  PaintGraph(painter, device.Bounds(), model, style);
  // Painting is finished before the report's own position is changed, and while the device still
  // exists.
  painter.end();
  // Moves the print position below the graph and back to the left edge, so later text would not
  // run over it.
  report.LineTop += AnswerGraphHeight;
  report.XPos = report.SectionLeft;
}

}  // namespace

void PrintAnswerReport(TBaseReport& report, const AnswerReportData& data, const AnswerGraph* graph) {
  const QString arial = QStringLiteral("Arial");
  PrintPageHeading(report, QString::fromLatin1(AnswerPageTitle));
  report.SetFont(arial, 12);
  report.NewLine();
  report.NewLine();

  report.PrintLn(QStringLiteral("Distribution Type: ") + data.distributionText +
                 (data.findBound ? QStringLiteral(", finding the bound") : QString()));
  report.NewLine();
  report.PrintLn(QStringLiteral("Range: ") + RangeReportCaption(data.range));
  report.NewLine();

  const DistributionRow* row = FindDistribution(data.distribution);
  // True for both ways of asking for a bound: a flagged question or a kind that is an inverse by
  // its row. It decides below which values are labelled as probability and which as an end of the
  // range.
  const bool inverse = data.findBound || (row && row->IsInverse());
  if (row) {
    // Stops at the shorter of the two lists, so data with fewer parameters than the row is not
    // read past its end.
    for (int i = 0; i < row->parameterCount && i < data.parameters.size(); ++i)
      report.PrintLn(QString::fromUtf8(row->parameters[i].reportCaption) + data.parameters[i]);
  }

  const bool fixA = data.fixType == FixA;
  // Relies on the ranges with A alone lying together in the enumeration, from XEqA to XGeA.
  if (data.range >= XEqA && data.range <= XGeA) {
    report.PrintLn((inverse ? QStringLiteral("Probability: ") : QStringLiteral("A: ")) + data.a);
  } else if (UsesBoundB(data.range)) {
    // Here a is the probability and b is the given end, whichever end that is. With FixA, a "0.95"
    // and b "3", this prints "Probability: 0.95" and "A: 3", and the result below is labelled "B:
    // ".
    if (inverse) {
      report.PrintLn(QStringLiteral("Probability: ") + data.a);
      report.PrintLn((fixA ? QStringLiteral("A: ") : QStringLiteral("B: ")) + data.b);
    } else {
      report.PrintLn(QStringLiteral("A: ") + data.a);
      report.PrintLn(QStringLiteral("B: ") + data.b);
    }
  }
  report.NewLine();

  report.SetBold(true);
  report.SetUnderline(true);
  report.PrintLn(QStringLiteral("Result"));
  report.SetUnderline(false);
  report.NewLine();
  QString result;
  // The label names the end that was not given. A range with A alone has no other end, so it is
  // "A: " whatever fixType says.
  if (inverse) result = (UsesBoundB(data.range) && fixA ? QStringLiteral("B: ") : QStringLiteral("A: ")) + data.answer;
  else result = QStringLiteral("Probability: ") + data.answer;
  report.PrintLn(result);
  // Empty when the evaluation carried no such probability, and then the line is left out.
  if (!data.boundProbability.isEmpty()) {
    report.SetBold(false);
    report.PrintLn(QStringLiteral("Probability at this bound: ") + data.boundProbability);
    report.SetBold(true);
  }
  if (data.classic) {
    report.SetBold(false);
    report.NewLine();
    report.PrintLn(QString::fromLatin1(ClassicAnswerLine));
  }
  // A null graph leaves the report as text only.
  if (graph) PrintGraph(report, *graph);
}

#include "calculator/AnswerReport.h"

#include <QPainter>
#include <algorithm>

#include "controls/KyvoConvert.h"
#include "plot/GraphPainter.h"
#include "reports/BaseReport.h"
#include "reports/PageFrame.h"
#include "reports/PageStreamDevice.h"
#include "reports/ReportFonts.h"

namespace {

const char* const DistributionCaptions[DistributionKindCount] = {
    "Normal Distribution",          "Inverse Normal Distribution",     "Binomial Distribution",
    "Poisson Distribution",         "Exponential Distribution",        "Student T Distribution",
    "Chi-Square Distribution",      "F Distribution",                  "Inverse Student T Distribution",
    "Inverse Chi-Square Distribution", "Inverse F Distribution",
};

// The signs and Greek letters of the report, in the body's own font.
const QString LE = QStringLiteral("\u2264");
const QString GE = QStringLiteral("\u2265");
const QString Mu = QStringLiteral("\u03BC");
const QString Sigma = QStringLiteral("\u03C3");

// Which fields the window reads as whole numbers, by distribution kind: the
// degrees of freedom of Student t only for the classic algorithm.
struct WholeFields {
  bool mean, sdev, bounds;
};
WholeFields WholeFieldsOf(int kind, bool classic) {
  switch (kind) {
    case Binomial: return {false, true, true};
    case Poisson: return {false, false, true};
    case StudentT: return {classic, false, false};
    default: return {false, false, false};
  }
}

}  // namespace

QString DistributionCaption(int kind) {
  return IsDistributionKind(kind) ? QString::fromLatin1(DistributionCaptions[kind]) : QString();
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

AnswerReportData AnswerReportDataFor(const Question& question, const Evaluation& evaluation, int decimals) {
  const WholeFields whole = WholeFieldsOf(question.distribution, question.classic);
  const auto text = [decimals](const FieldValue& field, bool integer) {
    return integer ? IntToText(field.asInteger) : FloatToFixedText(field.asFloat, decimals);
  };
  AnswerReportData data;
  data.distributionText = DistributionCaption(question.distribution);
  data.distribution = question.distribution;
  data.range = question.range;
  data.fixType = question.fixType;
  data.mean = text(question.mean, whole.mean);
  data.sdev = text(question.sdev, whole.sdev);
  data.a = text(question.a, whole.bounds);
  data.b = text(question.b, whole.bounds);
  if (evaluation.outcome == Evaluation::Outcome::Answered) data.answer = FloatToFixedText(evaluation.value, decimals);
  data.classic = evaluation.classic;
  return data;
}

namespace {

// The graph, centred in the body below the print position.
void PrintGraph(TBaseReport& report, const AnswerGraph& graph) {
  const GraphModel model = MakeGraphModel(graph.answered);
  if (!model.drawable) return;
  report.NewLine();
  if (report.SectionBottom - report.LineTop < AnswerGraphHeight) {
    report.StartNewPage();
    PrintPageHeading(report, QString::fromLatin1(AnswerPageTitle));
  }
  const double left = report.SectionLeft + std::max(0.0, (report.SectionRight - report.SectionLeft - AnswerGraphWidth) / 2);
  TPageStreamDevice device(report, QRectF(left, report.LineTop, AnswerGraphWidth, AnswerGraphHeight));
  GraphStyle style;
  style.font = ReportQFont(TReportFont{QStringLiteral("Arial"), 9});
  style.shading = graph.shading;
  style.fillBackground = false;  // the paper
  QPainter painter(&device);
  PaintGraph(painter, device.Bounds(), model, style);
  painter.end();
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

  report.PrintLn(QStringLiteral("Distribution Type: ") + data.distributionText);
  report.NewLine();
  report.PrintLn(QStringLiteral("Range: ") + RangeReportCaption(data.range));
  report.NewLine();

  const bool inverse = IsInverseKind(data.distribution);
  switch (data.distribution) {
    case Normal:
    case InverseNormal:
      report.PrintLn(QStringLiteral("Mean (") + Mu + QStringLiteral("): ") + data.mean);
      report.PrintLn(QStringLiteral("Standard Deviation (") + Sigma + QStringLiteral("): ") + data.sdev);
      break;
    case Binomial:
      report.PrintLn(QStringLiteral("Probability of Success (p):") + data.mean);
      report.PrintLn(QStringLiteral("Number of Tests (n):") + data.sdev);
      break;
    case Poisson:
      report.PrintLn(QStringLiteral("Average Number of Successes in a given period (") + Mu + QStringLiteral("): ") +
                     data.mean);
      break;
    case Exponential: report.PrintLn(QStringLiteral("Mean (") + Mu + QStringLiteral("): ") + data.mean); break;
    case StudentT:
    case ChiSquare:
    case InverseStudentT:
    case InverseChiSquare: report.PrintLn(QStringLiteral("Degrees of Freedom: ") + data.mean); break;
    case FisherF:
    case InverseFisherF:
      report.PrintLn(QStringLiteral("Numerator DF (\u03BD\u2081): ") + data.mean);
      report.PrintLn(QStringLiteral("Denominator DF (\u03BD\u2082): ") + data.sdev);
      break;
    default: break;
  }

  const bool fixA = data.fixType == FixA;
  if (data.range >= XEqA && data.range <= XGeA) {
    report.PrintLn((inverse ? QStringLiteral("Probability: ") : QStringLiteral("A: ")) + data.a);
  } else if (UsesBoundB(data.range)) {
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
  if (inverse) result = (UsesBoundB(data.range) && fixA ? QStringLiteral("B: ") : QStringLiteral("A: ")) + data.answer;
  else result = QStringLiteral("Probability: ") + data.answer;
  report.PrintLn(result);
  if (data.classic) {
    report.SetBold(false);
    report.NewLine();
    report.PrintLn(QString::fromLatin1(ClassicAnswerLine));
  }
  if (graph) PrintGraph(report, *graph);
}

#pragma once

// The answer report: the question on the calculator window and its answer,
// laid out on one page. The window's Print Answer and the command line's
// "report answer" both print through PrintAnswerReport.

#include <QColor>
#include <QString>
#include <QStringList>

#include "engine/Question.h"
#include "plot/GraphModel.h"

class TBaseReport;

// What the window shows, as the report prints it.
struct AnswerReportData {
  QString distributionText;  // the text shown in the distribution list
  int distribution = Normal;  // DistributionKind
  int range = XEqA;           // RangeType
  int fixType = FixA;         // inverse kinds with two bounds only
  // The texts of the kind's parameter fields, in the order of its row.
  QStringList parameters;
  // The texts of the fields A, B and Answer.
  QString a, b, answer;
  bool classic = false;  // a classic algorithm answered
  // A kind that is not an inverse kind asked for its bound; and what the bound
  // found gives, where that is not the probability asked for (a discrete kind).
  bool findBound = false;
  QString boundProbability;
  bool operator==(const AnswerReportData&) const = default;
};

inline constexpr const char* AnswerReportTitle = "PDF Details";
inline constexpr const char* AnswerPageTitle = "Kyvo Probability Distribution Function Analysis";
inline constexpr const char* ClassicAnswerLine = "Answered with the classic algorithms.";

// The distribution list's text of a distribution kind ("Normal
// Distribution"); empty for anything else.
QString DistributionCaption(int kind);
// The range type as printed: "P (X ≤ A)".
QString RangeReportCaption(int range);

// The fields' texts as the window shows them after Calculate with the given
// decimals: whole-number fields as integers, the others with the decimals;
// the answer empty when there is none; classic when a classic algorithm
// answered.
AnswerReportData AnswerReportDataFor(const Question& question, const Evaluation& evaluation, int decimals);

// The graph under the answer: the question as it was answered, and the
// colour of the shading (the preferences' heading colour in the window).
struct AnswerGraph {
  AnsweredQuestion answered;
  QColor shading = QColor(0x00, 0x00, 0x80);
};

// The graph's size on the page, in inches.
inline constexpr double AnswerGraphWidth = 6;
inline constexpr double AnswerGraphHeight = 3;

// The print handler's page: the page frame, then the distribution, the range,
// the parameters, the bounds and the bold result, and a line saying so when
// the classic algorithms answered; then, when graph is given and the question
// has one, the graph below, on the next page if it does not fit on this one.
void PrintAnswerReport(TBaseReport& report, const AnswerReportData& data, const AnswerGraph* graph = nullptr);

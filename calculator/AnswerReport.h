#pragma once

// The answer report: the question on the calculator window and its answer,
// laid out on one page. The window's Print Answer and the command line's
// "report answer" both print through PrintAnswerReport.

#include <QString>

#include "engine/Question.h"

class TBaseReport;

// What the window shows, as the report prints it.
struct AnswerReportData {
  QString distributionText;  // the text shown in the distribution list
  int distribution = Normal;  // DistributionKind
  int range = XEqA;           // RangeType
  int fixType = FixA;         // inverse kinds with two bounds only
  // The texts of the fields Mean, SDev, A, B and Answer.
  QString mean, sdev, a, b, answer;
  bool classic = false;  // a classic algorithm answered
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

// The print handler's page: the page frame, then the distribution, the range,
// the parameters, the bounds and the bold result, and a line saying so when
// the classic algorithms answered.
void PrintAnswerReport(TBaseReport& report, const AnswerReportData& data);

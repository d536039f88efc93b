/*
 * Runs the answer report through the report system, handing its print callback copies of the
 * answer data and of the graph, if one is given.
 */
#include "calculator/PrintAnswer.h"

#include <optional>

#include "reports/KyvoDM.h"

void RunAnswerReport(const AnswerReportData& data, const AnswerGraph* graph) {
  const std::optional<AnswerGraph> drawn = graph ? std::optional<AnswerGraph>(*graph) : std::nullopt;
  ProduceReport(
      QString::fromLatin1(AnswerReportTitle),
      [data, drawn](TBaseReport& report) { PrintAnswerReport(report, data, drawn ? &*drawn : nullptr); },
      QString::fromLatin1(AnswerPageTitle));
}

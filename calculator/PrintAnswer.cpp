#include "calculator/PrintAnswer.h"

#include "reports/KyvoDM.h"

void RunAnswerReport(const AnswerReportData& data) {
  ProduceReport(QString::fromLatin1(AnswerReportTitle), [data](TBaseReport& report) { PrintAnswerReport(report, data); });
}

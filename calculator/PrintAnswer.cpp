#include "calculator/PrintAnswer.h"

#include <QButtonGroup>

#include "calculator/PDFMain.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoPopupBox.h"
#include "reports/KyvoDM.h"

AnswerReportData AnswerReportDataFrom(const TPDFMainForm& form) {
  AnswerReportData data;
  data.distributionText = form.PDFType->currentText();
  data.distribution = form.DistributionIndex();
  data.range = form.RangeIndex();
  data.fixType = form.FixTypeIndex();
  data.mean = form.Mean->text();
  data.sdev = form.SDev->text();
  data.a = form.A->text();
  data.b = form.B->text();
  data.answer = form.Answer->text();
  data.classic = form.ClassicItem->isChecked();
  return data;
}

void RunAnswerReport(const AnswerReportData& data) {
  ProduceReport(QString::fromLatin1(AnswerReportTitle), [data](TBaseReport& report) { PrintAnswerReport(report, data); });
}

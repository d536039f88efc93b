// A developer's tool to look at the report windows without the rest of the
// program: kyvo_report_demo answer | table N | text FILE | long LINES.
// "long" prints a text of that many lines, for a generation long enough to
// see the status window.

#include <QApplication>
#include <QStringList>

#include "calculator/AnswerReport.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoProgram.h"
#include "reports/KyvoDM.h"
#include "reports/PageFrame.h"
#include "reports/TFView.h"
#include "reports/TextReport.h"
#include "tables/TablePrintRun.h"
#include "tables/TablePrinting.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  SetFormatSettings(SystemFormatSettings());
  InstallFontSubstitutions();
  QApplication::setFont(WindowFont());
  OwnerName = ReadOwnerName();
  KyvoDataLite = new TKyvoDataLite(&application);
  KyvoData = new TKyvoData(&application);

  const QStringList args = QApplication::arguments().mid(1);
  const QString what = args.value(0, QStringLiteral("answer"));
  if (what == u"answer") {
    Question q;
    q.distribution = Normal;
    q.range = XLeA;
    q.parameters[0] = FieldValue::Float(0);
    q.parameters[1] = FieldValue::Float(1);
    q.a = FieldValue::Float(1.96L);
    const AnswerReportData data = AnswerReportDataFor(q, EvaluateQuestion(q), 4);
    ProduceReport(QString::fromLatin1(AnswerReportTitle), [data](TBaseReport& r) { PrintAnswerReport(r, data); });
  } else if (what == u"table") {
    const int n = args.value(1, QStringLiteral("1547")).toInt();
    RunTablePrint(lkFactorials, TableCaption(lkFactorials, n), TableRowList(lkFactorials, n));
  } else if (what == u"text") {
    ViewTextFile(args.value(1), args.value(2), KyvoData->RepSys, PrintPageHeading);
  } else if (what == u"long") {
    QStringList lines;
    const int count = args.value(1, QStringLiteral("200000")).toInt();
    for (int i = 1; i <= count; ++i) lines.append(QStringLiteral("Line %1 of a long report").arg(i));
    ProduceReport(QStringLiteral("Long Report"), [lines](TBaseReport& r) {
      PrintTextLines(r, lines, QStringLiteral("Long Report"), PrintPageHeading);
    });
  }
  return 0;
}

// Without Liberation: on a machine with other fonts only (here DejaVu, wider
// than Arial), the report rows and the window's labels still do not overlap,
// because they are measured with the font actually used.

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "calculator/AnswerReport.h"
#include "calculator/PDFMain.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoMathLabel.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoStatusBar.h"
#include "engine/Question.h"
#include "reports/BaseReport.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPSetup.h"
#include "reports/PageFrame.h"
#include "reports/ReportFonts.h"
#include "reports/TextReport.h"
#include "tables/TablePrinting.h"
#include "tests/reports/StreamInspection.h"

namespace {

const QString DejaVuFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu");

// Every line of every page: the runs on one baseline lie side by side, and
// the lines lie below one another, each measured in its own font.
void CheckNoOverlap(const TPageStream& stream, const QString& what) {
  TReportMetrics metrics;
  for (int page = 1; page <= stream.PageCount(); ++page) {
    std::vector<TextRun> runs = TextRuns(stream, page);
    std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
      return a.baseline != b.baseline ? a.baseline < b.baseline : a.x < b.x;
    });
    for (std::size_t i = 1; i < runs.size(); ++i) {
      const TextRun& a = runs[i - 1];
      const TextRun& b = runs[i];
      if (std::abs(a.baseline - b.baseline) < 1e-9) {
        QVERIFY2(a.x + metrics.TextWidth(a.font, a.text) <= b.x + 1e-6,
                 qPrintable(QStringLiteral("%1, page %2: '%3' runs into '%4'").arg(what).arg(page).arg(a.text, b.text)));
      } else {
        QVERIFY2(b.baseline - metrics.Ascent(b.font) >= a.baseline + metrics.Descent(a.font) - 1e-6,
                 qPrintable(QStringLiteral("%1, page %2: '%3' lies on '%4'").arg(what).arg(page).arg(b.text, a.text)));
      }
    }
  }
}

// A label that shows a caption of one line.
bool Shown(const QLabel* label, const QWidget* window) {
  return label->isVisibleTo(window) && !label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull();
}

// Where a label's caption is drawn, in its parent: the caption's width in
// the label's own font, placed by its alignment.
QRect TextArea(const QLabel* label) {
  const QFontMetrics metrics = label->fontMetrics();
  const auto* math = qobject_cast<const TKyvoMathLabel*>(label);
  const QString caption = math ? TKyvoMathLabel::PlainCaption(label->text()) : QString(label->text()).remove(u'&');
  const QSize size(metrics.horizontalAdvance(caption), metrics.height());
  QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
  // The indent, as the label itself takes it: half an 'x' when it is not set
  // and the label has a frame.
  const int indent = label->indent() >= 0 ? label->indent() : label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
  if (label->alignment() & Qt::AlignLeft) inside.setLeft(inside.left() + indent);
  if (label->alignment() & Qt::AlignRight) inside.setRight(inside.right() - indent);
  return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, inside.translated(label->pos()));
}

// Every label of a window shows its whole caption and lies beside, not on,
// the controls and captions next to it.
void CheckLabels(QWidget* window, const QString& state, QStringList& faults) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!Shown(label, window)) continue;
    const QString where = QStringLiteral("%1: '%2'").arg(state, label->text());
    const QRect text = TextArea(label);
    if (!label->contentsRect().translated(label->pos()).contains(text))
      faults.append(where + QStringLiteral(" is cut off (its text is %1 pixels wide)").arg(text.width()));
    for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == label || !other->isVisibleTo(window) || other->inherits("QGroupBox")) continue;
      auto* otherLabel = qobject_cast<QLabel*>(other);
      if (otherLabel && !Shown(otherLabel, window)) continue;
      const QRect area = otherLabel ? TextArea(otherLabel) : other->geometry();
      if (text.intersects(area))
        faults.append(where + QStringLiteral(" lies on ") + other->objectName() + QStringLiteral(" (") +
                      (otherLabel ? otherLabel->text() : QString()) + QStringLiteral(")"));
    }
  }
}

}  // namespace

class TestOtherFonts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void onlyOtherFontsAreThere();
  void reportRows();
  void windowLabels();
};

void TestOtherFonts::initTestCase() {
  KyvoDataLite = new TKyvoDataLite(qApp);
  KyvoData = new TKyvoData(qApp);
  SetFormatSettings(FormatSettings{});
}

void TestOtherFonts::onlyOtherFontsAreThere() {
  QCOMPARE(QFontInfo(ReportQFont(TReportFont{QStringLiteral("Arial"), 10})).family(), QStringLiteral("DejaVu Sans"));
  QCOMPARE(QFontInfo(WindowFont()).family(), QStringLiteral("DejaVu Sans"));
}

void TestOtherFonts::reportRows() {
  for (int kind = Normal; kind <= StudentT; ++kind) {
    Question q;
    q.distribution = kind;
    q.range = XLeAOrXGeB;
    q.parameters[0] = kind == StudentT ? FieldValue::Integer(12) : FieldValue::Float(kind == Binomial ? 0.5L : 1234567.5L);
    q.parameters[1] = kind == Binomial ? FieldValue::Integer(40) : FieldValue::Float(2);
    q.a = FieldValue::Integer(1);
    q.b = FieldValue::Integer(2);
    TPageStream stream;
    TBaseReport report(stream, TPageGeometry{});
    report.BeginReport();
    PrintAnswerReport(report, AnswerReportDataFor(q, EvaluateQuestion(q), 10));
    CheckNoOverlap(stream, DistributionCaption(kind));
  }
  for (TListKind kind : {lkCoefficients, lkFactorials, lkPermutations}) {
    TPageStream stream;
    TBaseReport report(stream, TPageGeometry{});
    report.BeginReport();
    PrintTableReport(report, kind, TableCaption(kind, 200), TableRowList(kind, 200));
    CheckNoOverlap(stream, TableReportTitle(kind));
  }
  TPageStream stream;
  TBaseReport report(stream, TPageGeometry{});
  report.BeginReport();
  PrintTextLines(report, QStringList(80, QStringLiteral("A line of the readme, long enough to fill the width")),
                 QStringLiteral("README File"), PrintPageHeading);
  CheckNoOverlap(stream, QStringLiteral("README File"));
}

// The calculator window, whichever distribution and range is chosen, and the
// report setup dialog.
void TestOtherFonts::windowLabels() {
  QTemporaryDir store;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
  TPDFMainForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QStringList faults;
  for (int kind = Normal; kind <= StudentT; ++kind) {
    form.SelectDistribution(kind);
    form.PDFTypeChange();
    for (int range : {XLeA, ALeXLeB}) {
      form.SetRangeIndex(range);
      form.PDFRangeClick();
      QApplication::processEvents();
      CheckLabels(&form, QStringLiteral("%1, range %2").arg(DistributionCaption(kind)).arg(range), faults);
    }
  }
  // The lock key panels as they read where the keys' states are known.
  for (QLabel* panel : form.StatusBar->findChildren<QLabel*>())
    if (panel->text().endsWith(u':')) panel->setText(panel->text() + QStringLiteral(" Off"));
  CheckLabels(&form, QStringLiteral("Status bar"), faults);
  TKyvoRPSetupForm setup;
  setup.ReportSystem = &KyvoData->RepSys;
  setup.show();
  QVERIFY(QTest::qWaitForWindowExposed(&setup));
  CheckLabels(&setup, QStringLiteral("Report Setup"), faults);
  faults.removeDuplicates();
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Only DejaVu is there for this program: a font configuration of its own,
// read before the toolkit starts.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!QFileInfo(DejaVuFolder).isDir()) {
    std::printf("SKIP: the DejaVu fonts (fonts-dejavu-core) are not installed\n");
    return 77;
  }
  QTemporaryDir config;
  const QString conf = config.filePath(QStringLiteral("fonts.conf"));
  QFile file(conf);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  // The system's rules (which face stands for which), but only DejaVu's
  // files.
  file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir>"
                            "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include></fontconfig>\n")
                 .arg(DejaVuFolder, config.filePath(QStringLiteral("cache")))
                 .toUtf8());
  file.close();
  qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
  QApplication application(argc, argv);
  TestOtherFonts test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_OtherFonts.moc"

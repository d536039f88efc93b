// The calculator window and the table of kinds: the distribution list under
// its headings and the keys that move through it, Find the Bound, which turns
// any question around and never disagrees with the list, and a kind's
// parameters in their fields, the third in the left column. Real key and
// mouse events on the offscreen platform.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "calculator/PDFMain.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoPopupBox.h"
#include "engine/Kinds.h"
#include "tests/support/PlatformKeys.h"

namespace {

int KindNamed(const char* name) { return FindDistributionNamed(name)->number; }

}  // namespace

class TestCalculatorKinds : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void listHoldsEveryKindUnderHeadings();
  void keysMovePastTheHeadings();
  void findTheBoundIsTheInverseEntry();
  void findTheBound_data();
  void findTheBound();
  void fieldsOfEachKind_data();
  void fieldsOfEachKind();

 private:
  void Enter(TKyvoEdit3* field, const QString& text) {
    field->SetText(text);
    field->CommitText();
  }
  TPDFMainForm* form = nullptr;
  QStringList reportedErrors;
};

void TestCalculatorKinds::init() {
  static QTemporaryDir store;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
  reportedErrors.clear();
  SetApplicationErrorReporter([this](const QString& text) { reportedErrors.append(text); });
  form = new TPDFMainForm;
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestCalculatorKinds::cleanup() {
  delete form;
  form = nullptr;
  SetApplicationErrorReporter({});
}

// Every kind once, under one of three headings that cannot be chosen; the
// whole list shows without scrolling.
void TestCalculatorKinds::listHoldsEveryKindUnderHeadings() {
  const int kinds = static_cast<int>(DistributionRows().size());
  QCOMPARE(form->PDFType->count(), kinds + 3);
  QStringList headings;
  QList<int> seen;
  for (int i = 0; i < form->PDFType->count(); ++i) {
    const QVariant kind = form->PDFType->itemData(i);
    if (!kind.isValid()) {
      headings.append(form->PDFType->itemText(i));
      QVERIFY(!(form->PDFType->model()->flags(form->PDFType->model()->index(i, 0)) & Qt::ItemIsSelectable));
      continue;
    }
    seen.append(kind.toInt());
    QCOMPARE(form->PDFType->itemText(i), QString::fromUtf8(FindDistribution(kind.toInt())->caption));
  }
  QCOMPARE(headings, (QStringList{"Continuous", "Discrete", "Finding the Bound"}));
  std::sort(seen.begin(), seen.end());
  QCOMPARE(seen.size(), kinds);
  for (int k = 0; k < kinds; ++k) QCOMPARE(seen[k], k);
  QVERIFY(form->PDFType->maxVisibleItems() >= form->PDFType->count());
  // Under its heading: the gamma with the continuous kinds, the geometric with
  // the discrete ones, the inverse F with the bounds.
  const auto headingOf = [&](int kind) {
    for (int i = form->PDFType->findData(kind); i >= 0; --i)
      if (!form->PDFType->itemData(i).isValid()) return form->PDFType->itemText(i);
    return QString();
  };
  QCOMPARE(headingOf(KindNamed("gamma")), QStringLiteral("Continuous"));
  QCOMPARE(headingOf(KindNamed("geometric")), QStringLiteral("Discrete"));
  QCOMPARE(headingOf(InverseFisherF), QStringLiteral("Finding the Bound"));
}

// Up and Down go from kind to kind over a heading; a typed letter jumps to a
// kind, never to a heading.
void TestCalculatorKinds::keysMovePastTheHeadings() {
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  form->PDFType->setFocus();
  const auto key = [&](Qt::Key k) { platform_keys::Click(form->PDFType, k); };
  form->SelectDistribution(KindNamed("cauchy"));  // the last continuous entry
  key(Qt::Key_Down);
  QCOMPARE(form->DistributionIndex(), int(Binomial));
  key(Qt::Key_Up);
  QCOMPARE(form->DistributionIndex(), KindNamed("cauchy"));
  form->SelectDistribution(Normal);
  key(Qt::Key_Up);  // the first entry stays: above it is only the heading
  QCOMPARE(form->DistributionIndex(), int(Normal));
  key(Qt::Key_W);
  QCOMPARE(form->DistributionIndex(), KindNamed("weibull"));
  QTest::qWait(QApplication::keyboardInputInterval() + 100);  // a new search, not "wh"
  key(Qt::Key_H);
  QCOMPARE(form->DistributionIndex(), KindNamed("hypergeometric"));
  QTest::qWait(QApplication::keyboardInputInterval() + 100);
  key(Qt::Key_D);  // only a heading starts with D
  QCOMPARE(form->DistributionIndex(), KindNamed("hypergeometric"));
}

// Ticking the box on a kind with an inverse entry chooses that entry, and
// unticking it goes back; choosing an entry from the list sets the box.
void TestCalculatorKinds::findTheBoundIsTheInverseEntry() {
  const struct {
    int kind, inverse;
  } pairs[] = {{Normal, InverseNormal}, {StudentT, InverseStudentT}, {ChiSquare, InverseChiSquare},
               {FisherF, InverseFisherF}};
  for (const auto& pair : pairs) {
    form->SelectDistribution(pair.kind);
    QVERIFY(!form->FindBound->isChecked());
    QTest::mouseClick(form->FindBound, Qt::LeftButton);
    QCOMPARE(form->DistributionIndex(), pair.inverse);
    QVERIFY(form->FindBound->isChecked());
    QTest::mouseClick(form->FindBound, Qt::LeftButton);
    QCOMPARE(form->DistributionIndex(), pair.kind);
    QVERIFY(!form->FindBound->isChecked());
    form->SelectDistribution(pair.inverse);
    QVERIFY(form->FindBound->isChecked());
  }
  // A kind without an inverse entry stays chosen; picking any kind from the
  // list says again what the list entry is.
  form->SelectDistribution(Binomial);
  QTest::mouseClick(form->FindBound, Qt::LeftButton);
  QCOMPARE(form->DistributionIndex(), int(Binomial));
  QVERIFY(form->FindBound->isChecked());
  QVERIFY(form->QuestionShown().findBound);
  form->SelectDistribution(Poisson);
  QVERIFY(!form->FindBound->isChecked());
  QVERIFY(!form->QuestionShown().findBound);
}

void TestCalculatorKinds::findTheBound_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("range");
  QTest::addColumn<int>("fix");
  QTest::addColumn<QStringList>("fields");  // the parameters, then the probability and the fixed end
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("reached");  // the status bar's panel, empty where hidden
  QTest::addColumn<QString>("answerCaption");

  QTest::newRow("binomial, least A with P(X <= A) >= P")
      << "binomial" << int(XLeA) << int(FixA) << QStringList{"0.3", "20", "0.5"} << "6" << "P = 0.6080098" << "A :";
  QTest::newRow("geometric, greatest A with P(X > A) >= P")
      << "geometric" << int(XGtA) << int(FixA) << QStringList{"0.2", "0.1"} << "10" << "P = 0.1073742" << "A :";
  QTest::newRow("binomial between, fix A")
      << "binomial" << int(ALeXLeB) << int(FixA) << QStringList{"0.3", "20", "0.5", "3"} << "6" << "P = 0.5725267"
      << "B :";
  QTest::newRow("Weibull B10 life")
      << "weibull" << int(XLeA) << int(FixA) << QStringList{"1.5", "1000", "0.1"} << "223.0755256" << "" << "A :";
  QTest::newRow("gamma between, fix B")
      << "gamma" << int(ALtXLtB) << int(FixB) << QStringList{"2", "3", "0.2", "6"} << "4.0775387" << "" << "A :";
}

// The probability in A, the fixed end in B, the bound in Answer; a discrete
// kind's bound is whole and the status bar says what it gives.
void TestCalculatorKinds::findTheBound() {
  QFETCH(QString, kind);
  QFETCH(int, range);
  QFETCH(int, fix);
  QFETCH(QStringList, fields);
  QFETCH(QString, answer);
  QFETCH(QString, reached);
  QFETCH(QString, answerCaption);
  const DistributionRow* row = FindDistributionNamed(kind.toStdString());
  form->SelectDistribution(row->number);
  QTest::mouseClick(form->FindBound, Qt::LeftButton);
  form->FixTypeButtons->button(fix)->setChecked(true);
  form->SetRangeIndex(range);
  QCOMPARE(form->LabelA->Caption(), QStringLiteral("Probability :"));
  QCOMPARE(form->ResultLabel->Caption(), answerCaption);
  QCOMPARE(form->FixType->isVisible(), UsesBoundB(range));
  TKyvoEdit3* parameters[] = {form->Mean, form->SDev, form->Third};
  for (int i = 0; i < row->parameterCount; ++i) Enter(parameters[i], fields[i]);
  Enter(form->A, fields[row->parameterCount]);
  if (UsesBoundB(range)) Enter(form->B, fields[row->parameterCount + 1]);
  QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
  QCOMPARE(reportedErrors, QStringList());
  QCOMPARE(form->Answer->Text(), answer);
  QCOMPARE(form->BoundPanel->isVisible(), !reached.isEmpty());
  if (!reached.isEmpty()) QCOMPARE(form->BoundPanel->text(), reached);
  // The report says the same; a new distribution takes the panel away.
  const AnswerReportData data = form->AnswerReportDataShown();
  QCOMPARE(data.answer, answer);
  QVERIFY(data.findBound);
  QCOMPARE(data.boundProbability, reached.mid(4));
  form->SelectDistribution(Normal);
  QVERIFY(!form->BoundPanel->isVisible());
}

void TestCalculatorKinds::fieldsOfEachKind_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QStringList>("captions");  // of the parameter fields shown
  QTest::addColumn<QStringList>("fields");    // the parameters, then A
  QTest::addColumn<int>("range");
  QTest::addColumn<QString>("answer");
  QTest::newRow("hypergeometric") << "hypergeometric"
                                  << QStringList{"Population (N) :", "Successes (K) :", "Draws (n) :"}
                                  << QStringList{"50", "5", "10", "1"} << int(XEqA) << "0.4313372";
  QTest::newRow("log-normal") << "log-normal" << QStringList{"Mean of ln X (\u03bc) :", "SD of ln X (\u03c3) :"}
                              << QStringList{"0", "1", "2"} << int(XGtA) << "0.2441086";
  QTest::newRow("uniform") << "uniform" << QStringList{"Lower End (L) :", "Upper End (U) :"}
                           << QStringList{"-2", "8", "1"} << int(XLeA) << "0.3000000";
  QTest::newRow("geometric") << "geometric" << QStringList{"P :"} << QStringList{"0.2", "3"} << int(XLeA)
                             << "0.4880000";
}

// Each parameter in its field with its caption and its own help topic; the
// third field only where a kind has a third parameter.
void TestCalculatorKinds::fieldsOfEachKind() {
  QFETCH(QString, kind);
  QFETCH(QStringList, captions);
  QFETCH(QStringList, fields);
  QFETCH(int, range);
  QFETCH(QString, answer);
  const DistributionRow* row = FindDistributionNamed(kind.toStdString());
  form->SelectDistribution(row->number);
  form->SetRangeIndex(range);
  const QList<TKyvoEdit3*> edits{form->Mean, form->SDev, form->Third};
  const QList<TKyvoLabel*> labels{form->PLabel, form->NLabel, form->ThirdLabel};
  for (int i = 0; i < 3; ++i) {
    const bool used = i < captions.size();
    if (i > 0) QCOMPARE(edits[i]->isVisible(), used);
    QCOMPARE(labels[i]->isVisible(), used);
    if (!used) continue;
    QCOMPARE(labels[i]->Caption(), captions[i]);
    QCOMPARE(edits[i]->accessibleName(), captions[i].chopped(2).section(QStringLiteral(" ("), 0, 0));
    QCOMPARE(edits[i]->toolTip(), QString::fromUtf8(row->parameters[i].hint));
    Enter(edits[i], fields[i]);
  }
  Enter(form->A, fields.last());
  QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
  QCOMPARE(reportedErrors, QStringList());
  QCOMPARE(form->Answer->Text(), answer);
  QCOMPARE(form->QuestionShown().distribution, row->number);
  form->SelectDistribution(Normal);
  QVERIFY(!form->Third->isVisible());
  QVERIFY(!form->ThirdLabel->isVisible());
}

QTEST_MAIN(TestCalculatorKinds)
#include "tst_CalculatorKinds.moc"

// The calculator's numbers as typed: a field keeps the value entered and is
// never cut, the Accuracy changes only how values are shown, exponents are
// typed, a refused key says why, a click selects the field, no answer stays
// beside inputs it does not belong to, Ctrl+Return calculates from anywhere,
// and Answer as You Type answers every edit. Real key and mouse events on the
// offscreen platform.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "calculator/PDFMain.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoMessages.h"
#include "controls/KyvoSpinEdit.h"
#include "engine/Kinds.h"
#include "tests/support/PlatformKeys.h"

class TestNumbersAsTyped : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void fieldKeepsWhatWasEntered_data();
  void fieldKeepsWhatWasEntered();
  void accuracyNeverChangesAValue();
  void tinyAnswersShowTheirDigits();
  void refusedKeySaysWhy_data();
  void refusedKeySaysWhy();
  void clickSelectsTheField();
  void editBlanksTheAnswer();
  void ctrlReturnCalculatesFromAField();
  void answerAsYouType();

 private:
  // Types into a field as a person would: a click into it from elsewhere,
  // the keys, Tab.
  void TypeInto(TKyvoEdit3* field, const QString& text) {
    form->CalcBtn->setFocus();
    QTest::mouseClick(field, Qt::LeftButton);
    platform_keys::Type(field, text);
    platform_keys::Click(field, Qt::Key_Tab);
  }
  TPDFMainForm* form = nullptr;
  QStringList reportedErrors;
};

void TestNumbersAsTyped::init() {
  static QTemporaryDir store;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
  reportedErrors.clear();
  SetApplicationErrorReporter([this](const QString& text) { reportedErrors.append(text); });
  form = new TPDFMainForm;
  // The default algorithms, whatever an earlier case stored.
  form->ClassicItem->setChecked(false);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
}

void TestNumbersAsTyped::cleanup() {
  delete form;
  form = nullptr;
  SetApplicationErrorReporter({});
}

void TestNumbersAsTyped::fieldKeepsWhatWasEntered_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");       // at accuracy 7
  QTest::addColumn<QString>("shownAtNone"); // at accuracy 0
  QTest::addColumn<double>("value");
  QTest::newRow("1.5 padded") << "1.5" << "1.5000000" << "1.5" << 1.5;
  QTest::newRow("nine decimals kept") << "0.123456789" << "0.123456789" << "0.123456789" << 0.123456789;
  QTest::newRow("0.5 at no decimals") << "0.5" << "0.5000000" << "0.5" << 0.5;
  QTest::newRow("an exponent") << "1e-3" << "0.0010000" << "0.001" << 1e-3;
  QTest::newRow("an exponent, more decimals than an accuracy has")
      << "1.5e-11" << "1.5000000E-11" << "1.5E-11" << 1.5e-11;
  QTest::newRow("an exponent with a sign") << "-1.2e+5" << "-120000.0000000" << "-120000" << -1.2e5;
  QTest::newRow("too small for the fixed form") << "2.5E-12" << "2.5000000E-12" << "2.5E-12" << 2.5e-12;
  QTest::newRow("from 1e15 up") << "3e20" << "3.0000000E20" << "3E20" << 3e20;
}

// What is typed is the value; the field shows it padded, never cut.
void TestNumbersAsTyped::fieldKeepsWhatWasEntered() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(QString, shownAtNone);
  QFETCH(double, value);
  TypeInto(form->A, typed);
  QCOMPARE(form->A->text(), shown);
  QCOMPARE(double(form->A->AsFloat()), value);
  form->Accuracy->setValue(0);
  QCOMPARE(form->A->text(), shownAtNone);
  form->Accuracy->setValue(7);
  QCOMPARE(form->A->text(), shown);
  QCOMPARE(double(form->A->AsFloat()), value);
}

// The accuracy shows the values differently and changes none of them: p of
// 0.5 stays 0.5 through 0 decimals, and the answer shows more of its own
// digits at once.
void TestNumbersAsTyped::accuracyNeverChangesAValue() {
  form->SelectDistribution(Binomial);
  form->SetRangeIndex(XLeA);
  TypeInto(form->Mean, QStringLiteral("0.5"));
  TypeInto(form->SDev, QStringLiteral("10"));
  TypeInto(form->A, QStringLiteral("5"));
  QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
  QCOMPARE(form->Answer->text(), QStringLiteral("0.6230469"));
  form->Accuracy->setValue(0);
  QCOMPARE(form->Mean->text(), QStringLiteral("0.5"));
  form->Accuracy->setValue(10);
  QCOMPARE(form->Answer->text(), QStringLiteral("0.6230468750"));  // the full value, no second Calculate
  form->Accuracy->setValue(7);
  QCOMPARE(form->Mean->text(), QStringLiteral("0.5000000"));
  QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
  QCOMPARE(form->Answer->text(), QStringLiteral("0.6230469"));
  QCOMPARE(reportedErrors, QStringList());
}

// A probability far out in a tail shows its digits; the classic algorithms
// keep the fixed form of the old tables.
void TestNumbersAsTyped::tinyAnswersShowTheirDigits() {
  form->SetRangeIndex(XGtA);
  TypeInto(form->Mean, QStringLiteral("0"));
  TypeInto(form->SDev, QStringLiteral("1"));
  TypeInto(form->A, QStringLiteral("10"));
  QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
  QCOMPARE(form->Answer->text(), QStringLiteral("7.6198530E-24"));
  form->ClassicItem->setChecked(true);
  QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
  QCOMPARE(form->Answer->text(), QStringLiteral("0.0000000"));
}

void TestNumbersAsTyped::refusedKeySaysWhy_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");  // the text once the refused key is typed
  QTest::addColumn<QString>("why");
  QTest::newRow("a comma where '.' is the point") << int(Normal) << "A" << "1," << "1"
                                                  << "Use . as the decimal point";
  QTest::newRow("a minus in the standard deviation") << int(Normal) << "SDev" << "-" << ""
                                                     << "This field takes no minus sign";
  QTest::newRow("a letter") << int(Normal) << "A" << "x" << "" << "Digits only, and e for an exponent (1e-3)";
  QTest::newRow("a second point") << int(Normal) << "A" << "1.5." << "1.5" << "One decimal point only";
  QTest::newRow("a point in a whole number") << int(Binomial) << "SDev" << "1." << "1" << "Whole numbers only";
  QTest::newRow("a letter in a whole number") << int(Binomial) << "SDev" << "e" << "" << "Digits only";
}

// Besides the beep, a balloon at the field says what it takes; the next key
// it takes puts the balloon away.
void TestNumbersAsTyped::refusedKeySaysWhy() {
  QFETCH(int, kind);
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  QFETCH(QString, why);
  form->SelectDistribution(kind);
  auto* edit = form->findChild<TKyvoEdit3*>(field);
  QVERIFY(edit);
  QTest::mouseClick(edit, Qt::LeftButton);  // selects the whole text
  platform_keys::Click(edit, Qt::Key_Backspace);
  platform_keys::Type(edit, typed);
  QCOMPARE(edit->text(), kept);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), why);
  platform_keys::Type(edit, QStringLiteral("7"));
  QCOMPARE(edit->text(), kept + u'7');
  QTRY_VERIFY(!QToolTip::isVisible());
}

// A click that brings the focus into a field selects all of it, so typing
// replaces the number; a click in the field that has the focus places the
// caret.
void TestNumbersAsTyped::clickSelectsTheField() {
  QTest::mouseClick(form->A, Qt::LeftButton);
  QCOMPARE(form->A->selectedText(), form->A->text());
  platform_keys::Type(form->A, QStringLiteral("0.3"));
  QCOMPARE(form->A->text(), QStringLiteral("0.3"));
  QTest::mouseClick(form->A, Qt::LeftButton, {}, QPoint(form->A->width() - 6, form->A->height() / 2));
  QVERIFY(!form->A->hasSelectedText());
  platform_keys::Click(form->A, Qt::Key_Tab);
  QCOMPARE(form->A->text(), QStringLiteral("0.3000000"));
}

// Any edit of an input leaves no answer that belongs to the inputs before.
void TestNumbersAsTyped::editBlanksTheAnswer() {
  const QList<TKyvoEdit3*> inputs{form->Mean, form->SDev, form->A};
  for (TKyvoEdit3* input : inputs) {
    TypeInto(form->Mean, QStringLiteral("0"));
    TypeInto(form->SDev, QStringLiteral("1"));
    TypeInto(form->A, QStringLiteral("1"));
    form->SetRangeIndex(XLeA);
    QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
    QCOMPARE(form->Answer->text(), QStringLiteral("0.8413447"));
    form->CalcBtn->setFocus();
    QTest::mouseClick(input, Qt::LeftButton);
    platform_keys::Click(input, Qt::Key_End);
    platform_keys::Type(input, QStringLiteral("5"));
    QCOMPARE(form->Answer->text(), QString());
    // A blank answer stays blank at any accuracy: it is no 0.
    form->Accuracy->setValue(6);
    QCOMPARE(form->Answer->text(), QString());
    form->Accuracy->setValue(7);
  }
}

// Ctrl+Return calculates from a field, where Enter moves on; the menu item
// shows it.
void TestNumbersAsTyped::ctrlReturnCalculatesFromAField() {
  QCOMPARE(form->CalcItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
  form->SetRangeIndex(XLtA);
  TypeInto(form->Mean, QStringLiteral("10"));
  TypeInto(form->SDev, QStringLiteral("2"));
  form->CalcBtn->setFocus();
  QTest::mouseClick(form->A, Qt::LeftButton);
  platform_keys::Type(form->A, QStringLiteral("13"));
  QTest::keyClick(form->A, Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(form->Answer->text(), QStringLiteral("0.9331928"));
  QCOMPARE(QApplication::focusWidget(), form->A);  // it stays where it was
  QCOMPARE(form->A->text(), QStringLiteral("13.0000000"));
}

// Answer as You Type: each key that leaves the question answerable answers
// it; one that does not empties the answer and says why in the status bar,
// without a message box. It is remembered between runs.
void TestNumbersAsTyped::answerAsYouType() {
  QVERIFY(!form->AnswerAsYouTypeItem->isChecked());  // off at first
  form->AnswerAsYouTypeItem->trigger();
  form->SetRangeIndex(XLtA);
  TypeInto(form->Mean, QStringLiteral("10"));
  TypeInto(form->SDev, QStringLiteral("2"));
  form->CalcBtn->setFocus();
  QTest::mouseClick(form->A, Qt::LeftButton);
  platform_keys::Type(form->A, QStringLiteral("1"));
  QCOMPARE(form->Answer->text(), QStringLiteral("0.0000034"));
  platform_keys::Type(form->A, QStringLiteral("3"));  // 13, not yet left
  QCOMPARE(form->Answer->text(), QStringLiteral("0.9331928"));
  QVERIFY(!form->WhyNoAnswerPanel->isVisible());

  form->CalcBtn->setFocus();
  QTest::mouseClick(form->SDev, Qt::LeftButton);
  platform_keys::Type(form->SDev, QStringLiteral("0"));
  QCOMPARE(form->Answer->text(), QString());
  QVERIFY(form->WhyNoAnswerPanel->isVisible());
  QCOMPARE(form->WhyNoAnswerPanel->text(), QString::fromUtf8(StdDevRejection));
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  platform_keys::Type(form->SDev, QStringLiteral(".5"));
  QCOMPARE(form->Answer->text(), QStringLiteral("1.0000000"));
  QVERIFY(!form->WhyNoAnswerPanel->isVisible());
  QCOMPARE(reportedErrors, QStringList());

  // Stored at exit, read at the next start.
  delete form;
  form = new TPDFMainForm;
  QVERIFY(form->AnswerAsYouTypeItem->isChecked());
  form->AnswerAsYouTypeItem->trigger();
}

QTEST_MAIN(TestNumbersAsTyped)
#include "tst_NumbersAsTyped.moc"

// The calculator window: its state after each distribution and range change,
// Calculate for every distribution, rejections and arithmetic errors, and the
// keyboard, driven through real events on the offscreen platform.

#include <QAbstractButton>
#include <QCheckBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "calculator/PDFBitmaps.h"
#include "calculator/PDFMain.h"
#include "controls/PictureBox.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoMathLabel.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoSpinEdit.h"
#include "engine/Kinds.h"
#include "engine/Types.h"
#include "help/HelpContext.h"
#include "tests/support/PlatformKeys.h"

namespace {

// Answers the next modal message box with its default button and keeps its text.
class MessageBoxWatcher {
 public:
  // The timer starts on construction, so a watcher has to exist before the call that opens the
  // box. The box then blocks that call, and the timer fires inside the box's own event loop.
  MessageBoxWatcher() { Arm(); }
  // One entry per answered box, as window title, colon and text, for example "Error: p must be in
  // [0, 1]".
  QStringList texts;

 private:
  // Looks once after 20 ms and arms itself again until a message box is the active modal widget.
  // After answering one box it stays unarmed, so a watcher serves a single box.
  void Arm() {
    QTimer::singleShot(20, [this] {
      // The cast gives null both when nothing modal is open and when the modal widget is another
      // kind of window; either way the search goes on.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // The text is read while the box is still open, because its owner may destroy it as soon
        // as it closes.
        texts.append(box->windowTitle() + QStringLiteral(": ") + box->text());
        box->accept();
        // A fallback for a box that is still up after accept(): without it the tested call would
        // never return and the run would hang.
        if (box->isVisible() && !box->buttons().isEmpty()) box->buttons().first()->click();
      } else {
        Arm();
      }
    });
  }
};

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot of the same name
// ending in _data. init() and cleanup() surround every row, so each row starts with a new window.
// Most tests set up the window with Question(), press the button with Calculate(), and then
// compare the form's widgets with the expected texts.
class TestPDFMain : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startState();
  void distributionAndRange_data();
  void distributionAndRange();
  void distributionListShowsWholeNames();
  void hiddenFieldKeepsItsValue();
  void typeSwitchRoundsToEven();
  void calculate_data();
  void calculate();
  void rejectedProbability();
  void rejectedInput_data();
  void rejectedInput();
  void inverseKindsSayWhatTheirFieldsHold();
  void studentTFieldFollowsTheAlgorithms();
  void classicPanelOnlyWhereAClassicAlgorithmAnswers();
  void arithmeticErrorKeepsTheAnswer_data();
  void arithmeticErrorKeepsTheAnswer();
  void zeroAnswerRightAfterARangeChange();
  void accuracyRerendersRealFields();
  void rangeLabelsSelectTheirRange();
  void keyboardOnly();
  void tabOrderOfTheInverseF();
  void menuGlanceKeepsTheNumberBeingTyped_data();
  void menuGlanceKeepsTheNumberBeingTyped();
  void menuGlanceThenAnotherFieldCommits();
  void menuCalculateTakesTheNumberBeingTyped();
  void altF4Closes();

 private:
  // Chooses a distribution, range and fixed end, and enters the field texts
  // as a user leaving each field would.
  void Question(int distribution, int range, int fix, const QStringList& fields);
  // A real click on the button rather than a call to its handler. When the input is rejected, the
  // error box runs inside this click, so a MessageBoxWatcher must already be waiting.
  void Calculate() { QTest::mouseClick(form->CalcBtn, Qt::LeftButton); }

  // Owned by the fixture: created in init(), deleted in cleanup(), and null between tests.
  TPDFMainForm* form = nullptr;
  // Filled by the reporter installed in init(). Arithmetic errors arrive here, whereas rejected
  // input shows a message box, so tests can tell the two apart.
  QStringList reportedErrors;
};

// Runs before every test and every data row. The order matters: the settings path and the error
// reporter are in place before the window is constructed, since the constructor may already use
// both.
void TestPDFMain::init() {
  // The window reads and writes the settings store: one of the test's own.
  static QTemporaryDir store;
  // The path applies to QSettings objects created afterwards, so this has to come before the form.
  // The directory is static and lasts for the whole run, so what one window stores there can be
  // read by the next.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
  reportedErrors.clear();
  // The reporter captures this fixture, which is why cleanup() replaces it with an empty one.
  SetApplicationErrorReporter([this](const QString& text) { reportedErrors.append(text); });
  form = new TPDFMainForm;
  // These are the classic algorithms' answers and conventions; the precise
  // default is tried with the Calculate menu's item.
  form->ClassicItem->setChecked(true);
  // isVisible() is true only for widgets whose window is shown, so all the visibility checks below
  // depend on this.
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
}

// The form goes first and the reporter last, so an error raised while the window is being
// destroyed still lands in reportedErrors.
void TestPDFMain::cleanup() {
  delete form;
  form = nullptr;
  SetApplicationErrorReporter({});
}

// Sets the choices first and the fields last, because the distribution decides each field's edit
// type and a change of type rewrites the text. The list fills Mean, SDev, A and B in that order
// and may be shorter than four: {"1", "2.5"} sets Mean and SDev and leaves A and B as they were.
// More than four entries would run past the array.
void TestPDFMain::Question(int distribution, int range, int fix, const QStringList& fields) {
  form->SelectDistribution(distribution);
  // The number is a button id of the group and must exist there, also for kinds that do not show
  // the fixed end.
  form->FixTypeButtons->button(fix)->setChecked(true);
  form->SetRangeIndex(range);
  TKyvoEdit3* edits[] = {form->Mean, form->SDev, form->A, form->B};
  for (int i = 0; i < fields.size(); ++i) {
    edits[i]->SetText(fields[i]);
    // Committing does what leaving the field does: the text becomes the value and is shown again
    // in the field's format, so "1.5" in a real field reads "1.5000000".
    edits[i]->CommitText();
  }
}

// Pins the state of a window nobody has touched. Other tests lean on it, for instance on the
// normal distribution with X = A being chosen and on seven decimals.
void TestPDFMain::startState() {
  QCOMPARE(form->windowTitle(), QStringLiteral("Kyvo PDF Analysis (1.0.2.68)"));
  QCOMPARE(form->centralWidget()->size(), QSize(571, 388));
  // The panel ends at 40 + 319 = 359, which leaves 29 of the 388 pixels below it.
  QCOMPARE(form->MainPanel->geometry(), QRect(0, 40, 571, 319));
  QCOMPARE(form->DistributionIndex(), int(Normal));
  QCOMPARE(form->PDFType->currentText(), QStringLiteral("Normal Distribution"));
  QCOMPARE(form->RangeIndex(), int(XEqA));
  QCOMPARE(form->FixTypeIndex(), int(FixA));
  // Seven decimals is why the untouched fields read "0.0000000" and why the expected answers have
  // seven digits after the point.
  QCOMPARE(form->Accuracy->value(), 7);
  QCOMPARE(form->ResultLabel->Caption(), QStringLiteral("Probability :"));  // not the designed "Probability:"
  for (TKyvoEdit3* field : {form->Mean, form->SDev, form->A, form->B}) QCOMPARE(field->Text(), QStringLiteral("0.0000000"));
  // Empty, not zero: an empty answer means nothing has been calculated, while a calculated zero
  // reads "0.0000000".
  QCOMPARE(form->Answer->Text(), QString());
  QVERIFY(form->Answer->ReadOnly());
  // X = A needs one bound only, so B is hidden. The fixed end is asked for only by inverse kinds
  // with two bounds, and the P and N labels replace the Mean and Standard Dev labels for some
  // kinds only.
  QVERIFY(!form->B->isVisible());
  QVERIFY(!form->FixType->isVisible());
  QVERIFY(!form->PLabel->isVisible() && !form->NLabel->isVisible());
  QCOMPARE(form->ImageIndex(), 0);
  QCOMPARE(form->Bitmaps.size(), PDFBitmapCount);
  // The range choices are named with their signs.
  QCOMPARE(form->PDFRangeButtons->button(XLeA)->accessibleName(), QStringLiteral("P(X \u2264 A)"));
  QCOMPARE(form->PDFRangeButtons->button(XLeAOrXGeB)->accessibleName(), QStringLiteral("P(X \u2264 A or X \u2265 B)"));
  QCOMPARE(form->RangeLabels[ALeXLtB]->accessibleName(), QStringLiteral("P(A \u2264 X < B)"));

  // The field captions are 13 pixels high, and their text with its embossed
  // copy fits in them.
  for (QLabel* label : std::initializer_list<QLabel*>{form->MeanLabel, form->SigmaLabel, form->PLabel, form->NLabel,
                                                     form->LabelA, form->LabelB, form->ResultLabel, form->KyvoLabel2}) {
    // With a height of 13 and one pixel kept for the embossed copy, the font may be at most 12
    // pixels high.
    QCOMPARE(label->height(), 13);
    QVERIFY2(label->fontMetrics().height() + 1 <= label->height(), qPrintable(label->objectName()));
  }
}

// Each row is one combination of distribution, range and fixed end, followed by everything the
// window should show for it. The << values must follow the column order below and match the column
// types, or Qt Test stops the run.
void TestPDFMain::distributionAndRange_data() {
  QTest::addColumn<int>("distribution");
  QTest::addColumn<int>("range");
  QTest::addColumn<int>("fix");
  // Captions are compared raw, with markup such as ^m; only the width checks at the end of the
  // test turn them into plain text.
  QTest::addColumn<QString>("meanLabel");  // the caption beside Mean
  QTest::addColumn<QString>("sdevLabel");  // the caption beside SDev, empty when hidden
  QTest::addColumn<QString>("labelA");
  QTest::addColumn<QString>("labelB");     // empty when B is hidden
  QTest::addColumn<QString>("result");
  QTest::addColumn<bool>("fixShown");
  QTest::addColumn<QList<int>>("types");   // Mean, SDev, A, B
  QTest::addColumn<QString>("meanHint");
  // An index into the form's Bitmaps, which is also what ImageIndex() returns.
  QTest::addColumn<int>("picture");
  // Hidden fields have names too: "Standard Dev" is expected for the Poisson kind, where SDev is
  // not shown.
  QTest::addColumn<QStringList>("names");  // accessible names of Mean, SDev, A, B, Answer
  QTest::addColumn<int>("help");           // the help context of Mean, SDev, A and B

  // Shared with the inverse normal and the exponential rows. Mean is etReal, so a negative mean
  // can be entered, while SDev is etPosReal.
  const QList<int> normalTypes{etReal, etPosReal, etReal, etReal};
  QTest::newRow("normal, one bound") << int(Normal) << int(XLtA) << int(FixA) << "Mean (^m):" << "Standard Dev (^s):"
                                     << "A :" << "" << "Probability :" << false << normalTypes
                                     << "The Mean of the Normal Distribution" << 1
                                     << QStringList{"Mean", "Standard Dev", "A", "B", "Probability"} << 5040;
  QTest::newRow("normal, outside") << int(Normal) << int(XLtAOrXGeB) << int(FixA) << "Mean (^m):"
                                   << "Standard Dev (^s):" << "A :" << "B :" << "Probability :" << false << normalTypes
                                   << "The Mean of the Normal Distribution" << 4
                                   << QStringList{"Mean", "Standard Dev", "A", "B", "Probability"} << 5040;
  // For an inverse kind the A field holds the probability and the answer is the bound, so the
  // caption beside A reads "Probability :" and the result is captioned "A :".
  QTest::newRow("inverse normal, one bound") << int(InverseNormal) << int(XGeA) << int(FixA) << "Mean (^m):"
                                             << "Standard Dev (^s):" << "Probability :" << "" << "A :" << false
                                             << normalTypes << "The Mean of the Normal Distribution" << 2
                                             << QStringList{"Mean", "Standard Dev", "Probability", "B", "A"} << 5040;
  // With two bounds the B field holds whichever end is fixed. Here that is A, so the B field is
  // captioned "A :" and the answer "B :".
  QTest::newRow("inverse normal, fix A") << int(InverseNormal) << int(ALtXLtB) << int(FixA) << "Mean (^m):"
                                         << "Standard Dev (^s):" << "Probability :" << "A :" << "B :" << true
                                         << normalTypes << "The Mean of the Normal Distribution" << 3
                                         << QStringList{"Mean", "Standard Dev", "Probability", "A", "B"} << 5040;
  // The mirror of the row above: B is fixed, so the B field keeps its own caption and the answer
  // becomes "A :".
  QTest::newRow("inverse normal, fix B") << int(InverseNormal) << int(XLeAOrXGtB) << int(FixB) << "Mean (^m):"
                                         << "Standard Dev (^s):" << "Probability :" << "B :" << "A :" << true
                                         << normalTypes << "The Mean of the Normal Distribution" << 4
                                         << QStringList{"Mean", "Standard Dev", "Probability", "B", "A"} << 5040;
  // The binomial reuses Mean for the probability of success and SDev for the number of trials, so
  // SDev, A and B all become whole-number fields.
  QTest::newRow("binomial") << int(Binomial) << int(ALeXLtB) << int(FixA) << "P :" << "N :" << "A :" << "B :"
                            << "Probability :" << false << QList<int>{etPosReal, etPositive, etPositive, etPositive}
                            << "The Probability of Success. Must be in [0, 1]" << 13
                            << QStringList{"P", "N", "A", "B", "Probability"} << 5040;
  // The fixed end is set to B here although the kind does not show it, which must change nothing
  // in the captions.
  QTest::newRow("poisson") << int(Poisson) << int(XEqA) << int(FixB) << "Mean (^m):" << "" << "A :" << ""
                           << "Probability :" << false << QList<int>{etPosReal, etPosReal, etPositive, etPositive}
                           << "Average Number of Successes in given Time Period" << 6
                           << QStringList{"Mean", "Standard Dev", "A", "B", "Probability"} << 5040;
  QTest::newRow("exponential") << int(Exponential) << int(ALeXLtB) << int(FixA) << "Mean (^m):" << "" << "A :"
                               << "B :" << "Probability :" << false << normalTypes
                               << "The Mean of the Exponential Distribution" << 3
                               << QStringList{"Mean", "Standard Dev", "A", "B", "Probability"} << 5040;
  QTest::newRow("student t") << int(StudentT) << int(XLeAOrXGeB) << int(FixA) << "Degress of Freedom :" << "" << "A :"
                             << "B :" << "Probability :" << false << QList<int>{etPositive, etPosReal, etReal, etReal}
                             << "The Degrees of Freedom for the Distribution" << 4
                             << QStringList{"Degress of Freedom", "Standard Dev", "A", "B", "Probability"} << 5040;

  // The new kinds: degrees of freedom in decimal fields, the skewed picture
  // for chi-square and F, the inverse kinds captioned as the inverse normal.
  const QList<int> dfTypes{etPosReal, etPosReal, etReal, etReal};
  const QString chiHint = QStringLiteral("The Degrees of Freedom of the Chi-Square Distribution.\nMust be above 0");
  const QString numeratorHint =
      QStringLiteral("The Numerator Degrees of Freedom (\u03bd\u2081) of the F Distribution.\nMust be above 0");
  const QString numerator = QStringLiteral("Numerator DF (\u03bd\u2081) :");
  const QString denominator = QStringLiteral("Denominator DF (\u03bd\u2082) :");
  // The skewed pictures keep the order of the plain ones from FirstSkewedBitmap on: 2 for an upper
  // tail, 3 for between and 4 for outside, the same numbers the normal rows above use.
  QTest::newRow("chi-square") << int(ChiSquare) << int(XGeA) << int(FixA) << "Degrees of Freedom :" << "" << "A :"
                              << "" << "Probability :" << false << dfTypes << chiHint << FirstSkewedBitmap + 2
                              << QStringList{"Degrees of Freedom", "Standard Dev", "A", "B", "Probability"} << 5041;
  QTest::newRow("F") << int(FisherF) << int(ALtXLeB) << int(FixA) << numerator << denominator << "A :" << "B :"
                     << "Probability :" << false << dfTypes << numeratorHint << FirstSkewedBitmap + 3
                     << QStringList{"Numerator DF", "Denominator DF", "A", "B", "Probability"} << 5042;
  // The t distribution is symmetric, so its inverse takes the plain picture 2 and not a skewed
  // one.
  QTest::newRow("inverse t, one bound")
      << int(InverseStudentT) << int(XGtA) << int(FixA) << "Degrees of Freedom :" << "" << "Probability :" << ""
      << "A :" << false << dfTypes
      << "The Degrees of Freedom of the Student T Distribution.\nMust be above 0" << 2
      << QStringList{"Degrees of Freedom", "Standard Dev", "Probability", "B", "A"} << 5043;
  QTest::newRow("inverse chi-square, fix A")
      << int(InverseChiSquare) << int(ALtXLtB) << int(FixA) << "Degrees of Freedom :" << "" << "Probability :"
      << "A :" << "B :" << true << dfTypes << chiHint << FirstSkewedBitmap + 3
      << QStringList{"Degrees of Freedom", "Standard Dev", "Probability", "A", "B"} << 5044;
  QTest::newRow("inverse F, fix B") << int(InverseFisherF) << int(XLeAOrXGtB) << int(FixB) << numerator
                                    << denominator << "Probability :" << "B :" << "A :" << true << dfTypes
                                    << numeratorHint << FirstSkewedBitmap + 4
                                    << QStringList{"Numerator DF", "Denominator DF", "Probability", "B", "A"} << 5045;
}

void TestPDFMain::distributionAndRange() {
  QFETCH(int, distribution);
  QFETCH(int, range);
  QFETCH(int, fix);
  QFETCH(QString, meanLabel);
  QFETCH(QString, sdevLabel);
  QFETCH(QString, labelA);
  QFETCH(QString, labelB);
  QFETCH(QString, result);
  QFETCH(bool, fixShown);
  QFETCH(QList<int>, types);
  QFETCH(QString, meanHint);
  QFETCH(int, picture);
  QFETCH(QStringList, names);
  QFETCH(int, help);

  // An answer is planted first, so that finding it empty after Question() proves it was cleared
  // and was not merely never filled.
  form->Answer->SetText(QStringLiteral("0.5000000"));
  // The empty list leaves the four fields alone; only the choices change.
  Question(distribution, range, fix, {});
  QCOMPARE(form->Answer->Text(), QString());  // every change clears the answer

  // Two labels share the place beside Mean, and each kind shows one of them. The visible one is
  // compared with the row, and the check below makes sure they are never shown together.
  const TKyvoLabel* beside = form->MeanLabel->isVisible() ? static_cast<TKyvoLabel*>(form->MeanLabel) : form->PLabel;
  QCOMPARE(beside->Caption(), meanLabel);
  QVERIFY(!(form->MeanLabel->isVisible() && form->PLabel->isVisible()));
  QCOMPARE(form->SDev->isVisible(), !sdevLabel.isEmpty());
  // An empty caption in the row means that SDev is hidden, and then both labels that can stand
  // beside it must be hidden too.
  if (!sdevLabel.isEmpty()) {
    const TKyvoLabel* sdevBeside =
        form->SigmaLabel->isVisible() ? static_cast<TKyvoLabel*>(form->SigmaLabel) : form->NLabel;
    QCOMPARE(sdevBeside->Caption(), sdevLabel);
  } else {
    QVERIFY(!form->SigmaLabel->isVisible() && !form->NLabel->isVisible());
  }
  // A label whose caption grows keeps its right edge beside the field.
  QCOMPARE(beside->geometry().right(), meanLabel.startsWith(u'M') ? 337 + 67 - 1 : 399);
  QCOMPARE(form->LabelA->Caption(), labelA);
  QCOMPARE(form->B->isVisible(), !labelB.isEmpty());
  QCOMPARE(form->LabelB->isVisible(), !labelB.isEmpty());
  // A hidden B label may keep an old caption, so its text is compared only when it is shown.
  if (!labelB.isEmpty()) QCOMPARE(form->LabelB->Caption(), labelB);
  QCOMPARE(form->ResultLabel->Caption(), result);
  QCOMPARE(form->FixType->isVisible(), fixShown);
  QCOMPARE(int(form->Mean->EditType()), types[0]);
  QCOMPARE(int(form->SDev->EditType()), types[1]);
  QCOMPARE(int(form->A->EditType()), types[2]);
  QCOMPARE(int(form->B->EditType()), types[3]);
  QCOMPARE(form->Mean->toolTip(), meanHint);
  QCOMPARE(form->ImageIndex(), picture);
  // Compared as images, because QPixmap has no comparison of its contents. This catches a correct
  // index with the wrong picture on screen.
  QCOMPARE(form->Image->pixmap().toImage(), form->Bitmaps.value(picture).toImage());
  QCOMPARE(form->Mean->accessibleName(), names[0]);
  QCOMPARE(form->SDev->accessibleName(), names[1]);
  QCOMPARE(form->A->accessibleName(), names[2]);
  QCOMPARE(form->B->accessibleName(), names[3]);
  QCOMPARE(form->Answer->accessibleName(), names[4]);
  QVERIFY(form->CalcBtn->isEnabled());
  for (const QWidget* field : {form->Mean, form->SDev, form->A, form->B})
    QCOMPARE(HelpContextOf(field), help);

  // A caption beside a field keeps clear of the range captions' text at its
  // height, and shows all of its own.
  for (const QLabel* label : std::initializer_list<const QLabel*>{form->MeanLabel, form->SigmaLabel, form->PLabel,
                                                                  form->NLabel}) {
    // A hidden label may overlap anything and may hold an outdated caption.
    if (!label->isVisible()) continue;
    const auto* caption = static_cast<const TKyvoLabel*>(label);
    // Widths are measured on the plain text, since the markup characters are not drawn.
    const QString text = TKyvoMathLabel::PlainCaption(caption->Caption());
    QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->width(), qPrintable(text));
    for (const TKyvoMathLabel* range : form->RangeLabels) {
      // Skips range captions that lie wholly above or below the label. Both bottoms are inclusive:
      // a label 13 high at y = 100 covers 100 to 112, so a range caption ending at 99 or starting
      // at 113 is skipped.
      if (range->geometry().bottom() < label->y() || range->y() > label->geometry().bottom()) continue;
      const int textRight =
          range->x() + range->fontMetrics().horizontalAdvance(TKyvoMathLabel::PlainCaption(range->Caption()));
      // The end of the range caption's text is compared, not the right edge of its widget, which
      // may be wider than the text.
      QVERIFY2(textRight < label->x(), qPrintable(text + QStringLiteral(" / ") + range->Caption()));
    }
  }
}

// The box shows the chosen name whole, the longest ones narrowed to fit: no
// text touches the ends of its field.
void TestPDFMain::distributionListShowsWholeNames() {
  // The style is asked for the part of the combo box that holds the text, so the frame and the
  // arrow are left out of the pixel search.
  QStyleOptionComboBox option;
  option.initFrom(form->PDFType);
  option.frame = true;
  const QRect field =
      form->PDFType->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, form->PDFType);
  // Runs through every row of the distribution table, so a newly added kind is checked without a
  // change here.
  for (int kind = 0; kind < static_cast<int>(DistributionRows().size()); ++kind) {
    form->SelectDistribution(kind);
    const QImage image = form->PDFType->grab().toImage();
    // The start values are reversed on purpose: if no dark pixel is found, last stays below first
    // and the check after the loop fails.
    int first = image.width(), last = -1;
    // Walks the field column by column and stops at the first dark pixel of each. On a screen with
    // a device pixel ratio above 1 the grabbed image is larger than the widget, so positions are
    // scaled: column 50 of a 200 wide box grabbed at 400 pixels reads pixel 100.
    for (int x = field.left(); x <= field.right(); ++x)
      for (int y = field.top(); y <= field.bottom(); ++y)
        if (qGray(image.pixel(x * image.width() / form->PDFType->width(), y * image.height() / form->PDFType->height())) <
            96) {
          first = std::min(first, x), last = std::max(last, x);
          break;
        }
    QVERIFY2(last > first, qPrintable(form->PDFType->currentText()));
    // At least one column must be free at either end; dark pixels in the outermost column would
    // mean the name was cut off.
    QVERIFY2(first > field.left() && last < field.right(), qPrintable(form->PDFType->currentText()));
  }
}

void TestPDFMain::hiddenFieldKeepsItsValue() {
  // SDev is etPosReal for both the normal and the Poisson kind, so going there and back involves
  // no rounding and 2.5 has to survive exactly.
  Question(Normal, XLtA, FixA, {"1", "2.5"});
  form->SelectDistribution(Poisson);
  QVERIFY(!form->SDev->isVisible() && !form->SigmaLabel->isVisible());
  form->SelectDistribution(Normal);
  QVERIFY(form->SDev->isVisible());
  QCOMPARE(form->SDev->Text(), QStringLiteral("2.5000000"));
  // AsFloat() gives a long double, and the cast lets QCOMPARE compare it with a double literal.
  // 2.5 is exact in both.
  QCOMPARE(double(form->SDev->AsFloat()), 2.5);
}

void TestPDFMain::typeSwitchRoundsToEven() {
  // A holds 2.5 as a real number, and the binomial turns A into a whole-number field. Half goes to
  // the even neighbour, so the result is 2; rounding halves up would give 3.
  Question(Normal, XLtA, FixA, {"0", "1", "2.5"});
  form->SelectDistribution(Binomial);
  QCOMPARE(form->A->Text(), QStringLiteral("2"));
  // The stored value has to change along with the text, because the calculation works with the
  // value.
  QCOMPARE(form->A->AsInteger(), 2);
}

// Each row is a full question and the exact text of its answer. The first five kinds are expected
// to give the classic algorithms' digits, which can differ from printed tables in the later
// decimals, so a table value cannot simply be pasted in here.
void TestPDFMain::calculate_data() {
  QTest::addColumn<int>("distribution");
  QTest::addColumn<int>("range");
  QTest::addColumn<int>("fix");
  QTest::addColumn<QStringList>("fields");  // Mean, SDev, A, B
  QTest::addColumn<QString>("answer");

  // (13 - 10) / 2 is 1.5 standard deviations, and the area below that is 0.9331928.
  QTest::newRow("normal X < A") << int(Normal) << int(XLtA) << 0 << QStringList{"10", "2", "13"} << "0.9331928";
  // A continuous distribution has no area at a single point, so the answer is zero whatever the
  // fields hold.
  QTest::newRow("normal X = A") << int(Normal) << int(XEqA) << 0 << QStringList{"10", "2", "13"} << "0.0000000";
  // The bounds are the wrong way round. The plain difference of the areas below 1 and below 2
  // would be about -0.136; the answer must be zero instead.
  QTest::newRow("normal B below A") << int(Normal) << int(ALtXLtB) << 0 << QStringList{"0", "1", "2", "1"}
                                    << "0.0000000";
  QTest::newRow("normal sd near zero") << int(Normal) << int(XGtA) << 0 << QStringList{"0", "0.000005", "3"}
                                       << "1.0000000";
  // A more exact quantile, 1.644854, would give 100 + 15 * 1.644854 = 124.6728. The text expected
  // here is the classic algorithm's approximation.
  QTest::newRow("inverse normal lower") << int(InverseNormal) << int(XLeA) << 0 << QStringList{"100", "15", "0.95"}
                                        << "124.6781716";
  // Half of the area lies below the fixed A = 0, so B must have 0.5 + 0.3 = 0.8 below it, which is
  // near 0.8416.
  QTest::newRow("inverse normal fix A") << int(InverseNormal) << int(ALtXLtB) << int(FixA)
                                        << QStringList{"0", "1", "0.3", "0"} << "0.8414567";
  // The area above the fixed B = 1 is about 0.1587. That leaves about 0.0413 of the 0.2 for the
  // area below A.
  QTest::newRow("inverse normal fix B") << int(InverseNormal) << int(XLtAOrXGtB) << int(FixB)
                                        << QStringList{"0", "1", "0.2", "1"} << "-1.7356761";
  // Only 0.5 of the area lies above A = 0, so no B can reach 0.6. The inverse normal then answers
  // zero and shows no error box.
  QTest::newRow("inverse normal no bound") << int(InverseNormal) << int(ALtXLtB) << int(FixA)
                                           << QStringList{"0", "1", "0.6", "0"} << "0.0000000";
  // The counts for 3 to 6 successes are 120 + 210 + 252 + 210 = 792, and 792 / 1024 is 0.7734375.
  QTest::newRow("binomial between") << int(Binomial) << int(ALeXLeB) << 0 << QStringList{"0.5", "10", "3", "6"}
                                    << "0.7734375";
  QTest::newRow("binomial p = 1") << int(Binomial) << int(XEqA) << 0 << QStringList{"1", "10", "10"} << "1.0000000";
  QTest::newRow("binomial p = 0") << int(Binomial) << int(XLtA) << 0 << QStringList{"0", "10", "3"} << "0.0000000";
  QTest::newRow("binomial n = 1548") << int(Binomial) << int(XLeA) << 0 << QStringList{"0.5", "1548", "3"}
                                     << "0.0000000";
  // e^-2 * (1 + 2 + 2) is 0.6766764. The second entry goes to the hidden SDev field, which this
  // kind does not use.
  QTest::newRow("poisson X <= 2") << int(Poisson) << int(XLeA) << 0 << QStringList{"2", "", "2"} << "0.6766764";
  QTest::newRow("poisson lambda 0") << int(Poisson) << int(XGeA) << 0 << QStringList{"0", "", "1"} << "0.0000000";
  // With mean 2 this is e^-0.5 - e^-1.5, or 0.6065307 - 0.2231302.
  QTest::newRow("exponential between") << int(Exponential) << int(ALtXLtB) << 0 << QStringList{"2", "", "1", "3"}
                                       << "0.3834005";
  QTest::newRow("exponential negative mean") << int(Exponential) << int(XGtA) << 0 << QStringList{"-2", "", "5"}
                                             << "1.0000000";
  QTest::newRow("student t") << int(StudentT) << int(XLeA) << 0 << QStringList{"10", "", "2.228"} << "0.9749941";
  QTest::newRow("student t nu 0") << int(StudentT) << int(XLeA) << 0 << QStringList{"0", "", "5"} << "0.5000000";
  // The new kinds answer with the precise algorithms, also while the classic
  // ones are chosen; their degrees of freedom may have decimals.
  QTest::newRow("chi-square goodness of fit") << int(ChiSquare) << int(XGeA) << 0 << QStringList{"5", "", "10.4"}
                                              << "0.0646630";
  QTest::newRow("chi-square nu 0.5") << int(ChiSquare) << int(XGtA) << 0 << QStringList{"0.5", "", "3"}
                                     << "0.0334164";
  // With 2 numerator degrees of freedom the upper tail has a simple form: (1 + 2 * 4.12 / 18)^-9
  // is 0.0336340.
  QTest::newRow("F anova") << int(FisherF) << int(XGeA) << 0 << QStringList{"2", "18", "4.12"} << "0.0336340";
  QTest::newRow("F between, fractional nu2") << int(FisherF) << int(ALtXLeB) << 0
                                             << QStringList{"3", "12.5", "1", "2"} << "0.2592144";
  QTest::newRow("inverse t Welch") << int(InverseStudentT) << int(XGtA) << 0 << QStringList{"11.73", "", "0.025"}
                                   << "2.1843881";
  QTest::newRow("inverse chi-square") << int(InverseChiSquare) << int(XGeA) << 0 << QStringList{"5", "", "0.05"}
                                      << "11.0704977";
  // The chi-square distribution has nothing below zero, so fixing A at 0 and asking for 0.95 gives
  // the same bound as the upper tail of 0.05 in the row above.
  QTest::newRow("inverse chi-square fix A") << int(InverseChiSquare) << int(ALtXLtB) << int(FixA)
                                            << QStringList{"5", "", "0.95", "0"} << "11.0704977";
  QTest::newRow("inverse F") << int(InverseFisherF) << int(XGeA) << 0 << QStringList{"2", "18", "0.05"}
                             << "3.5545571";
  // The fixed B is the answer of the row above, with 0.05 of the area beyond it. Of the 0.1 asked
  // for, 0.05 is left for the area below A.
  QTest::newRow("inverse F fix B") << int(InverseFisherF) << int(XLtAOrXGtB) << int(FixB)
                                   << QStringList{"2", "18", "0.1", "3.5545571"} << "0.0514397";
}

void TestPDFMain::calculate() {
  QFETCH(int, distribution);
  QFETCH(int, range);
  QFETCH(int, fix);
  QFETCH(QStringList, fields);
  QFETCH(QString, answer);

  Question(distribution, range, fix, fields);
  Calculate();
  QCOMPARE(form->Answer->Text(), answer);
  // The second press shows that a calculation leaves neither the inputs nor any kept state changed
  // in a way that alters the next one.
  Calculate();  // twice with the same inputs: the same text
  QCOMPARE(form->Answer->Text(), answer);
  QVERIFY(reportedErrors.isEmpty());
}

void TestPDFMain::rejectedProbability() {
  // A valid question comes first, so that there is an answer for the rejection to clear.
  Question(Binomial, XLtA, FixA, {"0.3", "10", "3"});
  Calculate();
  QVERIFY(!form->Answer->Text().isEmpty());
  // The field itself accepts 1.5, because its type only asks for a positive real number. The limit
  // of 1 is checked when Calculate is pressed.
  form->Mean->SetText(QStringLiteral("1.5"));
  form->Mean->CommitText();
  // Created just before the click; without it the click would wait for the box to be closed.
  MessageBoxWatcher watcher;
  Calculate();
  QCOMPARE(watcher.texts, QStringList{"Error: p must be in [0, 1]"});
  QCOMPARE(form->Answer->Text(), QString());
  // The value is cleared with the text, so an empty answer reads as 0.
  QCOMPARE(double(form->Answer->AsFloat()), 0.0);
  QCOMPARE(form->Mean->Text(), QStringLiteral("1.5000000"));  // the fields are left alone
}

// The new kinds' rules: an error box, and no answer.
void TestPDFMain::rejectedInput_data() {
  QTest::addColumn<int>("distribution");
  QTest::addColumn<int>("range");
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QString>("message");
  QTest::newRow("chi-square nu 0") << int(ChiSquare) << int(XLeA) << QStringList{"0", "", "1"}
                                   << "\u03bd must be above 0";
  QTest::newRow("F nu2 0") << int(FisherF) << int(XLeA) << QStringList{"3", "0", "1"}
                           << "\u03bd\u2081 and \u03bd\u2082 must be above 0";
  // A t distribution reaches its full area only at infinity, so a probability of exactly 1 has no
  // finite bound.
  QTest::newRow("inverse t probability 1") << int(InverseStudentT) << int(XLeA) << QStringList{"4", "", "1"}
                                           << "The probability must be in (0, 1)";
  // P(X = A) is zero for every A of a continuous distribution, so no A can give 0.5.
  QTest::newRow("inverse F P(X = A)") << int(InverseFisherF) << int(XEqA) << QStringList{"4", "6", "0.5"}
                                      << "No bound gives this probability";
}

void TestPDFMain::rejectedInput() {
  QFETCH(int, distribution);
  QFETCH(int, range);
  QFETCH(QStringList, fields);
  QFETCH(QString, message);
  Question(distribution, range, FixA, fields);
  MessageBoxWatcher watcher;
  Calculate();
  QCOMPARE(watcher.texts, QStringList{QStringLiteral("Error: ") + message});
  QCOMPARE(form->Answer->Text(), QString());
  // Rejected input is told to the user in the box alone and must not also go through the
  // arithmetic error reporter.
  QVERIFY(reportedErrors.isEmpty());
}

// The inverse normal keeps the tool tips of the printed tables; the other
// inverse kinds' tips follow what A, B and the answer hold.
void TestPDFMain::inverseKindsSayWhatTheirFieldsHold() {
  // Two bounds with A fixed: the A field holds the probability, the B field holds the value of A,
  // and the answer is B.
  Question(InverseChiSquare, ALtXLeB, FixA, {});
  QCOMPARE(form->A->toolTip(), QStringLiteral("The Probability the range is to have.\nMust be in (0, 1)"));
  QCOMPARE(form->B->toolTip(), QStringLiteral("The value of A, which is fixed"));
  QCOMPARE(form->Answer->toolTip(), QStringLiteral("The value of B that gives the Probability"));
  QVERIFY(form->FixType->toolTip().startsWith(QStringLiteral("When doing an Inverse Chi-Square with A and B,")));
  QCOMPARE(form->FixTypeButtons->button(FixB)->toolTip(), form->FixType->toolTip());
  // The click is aimed near the left edge, at the button's indicator. A radio button reacts only
  // on its indicator and text, so a click in the middle of a wide button could miss.
  QTest::mouseClick(form->FixTypeButtons->button(FixB), Qt::LeftButton, {}, QPoint(8, 9));
  QCOMPARE(form->B->toolTip(), QStringLiteral("The value of B, which is fixed"));
  QCOMPARE(form->Answer->toolTip(), QStringLiteral("The value of A that gives the Probability"));
  QTest::mouseClick(form->FixTypeButtons->button(FixA), Qt::LeftButton, {}, QPoint(8, 9));
  form->SetRangeIndex(XLtA);  // one bound: the answer is A whichever end was fixed
  QCOMPARE(form->Answer->toolTip(), QStringLiteral("The value of A that gives the Probability"));

  // The inverse normal must put its own tips back after another inverse kind has replaced them.
  form->SelectDistribution(InverseNormal);
  QCOMPARE(form->A->toolTip(), QStringLiteral("The value of A"));
  QCOMPARE(form->B->toolTip(), QStringLiteral("The value of B"));
  QCOMPARE(form->Answer->toolTip(),
           QStringLiteral("The Probability which for\nNormal Distributions is the\narea under the curve"));
  QVERIFY(form->FixType->toolTip().startsWith(QStringLiteral("When doing an Inverse Normal with A and B,")));
}

// Student t's degrees of freedom are whole with the classic algorithms and
// decimal with the precise ones; switching the algorithms re-types the field.
void TestPDFMain::studentTFieldFollowsTheAlgorithms() {
  // init() chose the classic algorithms, so the degrees of freedom start as a whole-number field.
  Question(StudentT, XLeA, FixA, {"10", "", "2"});
  QCOMPARE(int(form->Mean->EditType()), int(etPositive));
  Calculate();
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.9633060"));

  // trigger() toggles the checkable item as a menu choice would, so each call swaps between the
  // two sets of algorithms.
  form->ClassicItem->trigger();  // the precise algorithms
  QCOMPARE(int(form->Mean->EditType()), int(etPosReal));
  QCOMPARE(form->Mean->Text(), QStringLiteral("10.0000000"));
  // An answer from the other algorithms must not stay beside the new choice.
  QCOMPARE(form->Answer->Text(), QString());
  // Focus and focusWidget() need an active window, so the test waits for activation before it
  // types.
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  // The Tab reason matters: a line edit selects its whole text when it is entered by Tab, so the
  // typed digits replace "10.0000000" and are not inserted into it.
  form->Mean->setFocus(Qt::TabFocusReason);
  platform_keys::Type(form->Mean, QStringLiteral("9.63"));
  Calculate();
  QCOMPARE(form->Mean->Text(), QStringLiteral("9.6300000"));
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.9627592"));

  form->ClassicItem->trigger();  // back to the classic ones: a whole number, to even
  QCOMPARE(int(form->Mean->EditType()), int(etPositive));
  // 9.63 is rounded to the nearest whole number, 10.
  QCOMPARE(form->Mean->Text(), QStringLiteral("10"));
  form->Mean->setFocus(Qt::TabFocusReason);
  // Only the separator is dropped and the digits around it are kept, so 9 and 6 join to "96".
  platform_keys::Type(form->Mean, QStringLiteral("9.6"));  // the separator is refused
  Calculate();
  QCOMPARE(form->Mean->Text(), QStringLiteral("96"));

  // The other kinds' fields stay as they are.
  form->SelectDistribution(ChiSquare);
  // Two triggers, off and on again, so the classic algorithms are chosen as before. The chi-square
  // field has to stay decimal in both states.
  form->ClassicItem->trigger();
  QCOMPARE(int(form->Mean->EditType()), int(etPosReal));
  form->ClassicItem->trigger();
  QCOMPARE(int(form->Mean->EditType()), int(etPosReal));

  // With the precise algorithms a fractional number carried over from another
  // kind stays fractional.
  form->ClassicItem->setChecked(false);
  // The exponential's mean is a real field, so it can hold 2.5. With the classic algorithms the
  // same change of kind would round it to 2.
  Question(Exponential, XLeA, FixA, {"2.5"});
  form->SelectDistribution(StudentT);
  QCOMPARE(form->Mean->Text(), QStringLiteral("2.5000000"));
}

// The status bar and the printed report say "classic" only for the kinds a
// classic algorithm answers.
void TestPDFMain::classicPanelOnlyWhereAClassicAlgorithmAnswers() {
  for (const bool classic : {true, false}) {
    form->ClassicItem->setChecked(classic);
    for (int kind = 0; kind < static_cast<int>(DistributionRows().size()); ++kind) {
      form->SelectDistribution(kind);
      // Relies on the order of the kinds: those with a classic algorithm come first and end with
      // StudentT. A new kind placed before it would be expected to show the panel.
      const bool answersClassic = classic && kind <= StudentT;
      QCOMPARE(form->ClassicPanel->isVisible(), answersClassic);
      QCOMPARE(form->AnswerReportDataShown().classic, answersClassic);
    }
  }
  // Switching the algorithms while a new kind is chosen shows no panel.
  form->SelectDistribution(FisherF);
  // The panel depends on the item and the kind together. Here the item is switched while the F
  // distribution is chosen, and the panel appears only when a classic kind is chosen afterwards.
  form->ClassicItem->setChecked(true);
  QVERIFY(!form->ClassicPanel->isVisible());
  form->SelectDistribution(Exponential);
  QVERIFY(form->ClassicPanel->isVisible());
}

// Each row has fields that give an answer and then fields that fail for the same distribution and
// range, with the message the reporter should receive.
void TestPDFMain::arithmeticErrorKeepsTheAnswer_data() {
  QTest::addColumn<int>("distribution");
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<int>("range");
  QTest::addColumn<QStringList>("failing");
  QTest::addColumn<QString>("message");
  QTest::newRow("student t 3212") << int(StudentT) << QStringList{"10", "", "2.228"} << int(XLeA)
                                  << QStringList{"3212", "", "2.228"} << "Floating point overflow";
  QTest::newRow("poisson 1548") << int(Poisson) << QStringList{"2", "", "2"} << int(XEqA)
                                << QStringList{"2", "", "1548"} << "Floating point division by zero";
  // 2147483647 is the largest signed 32-bit number, so adding anything to it overflows.
  QTest::newRow("integer overflow") << int(Binomial) << QStringList{"0.5", "10", "3"} << int(XLeA)
                                    << QStringList{"0.5", "10", "2147483647"} << "Integer overflow";
}

void TestPDFMain::arithmeticErrorKeepsTheAnswer() {
  QFETCH(int, distribution);
  QFETCH(QStringList, fields);
  QFETCH(int, range);
  QFETCH(QStringList, failing);
  QFETCH(QString, message);
  Question(distribution, range, FixA, fields);
  Calculate();
  // Text and value are both kept, to show that the failed calculation touches neither.
  const QString before = form->Answer->Text();
  const long double value = form->Answer->AsFloat();
  QVERIFY(!before.isEmpty());
  // Choosing the same distribution and range again is not a change and must not clear the answer;
  // otherwise the comparison with the earlier text would fail.
  Question(distribution, range, FixA, failing);
  Calculate();
  // Exactly one report is expected. Unlike rejected input, which empties the answer, an arithmetic
  // error leaves the previous one in place.
  QCOMPARE(reportedErrors, QStringList{message});
  QCOMPARE(form->Answer->Text(), before);
  QCOMPARE(double(form->Answer->AsFloat()), double(value));
}

void TestPDFMain::zeroAnswerRightAfterARangeChange() {
  Question(Normal, XLtA, FixA, {"0", "1", "0"});
  // The empty answer already counts as 0 when read as a number. A calculated 0 must still be
  // written out, so an answer field that ignored equal values would stay blank here.
  form->SetRangeIndex(XEqA);
  QCOMPARE(form->Answer->Text(), QString());
  Calculate();
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.0000000"));
}

void TestPDFMain::accuracyRerendersRealFields() {
  // Fewer than 3 of 12 at one half is (1 + 12 + 66) / 4096 = 0.0192871, which two decimals show as
  // 0.02.
  Question(Binomial, XLtA, FixA, {"0.5", "12", "3"});
  Calculate();
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.0192871"));
  // One press of Down takes the start value of 7 to 6.
  QTest::keyClick(form->Accuracy, Qt::Key_Down);
  QCOMPARE(form->Accuracy->value(), 6);
  form->Accuracy->setValue(2);
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.02"));
  QCOMPARE(form->Mean->Text(), QStringLiteral("0.50"));
  QCOMPARE(form->SDev->Text(), QStringLiteral("12"));  // whole-number fields are not touched
  QCOMPARE(form->A->Text(), QStringLiteral("3"));
  // B is hidden for this range but is still a whole-number field, so it gets no decimals either.
  QCOMPARE(form->B->Text(), QStringLiteral("0"));
  // The number is typed as well, 0 to 10.
  form->Accuracy->selectAll();
  // The text is selected first, so the digits replace the old number.
  QTest::keyClicks(form->Accuracy, QStringLiteral("10"));
  QTest::keyClick(form->Accuracy, Qt::Key_Tab);
  QCOMPARE(form->Accuracy->value(), 10);
  form->Accuracy->selectAll();
  // 11 is above the limit, so whichever way the spin box deals with the second digit, its value
  // must not pass 10.
  QTest::keyClicks(form->Accuracy, QStringLiteral("11"));
  QVERIFY(form->Accuracy->value() <= 10);
}

void TestPDFMain::rangeLabelsSelectTheirRange() {
  Question(Normal, XLtA, FixA, {"10", "2", "13"});
  Calculate();
  const QString answer = form->Answer->Text();
  // Clicking the caption of the current range changes nothing and so must not throw the answer
  // away.
  QTest::mouseClick(form->RangeLabels[XLtA], Qt::LeftButton);  // the range already chosen
  QCOMPARE(form->Answer->Text(), answer);
  // A new range clears the answer, brings in B for its second bound and switches to the picture
  // for the outside areas.
  QTest::mouseClick(form->RangeLabels[XLtAOrXGeB], Qt::LeftButton);
  QCOMPARE(form->RangeIndex(), int(XLtAOrXGeB));
  QCOMPARE(form->Answer->Text(), QString());
  QVERIFY(form->B->isVisible());
  QCOMPARE(form->ImageIndex(), 4);
}

void TestPDFMain::keyboardOnly() {
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  form->PDFType->setFocus();
  // Keys go to whatever has the focus at that moment, so every step depends on the one before it;
  // a wrong tab stop would send the later digits to the wrong widget.
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    platform_keys::Click(QApplication::focusWidget(), k, m);
  };
  const auto type = [](const char* text) { platform_keys::Type(QApplication::focusWidget(), QString::fromLatin1(text)); };
  key(Qt::Key_Tab);  // Find the Bound
  QCOMPARE(QApplication::focusWidget(), form->FindBound);
  key(Qt::Key_Tab);  // the range buttons (the fixed end is hidden)
  // Tab enters a radio group at its checked button, which is X = A in a new window.
  QCOMPARE(QApplication::focusWidget(), form->PDFRangeButtons->button(XEqA));
  // The arrow key moves to the next radio button and also checks it, so the range changes with the
  // focus.
  key(Qt::Key_Down);
  QCOMPARE(form->RangeIndex(), int(XLtA));
  key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form->Mean);
  // The field was entered by keyboard, so its old zero is selected and the digits replace it.
  type("10");
  key(Qt::Key_Return);  // Enter moves on, like Tab
  type("2");
  key(Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), form->A);
  type("13");
  key(Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), form->CalcBtn);
  key(Qt::Key_Return);  // Enter presses the focused button
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.9331928"));
  QCOMPARE(form->Mean->Text(), QStringLiteral("10.0000000"));
  // The answer is emptied before each further key, so that the text coming back proves that the
  // key pressed the button again.
  form->Answer->SetText(QString());
  key(Qt::Key_Space);  // and so does Space
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.9331928"));
  form->Answer->SetText(QString());
  // The Enter key of the number pad has its own key code, separate from Return, and needs its own
  // check.
  key(Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.9331928"));

  // Letters are refused by a number field; Delete deletes.
  form->A->setFocus();
  type("x");
  QCOMPARE(form->A->text(), QStringLiteral("13.0000000"));
  // Home puts the cursor in front and drops any selection, so the two deletes take away the 1 and
  // the 3 and leave the rest.
  key(Qt::Key_Home);
  key(Qt::Key_Delete);
  key(Qt::Key_Delete);
  QCOMPARE(form->A->text(), QStringLiteral(".0000000"));
}

// Tab visits what the inverse F shows, in the order of the six's controls.
void TestPDFMain::tabOrderOfTheInverseF() {
  // Two bounds on the inverse F show every control, including the fixed end, so the longest tab
  // path is tested.
  Question(InverseFisherF, ALtXLeB, FixB, {});
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  form->PDFType->setFocus(Qt::TabFocusReason);
  QList<QWidget*> visited{QApplication::focusWidget()};
  // The limit of 12 ends the loop if Tab never reaches Accuracy; the count after the loop then
  // fails instead of the test hanging.
  while (visited.size() < 12 && QApplication::focusWidget() != form->Accuracy) {
    platform_keys::Click(QApplication::focusWidget(), Qt::Key_Tab);
    visited.append(QApplication::focusWidget());
  }
  // A group is entered at one of its buttons.
  QCOMPARE(visited.size(), 10);
  QCOMPARE(visited[0], form->PDFType);
  QCOMPARE(visited[1], form->FindBound);
  // Only the group is compared, because the button that gets the focus depends on which one is
  // checked.
  QCOMPARE(visited[2]->parentWidget(), form->FixType);
  QCOMPARE(visited[3]->parentWidget(), form->PDFRange);
  QCOMPARE(visited.mid(4), (QList<QWidget*>{form->Mean, form->SDev, form->A, form->B, form->CalcBtn, form->Accuracy}));
}

// Opening the menu bar and closing it again, or pressing Alt alone, is no
// exit from the field being typed in.
void TestPDFMain::menuGlanceKeepsTheNumberBeingTyped_data() {
  // A row lists the keys in order, each as text that QKeySequence can read; "Alt" alone is handled
  // separately in the test.
  QTest::addColumn<QStringList>("glance");
  QTest::newRow("Alt tapped, Escape") << QStringList{"Alt", "Escape"};
  QTest::newRow("Alt+A opens Calculate, Escape twice") << QStringList{"Alt+A", "Escape", "Escape"};
}

void TestPDFMain::menuGlanceKeepsTheNumberBeingTyped() {
  QFETCH(QStringList, glance);
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  form->Mean->setFocus(Qt::TabFocusReason);
  // "1." is a number only half typed. Committing it would turn it into "1.0000000", so any early
  // commit shows up in the text.
  platform_keys::Type(form->Mean, QStringLiteral("1."));
  for (const QString& step : glance) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
    // An open menu takes the keyboard, so its popup gets the key first; otherwise the key goes to
    // the focused widget, or to the form when nothing has the focus.
    if (QWidget* popup = QApplication::activePopupWidget()) target = popup;
    if (step == QLatin1String("Alt")) {
      // Alt alone is sent as separate press and release events, since a tap is recognised only
      // when the release follows with no other key between.
      QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
      QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
    } else {
      const QKeyCombination c = QKeySequence(step)[0];
      platform_keys::Click(target, c.key(), c.keyboardModifiers());
    }
    QCOMPARE(form->Mean->text(), QStringLiteral("1."));  // not re-rendered meanwhile
  }
  // Focus may come back only after further events have run, so the comparison is repeated until it
  // holds or times out.
  QTRY_COMPARE(QApplication::focusWidget(), form->Mean);
  // The 5 has to be added behind "1.". If coming back selected the whole text, the field would
  // read "5".
  platform_keys::Type(form->Mean, QStringLiteral("5"));
  QCOMPARE(form->Mean->text(), QStringLiteral("1.5"));
}

// From the open menu bar straight into another field: the field is left after
// all, and commits.
void TestPDFMain::menuGlanceThenAnotherFieldCommits() {
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  form->Mean->setFocus(Qt::TabFocusReason);
  platform_keys::Type(form->Mean, QStringLiteral("1."));
  // Focus goes to the menu bar for the menu reason, which alone must not commit Mean. The click on
  // A afterwards is the real exit, and only then does "1." become "1.0000000".
  form->MainMenu->setFocus(Qt::MenuBarFocusReason);
  QCOMPARE(form->Mean->text(), QStringLiteral("1."));
  QTest::mouseClick(form->A, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), form->A);
  QCOMPARE(form->Mean->text(), QStringLiteral("1.0000000"));
  QCOMPARE(double(form->Mean->AsFloat()), 1.0);
}

void TestPDFMain::menuCalculateTakesTheNumberBeingTyped() {
  // A starts as a committed 7. If Calculate used that old value, the answer would be the area
  // below -1.5, about 0.0668, and not the 0.9331928 that belongs to 13.
  Question(Normal, XLtA, FixA, {"10", "2", "7"});
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form));
  form->A->setFocus();
  form->A->selectAll();
  QTest::keyClicks(form->A, QStringLiteral("13"));
  // Triggering the menu item does not move the focus, so A is never left and its typed text has to
  // be taken over by the calculation itself.
  form->CalcItem->trigger();
  QCOMPARE(form->Answer->Text(), QStringLiteral("0.9331928"));
}

void TestPDFMain::altF4Closes() {
  // The combination with Ctrl must leave the window open. It is tried first because the plain
  // Alt+F4 closes the window.
  QTest::keyClick(form, Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
  QVERIFY(form->isVisible());
  QTest::keyClick(form, Qt::Key_F4, Qt::AltModifier);
  QVERIFY(!form->isVisible());
}

// Creates the QApplication and runs the slots in their declared order. The .moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TestPDFMain)
#include "tst_PDFMain.moc"

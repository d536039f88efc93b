// The Preferences dialog, its colour combo boxes and the hint styles, driven
// through real events on the offscreen platform.

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHelpEvent>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>

#include "controls/KyvoButton.h"
#include "controls/KyvoColourCombo.h"
#include "controls/KyvoHints.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoPopupBox.h"
#include "preferences/PrefForm.h"
#include "tests/support/ModalScript.h"

class TestPrefForm : public QObject {
  Q_OBJECT

 private slots:
  void init() { SetPreferences(EnhancedDefaults); }
  void cleanup() { SetPreferences(EnhancedDefaults); }

  void showsAndReturnsTheSet();
  void liveHeadingColourAndCancel();
  void okTakesTheControls_data();
  void okTakesTheControls();
  void testBoxTriesTheListColours();
  void customColourFromTheDialog();
  void colourTexts();
  void hintStyles();
};

void TestPrefForm::showsAndReturnsTheSet() {
  const PreferenceSet custom{0x00123456, clRed, clWindow, static_cast<TColor>(0x80000018), 0x00ABCDEF, 0, false};
  SetPreferences(custom);
  TPrefForm form;
  QCOMPARE(form.Selected(), custom);
  QCOMPARE(form.ROCB->currentText(), QStringLiteral("$00123456"));
  QCOMPARE(form.SelCB->currentText(), QStringLiteral("clInfoBk"));
  QVERIFY(form.ToolTipButtons->button(0)->isChecked());
  QVERIFY(!form.FlatCB->isChecked());
  // The captions take the heading colour.
  for (TKyvoLabel* label : {form.ROLabel, form.HeadingLabel, form.ListLabel, form.SelLabel, form.SelBGLabel,
                            form.TestLabel})
    QCOMPARE(label->FontColour(), QColor(Qt::red));
  QCOMPARE(form.FlatCB->palette().color(QPalette::WindowText), QColor(Qt::red));
  QCOMPARE(form.ToolTipRG->palette().color(QPalette::Text), QColor(Qt::red));
  QCOMPARE(form.TestBox->ListColor(), ColorFromTColor(clWindow));
}

// Choosing a heading colour recolours the dialog at once; Cancel puts the old
// colour back everywhere.
void TestPrefForm::liveHeadingColourAndCancel() {
  bool live = false;
  ModalScript script;
  script.Then([&](QWidget* window) {
    auto* form = qobject_cast<TPrefForm*>(window);
    QVERIFY(form);
    form->HeadingCB->setFocus();
    form->HeadingCB->setCurrentIndex(form->HeadingCB->findText(QStringLiteral("clRed")));
    live = HeadingColourSetting == clRed && form->HeadingLabel->FontColour() == QColor(Qt::red) &&
           form->ROLabel->FontColour() == QColor(Qt::red);
    QTest::keyClick(form, Qt::Key_Escape);
  });
  QVERIFY(!EditPreferences());
  QVERIFY(live);
  QCOMPARE(HeadingColourSetting, clNavy);
  QCOMPARE(CurrentPreferences(), EnhancedDefaults);
}

void TestPrefForm::okTakesTheControls_data() {
  QTest::addColumn<QString>("action");
  QTest::newRow("Default 2, then OK") << "Def2Btn";
  QTest::newRow("Default 1 after the Conservative set, then OK") << "Def1Btn";
  QTest::newRow("each control changed, then OK") << "controls";
}

void TestPrefForm::okTakesTheControls() {
  QFETCH(QString, action);
  if (action == QLatin1String("Def1Btn")) SetPreferences(ConservativeDefaults);
  ModalScript script;
  script.Then([&](QWidget* window) {
    auto* form = qobject_cast<TPrefForm*>(window);
    if (action == QLatin1String("controls")) {
      form->ROCB->SetSelectedColour(clBtnFace);
      form->ListCB->setCurrentIndex(form->ListCB->findText(QStringLiteral("clYellow")));
      form->SelCB->SetSelectedColour(0x00010203);
      form->SelBGCB->SetSelectedColour(clHighlight);
      form->HeadingCB->SetSelectedColour(clTeal);
      form->ToolTipButtons->button(1)->click();
      form->FlatCB->click();
    } else {
      QTest::mouseClick(form->findChild<TKyvoButton*>(action), Qt::LeftButton);
    }
    QTest::mouseClick(form->OKBtn, Qt::LeftButton);
  });
  QVERIFY(EditPreferences());
  const PreferenceSet expected = action == QLatin1String("Def2Btn")   ? ConservativeDefaults
                                 : action == QLatin1String("Def1Btn") ? EnhancedDefaults
                                                                      : PreferenceSet{clBtnFace, clTeal, clYellow,
                                                                                      0x00010203, clHighlight, 1, false};
  QCOMPARE(CurrentPreferences(), expected);
}

// Entering the test box shows the list colours chosen so far.
void TestPrefForm::testBoxTriesTheListColours() {
  TPrefForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.ListCB->SetSelectedColour(clRed);
  form.SelCB->SetSelectedColour(clYellow);
  form.SelBGCB->SetSelectedColour(clNavy);
  QCOMPARE(form.TestBox->ListColor(), ColorFromTColor(EnhancedPickListColour));
  form.TestBox->setFocus(Qt::TabFocusReason);
  QCOMPARE(form.TestBox->ListColor(), QColor(Qt::red));
  QCOMPARE(form.TestBox->ListColorSel(), QColor(Qt::yellow));
  QCOMPARE(form.TestBox->ListColorSelBG(), ColorFromTColor(clNavy));
}

void TestPrefForm::customColourFromTheDialog() {
  TKyvoColourCombo combo;
  combo.SetSelectedColour(clNavy);
  ModalScript script;
  script.Then([](QWidget* window) {
    auto* dialog = qobject_cast<QColorDialog*>(window);
    QVERIFY(dialog);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
  });
  script.Then([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
  // The last item opens the dialog.
  combo.setCurrentIndex(combo.count() - 1);
  emit combo.activated(combo.count() - 1);
  QCOMPARE(combo.SelectedColour(), TColor(0x00563412));
  QCOMPARE(combo.currentText(), QStringLiteral("$00563412"));
  // Cancelled, the colour stays.
  combo.setCurrentIndex(combo.count() - 1);
  emit combo.activated(combo.count() - 1);
  QCOMPARE(combo.SelectedColour(), TColor(0x00563412));
  QCOMPARE(script.Left(), std::size_t(0));
}

void TestPrefForm::colourTexts() {
  const struct { const char* text; std::optional<TColor> colour; } cases[] = {
      {"clNavy", clNavy},         {"CLBTNFACE", clBtnFace},     {"$00CCBDB5", 0x00CCBDB5},
      {"$80000005", clWindow},    {"0xFF", clRed},              {"8388608", clNavy},
      {"-2147483633", clBtnFace}, {"", std::nullopt},           {"navy", std::nullopt},
      {"$XYZ", std::nullopt},
  };
  for (const auto& c : cases) QCOMPARE(TextToColour(QString::fromLatin1(c.text)), c.colour);
  QCOMPARE(ColourToText(clHighlightText), QStringLiteral("clHighlightText"));
  QCOMPARE(ColourToText(0x00C0DCC0), QStringLiteral("$00C0DCC0"));
  TKyvoColourCombo combo;
  combo.setCurrentIndex(combo.count() - 1);  // the "Custom..." item names no colour
  QCOMPARE(combo.SelectedColour(), TColor(-1));
}

void TestPrefForm::hintStyles() {
  QWidget window;
  window.resize(200, 100);
  auto* field = new QWidget(&window);
  field->setGeometry(10, 10, 100, 20);
  field->setToolTip(QStringLiteral("The Mean of the Normal Distribution"));
  auto* inner = new QWidget(field);  // no hint of its own: its parent's
  inner->setGeometry(0, 0, 10, 10);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const auto ask = [&](QWidget* w) {
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    return QApplication::sendEvent(w, &help);
  };
  TKyvoBalloonHint* balloon = TKyvoBalloonHint::Instance();

  SetHintStyle(2);
  ask(inner);
  QVERIFY(balloon->isVisible());
  QCOMPARE(balloon->accessibleName(), field->toolTip());
  QCOMPARE(balloon->Owner(), field);
  QVERIFY(balloon->PointsUp());
  QTest::mouseClick(&window, Qt::LeftButton);  // a click puts it away
  QVERIFY(!balloon->isVisible());

  SetHintStyle(0);
  ask(field);
  QVERIFY(!balloon->isVisible());
  QVERIFY(!QToolTip::isVisible());

  SetHintStyle(1);
  ask(field);
  QVERIFY(!balloon->isVisible());
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), field->toolTip());
  QToolTip::hideText();
}

QTEST_MAIN(TestPrefForm)
#include "tst_PrefForm.moc"

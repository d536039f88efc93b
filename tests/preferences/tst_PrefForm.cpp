// The Preferences dialog, its colour combo boxes and the hint styles, driven
// through real events on the offscreen platform.

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QScrollBar>
#include <QWheelEvent>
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

// QtTest runs the private slots as tests, in the order declared. A slot ending in _data fills the
// table for the test of the same name, which then runs once for each row.
class TestPrefForm : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row. The dialog reads and changes values shared by the
  // whole process, so without this a row would start from what the last one chose.
  void init() { SetPreferences(EnhancedDefaults); }
  void cleanup() { SetPreferences(EnhancedDefaults); }

  void showsAndReturnsTheSet();
  void liveHeadingColourAndCancel();
  void okTakesTheControls_data();
  void okTakesTheControls();
  void testBoxTriesTheListColours();
  void customColourFromTheDialog();
  void browsingOntoCustomOpensNoDialog_data();
  void browsingOntoCustomOpensNoDialog();
  void listsShowTheirNumberOfRows();
  void colourTexts();
  void hintStyles();
};

void TestPrefForm::showsAndReturnsTheSet() {
  const PreferenceSet custom{0x00123456, clRed, clWindow, static_cast<TColor>(0x80000018), 0x00ABCDEF, 0, false};
  SetPreferences(custom);
  TPrefForm form;
  // The dialog takes the current set when it is constructed, and Selected() reads it back from the
  // controls. The form is not shown here, so neither step may depend on being visible.
  QCOMPARE(form.Selected(), custom);
  // A colour without a name is shown as "$" and eight hexadecimal digits; 0x80000018 has a name
  // and is shown by it.
  QCOMPARE(form.ROCB->currentText(), QStringLiteral("$00123456"));
  QCOMPARE(form.SelCB->currentText(), QStringLiteral("clInfoBk"));
  // The ids in the button group are the hint states themselves, so state 0 is button 0.
  QVERIFY(form.ToolTipButtons->button(0)->isChecked());
  QVERIFY(!form.FlatCB->isChecked());
  // The captions take the heading colour.
  for (TKyvoLabel* label : {form.ROLabel, form.HeadingLabel, form.ListLabel, form.SelLabel, form.SelBGLabel,
                            form.TestLabel})
    QCOMPARE(label->FontColour(), QColor(Qt::red));
  // The captions of the check box and the radio group too, as red as reads on
  // the dialog; their check mark and radio dots keep the text colour.
  const QColor red = ReadableOn(Qt::red, form.palette().color(QPalette::Window));
  // The caption colour sits in a different palette role by control: WindowText for the check box
  // and the radio buttons, Text for the group box's title.
  QCOMPARE(form.FlatCB->palette().color(QPalette::WindowText), red);
  QCOMPARE(form.ToolTipRG->palette().color(QPalette::Text), red);
  const QColor text = QApplication::palette().color(QPalette::Text);
  QCOMPARE(form.FlatCB->palette().color(QPalette::Text), text);
  // Qt hands a parent's palette down to its children, so the Text colour set on the group box
  // would reach the radio dots unless the buttons put theirs back.
  for (QAbstractButton* button : form.ToolTipButtons->buttons()) {
    QCOMPARE(button->palette().color(QPalette::WindowText), red);
    QCOMPARE(button->palette().color(QPalette::Text), text);
  }
  QCOMPARE(form.TestBox->ListColor(), ColorFromTColor(clWindow));
}

// Choosing a heading colour recolours the dialog at once; Cancel puts the old
// colour back everywhere.
void TestPrefForm::liveHeadingColourAndCancel() {
  // Set inside the script step and checked after the dialog has closed. A QVERIFY that fails in
  // the step leaves just the lambda, so this flag also proves that the step ran to its end.
  bool live = false;
  ModalScript script;
  // The step must be queued before EditPreferences is called, because that call does not return
  // until the dialog is closed.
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
  // The choice had already reached the shared setting while the dialog was open, so cancelling has
  // to write the old colour back, not merely drop the dialog's values.
  QCOMPARE(HeadingColourSetting, clNavy);
  QCOMPARE(CurrentPreferences(), EnhancedDefaults);
}

void TestPrefForm::okTakesTheControls_data() {
  // Holds the object name of the button to press, or "controls" for the row that sets the controls
  // one by one.
  QTest::addColumn<QString>("action");
  QTest::newRow("Default 2, then OK") << "Def2Btn";
  QTest::newRow("Default 1 after the Conservative set, then OK") << "Def1Btn";
  QTest::newRow("each control changed, then OK") << "controls";
}

void TestPrefForm::okTakesTheControls() {
  QFETCH(QString, action);
  // The Enhanced set is already in force from init(), so pressing Default 1 would change nothing
  // and prove nothing without another set to start from.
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
      // A click toggles the box, which starts checked from the Enhanced set, so false is expected
      // below.
      form->FlatCB->click();
    } else {
      QTest::mouseClick(form->findChild<TKyvoButton*>(action), Qt::LeftButton);
    }
    QTest::mouseClick(form->OKBtn, Qt::LeftButton);
  });
  QVERIFY(EditPreferences());
  // The values for the "controls" row are in the order of the structure, not of the steps above:
  // the heading colour comes second, although it was set fifth.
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
  // Qt delivers focus events to widgets of the active window, and the test box takes over the
  // colours when it gets the focus.
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.ListCB->SetSelectedColour(clRed);
  form.SelCB->SetSelectedColour(clYellow);
  form.SelBGCB->SetSelectedColour(clNavy);
  // The box still has its old list colour after the three choices, which shows that entering it
  // makes the change and not the choosing.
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
  // Two steps are queued for the two dialogs opened below, and they are used in this order: the
  // first accepts a colour, the second cancels.
  script.Then([](QWidget* window) {
    auto* dialog = qobject_cast<QColorDialog*>(window);
    QVERIFY(dialog);
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
  });
  script.Then([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
  // The last item opens the dialog.
  combo.setCurrentIndex(combo.count() - 1);
  // Qt does not send activated() when code changes the index, so the test sends it as a user's
  // choice would. That signal is what opens the dialog.
  emit combo.activated(combo.count() - 1);
  // A TColor keeps blue in the high byte and red in the low one, so red 0x12, green 0x34, blue
  // 0x56 become 0x00563412.
  QCOMPARE(combo.SelectedColour(), TColor(0x00563412));
  QCOMPARE(combo.currentText(), QStringLiteral("$00563412"));
  // Cancelled, the colour stays.
  combo.setCurrentIndex(combo.count() - 1);
  emit combo.activated(combo.count() - 1);
  QCOMPARE(combo.SelectedColour(), TColor(0x00563412));
  // Nothing left in the queue means that both dialogs really appeared.
  QCOMPARE(script.Left(), std::size_t(0));
}

// Moving onto "Custom..." with the arrow keys, by typing or with the wheel
// only selects it; Enter or a click in the list chooses it and opens the
// colour dialog (here cancelled: the colour before stays).
void TestPrefForm::browsingOntoCustomOpensNoDialog_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("chosen");  // the dialog opens at once
  QTest::newRow("Down arrow") << "down" << false;
  QTest::newRow("typing c") << "c" << false;
  QTest::newRow("mouse wheel") << "wheel" << false;
  QTest::newRow("a click in the list") << "click" << true;
}

void TestPrefForm::browsingOntoCustomOpensNoDialog() {
  QFETCH(QString, how);
  QFETCH(bool, chosen);
  QWidget window;
  auto* combo = new TKyvoColourCombo(&window);
  combo->setGeometry(10, 10, 140, 22);
  auto* next = new QCheckBox(QStringLiteral("next"), &window);
  next->setGeometry(10, 40, 100, 20);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  combo->setFocus();
  // Starting on the item just before "Custom..." lets a single key press or wheel notch reach it.
  combo->SetSelectedColour(static_cast<TColor>(0x80000018));  // clInfoBk, the last colour
  const int custom = combo->count() - 1;
  QStringList dialogs;
  ModalScript script;
  // Notes the class of the dialog that opens, then cancels it. The list of names later tells
  // whether one opened, which one and how many.
  script.Then([&](QWidget* dialog) {
    dialogs.append(dialog->metaObject()->className());
    qobject_cast<QDialog*>(dialog)->reject();
  });
  if (how == QLatin1String("down")) {
    QTest::keyClick(combo, Qt::Key_Down);
  } else if (how == QLatin1String("c")) {
    // The colour names start with "cl" and would match too. The search begins after the current
    // item, though, so the next match is "Custom...".
    QTest::keyClicks(combo, QStringLiteral("c"));
  } else if (how == QLatin1String("wheel")) {
    // An angle of -120 is one notch towards the user, which moves the selection down by one item.
    QWheelEvent wheel(QPointF(20, 10), combo->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
  } else {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The item must be scrolled into view before its rectangle is taken, or the click would land
    // outside the visible part of the list.
    list->scrollTo(combo->model()->index(custom, 0));
    const QRect item = list->visualRect(combo->model()->index(custom, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
  }
  // Gives a dialog time to open. Without the wait, the check that none did could pass too early.
  QTest::qWait(50);
  // A click has already chosen the item and the dialog was cancelled, so the steps below, which
  // start from "Custom..." selected but not chosen, do not apply.
  if (chosen) {
    QCOMPARE(dialogs, QStringList{QStringLiteral("QColorDialog")});
    QCOMPARE(combo->SelectedColour(), static_cast<TColor>(0x80000018));
    return;
  }
  QCOMPARE(dialogs, QStringList());
  QCOMPARE(combo->currentIndex(), custom);
  // Enter on "Custom..." chooses it.
  QTest::keyClick(combo, Qt::Key_Return);
  QTest::qWait(50);
  QCOMPARE(dialogs, QStringList{QStringLiteral("QColorDialog")});
  QCOMPARE(combo->SelectedColour(), static_cast<TColor>(0x80000018));
  // Left on "Custom..." without choosing it, the box keeps its colour.
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTRY_VERIFY(combo->hasFocus());
  // Cancelling put the box back on clInfoBk, so one Down reaches "Custom..." again.
  QTest::keyClick(combo, Qt::Key_Down);
  QCOMPARE(combo->currentIndex(), custom);
  next->setFocus(Qt::TabFocusReason);
  QCOMPARE(combo->SelectedColour(), static_cast<TColor>(0x80000018));
  // Still the one dialog opened by Enter: moving the focus away opened none.
  QCOMPARE(dialogs.size(), 1);
}

// The test box's list shows 5 rows (100 pixels of 18-pixel items) and
// scrolls the rest; the colour lists show 16 rows.
void TestPrefForm::listsShowTheirNumberOfRows() {
  TPrefForm form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Opens the list, since its height is settled when it is shown, and divides the visible height
  // by the height of a row. The quotient is rounded because the view need not be an exact multiple
  // of a row. A scroll bar with a maximum above 0 means that there are more rows than fit.
  const auto shownRows = [](QComboBox* box) {
    box->showPopup();
    QAbstractItemView* list = box->view();
    const int row = list->sizeHintForRow(0);
    const int rows = qRound(double(list->viewport()->height()) / row);
    const bool scrolls = list->verticalScrollBar()->maximum() > 0;
    box->hidePopup();
    return std::pair(rows, scrolls);
  };
  QCOMPARE(shownRows(form.TestBox), std::pair(5, true));
  QCOMPARE(form.TestBox->view()->sizeHintForRow(0), 18);
  QCOMPARE(shownRows(form.ROCB), std::pair(16, true));
}

void TestPrefForm::colourTexts() {
  // Names are matched without regard to case but need their "cl", so "navy" is refused. Numbers
  // may be decimal or hexadecimal and come to the same colours: "$80000005" is clWindow, and
  // "-2147483633" is clBtnFace.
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
  // This box has had no colour chosen, so there is none to fall back on and the answer is -1. A
  // box that had a colour before keeps it.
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
  // Sends the tooltip event straight to the widget, so the test need not move the mouse or wait
  // for the hover delay.
  const auto ask = [&](QWidget* w) {
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    return QApplication::sendEvent(w, &help);
  };
  TKyvoBalloonHint* balloon = TKyvoBalloonHint::Instance();

  SetHintStyle(2);
  // Asked over the inner widget, the balloon must show the text of the field around it and name
  // that field as its owner.
  ask(inner);
  QVERIFY(balloon->isVisible());
  QCOMPARE(balloon->accessibleName(), field->toolTip());
  QCOMPARE(balloon->Owner(), field);
  QVERIFY(balloon->PointsUp());
  QTest::mouseClick(&window, Qt::LeftButton);  // a click puts it away
  QVERIFY(!balloon->isVisible());

  // Style 0 shows neither kind of hint. The click above has already hidden the balloon, so one
  // visible here would be a new one.
  SetHintStyle(0);
  ask(field);
  QVERIFY(!balloon->isVisible());
  QVERIFY(!QToolTip::isVisible());

  SetHintStyle(1);
  ask(field);
  QVERIFY(!balloon->isVisible());
  // Style 1 uses Qt's own tooltip, which is waited for rather than expected at once.
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), field->toolTip());
  // The tooltip is shared by the application, so it is put away before the window it belongs to is
  // destroyed.
  QToolTip::hideText();
}

// Supplies a main() that creates the QApplication the widgets need. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPrefForm)
#include "tst_PrefForm.moc"

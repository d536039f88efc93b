// The tables window of a distribution and of the statistical tables, driven
// through real keys and clicks: Ctrl+T in the calculator opens the table of
// its question with the rows of its range highlighted and their sum beside
// the answer; refusals say why and keep what was shown; the choice of table,
// the rows and the decimals; Copy, Save as CSV and Print.

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "calculator/PDFMain.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "engine/Kinds.h"
#include "help/HelpContext.h"
#include "reports/FilePreview.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/KyvoRPSetup.h"
#include "tables/TableForm.h"
#include "tests/reports/StreamInspection.h"
#include "tests/support/ModalScript.h"
#include "tests/support/WhenShown.h"

namespace {

// Sets the text and commits it without key events, for tests where typing itself is not the point.
void Enter(TKyvoEdit3* field, const QString& text) {
  field->SetText(text);
  field->CommitText();
}

// The rows highlighted, as their first cells.
QStringList HighlightedRows(const TDistTableForm* window) {
  // Asks the model for the background that the view paints, not the table for its range, so the
  // link between the two is tested as well. Column 1 decides whether a row counts as highlighted;
  // column 0 supplies its text.
  QStringList rows;
  const NumberTable* table = window->Shown();
  for (int row = 0; row < table->RowCount(); ++row)
    if (window->Rows->data(window->Rows->index(row, 1), Qt::BackgroundRole).isValid())
      rows << window->Rows->data(window->Rows->index(row, 0), Qt::DisplayRole).toString();
  return rows;
}

// Types into a field of the window as a user does: select all, type, leave.
void Type(TKyvoEdit3* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  // The focus is still in the field after the last key. It moves only with what the test does
  // next, such as typing into another field.
  QTest::keyClicks(field, text);
}

}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Some tests start from the calculator form and reach the window by key or
// menu; the others construct the window directly from a question built by Calculator(). Messages
// sent to the application's error reporter collect in errors, which init() empties before each
// run.
class TestTableWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Both globals belong to qApp and live until the application object goes, so they are made
    // once for all tests.
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
    // A fixed letter page, so that the page sizes expected in the print test don't depend on the
    // machine's printer.
    KyvoData->RepSys.PageGeometry = [] { return TPageGeometry{{8.5, 11}, 0, 0, 0, 0}; };
    // The reporter keeps a pointer to this object, which QTEST_MAIN holds in main for the whole
    // run.
    SetApplicationErrorReporter([this](const QString& text) { errors.append(text); });
  }

  // Runs before every test and every data row. Each gets an empty settings folder, so nothing a
  // window stores can reach the next run or the user's own settings. Replacing store deletes the
  // previous folder.
  void init() {
    store = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store->path());
    errors.clear();
  }

  // Ctrl+T from anywhere in the calculator, a field too: the table of the
  // question with the rows its range adds up highlighted, their sum and the
  // answer under the table.
  void ctrlTShowsTheQuestionsRows_data() {
    QTest::addColumn<QString>("kind");
    // B is given only where the range uses it, so the length of the list varies: "normal below"
    // has two parameters and A, three entries in all.
    QTest::addColumn<QStringList>("fields");  // the parameters, then A and B
    QTest::addColumn<int>("range");
    QTest::addColumn<QStringList>("highlighted");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("answer");
    // The sum and the answer come from different sources and must agree: P(X ≤ 7) - P(X ≤ 2) =
    // 0.7722718 - 0.0354831 = 0.7367887.
    QTest::newRow("binomial between") << "binomial" << QStringList{"0.3", "20", "3", "7"} << int(ALeXLeB)
                                      << QStringList{"3", "4", "5", "6", "7"}
                                      << "Sum of the highlighted P(X = k), the rows of P(3 \u2264 X \u2264 7) in the "
                                         "table: 0.7367887"
                                      << "Calculator's answer: P(3 \u2264 X \u2264 7) = 0.7367887";
    // The rows end at 10 although the range has no upper end. With mean 1 the part beyond 10 is
    // about 0.00000001, too small to show at 7 decimals, so sum and answer still agree: 0.3678794
    // + 0.0803014 = 0.4481808.
    QTest::newRow("poisson outside") << "poisson" << QStringList{"1", "1", "3"} << int(XLtAOrXGeB)
                                     << QStringList{"0", "3", "4", "5", "6", "7", "8", "9", "10"}
                                     << "Sum of the highlighted P(X = k), the rows of P(X < 1 or X \u2265 3) in the "
                                        "table: 0.4481808"
                                     << "Calculator's answer: P(X < 1 or X \u2265 3) = 0.4481808";
    // Rows far down a long table: scrolled to the first of them.
    QTest::newRow("poisson far down") << "poisson" << QStringList{"1000", "1100", "1105"} << int(ALeXLeB)
                                      << QStringList{"1100", "1101", "1102", "1103", "1104", "1105"}
                                      << "Sum of the highlighted P(X = k), the rows of P(1100 \u2264 X \u2264 1105) in "
                                         "the table: 0.0004530"
                                      << "Calculator's answer: P(1100 \u2264 X \u2264 1105) = 0.0004530";
    // Density values at grid points don't add up to a probability, so the label names the
    // highlighted rows and gives no sum. The default grid starts at -5 in steps of 0.5, which
    // makes -5.0 to -1.5 eight rows.
    QTest::newRow("normal below") << "normal" << QStringList{"0", "1", "-1.5"} << int(XLeA)
                                  << QStringList{"-5.0", "-4.5", "-4.0", "-3.5", "-3.0", "-2.5", "-2.0", "-1.5"}
                                  << "Highlighted: the rows of P(X \u2264 -1.5000000)"
                                  << "Calculator's answer: P(X \u2264 -1.5000000) = 0.0668072";
  }
  void ctrlTShowsTheQuestionsRows() {
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    QFETCH(int, range);
    QFETCH(QStringList, highlighted);
    QFETCH(QString, sum);
    QFETCH(QString, answer);
    TPDFMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const DistributionRow* row = FindDistributionNamed(kind.toStdString());
    form.SelectDistribution(row->number);
    form.SetRangeIndex(range);
    TKyvoEdit3* edits[] = {form.Mean, form.SDev, form.Third};
    // The parameters come first in fields and A follows them. For the binomial row, entries 0 and
    // 1 go to the first two edits, entry 2 is A and entry 3 is B.
    for (int i = 0; i < row->parameterCount; ++i) Enter(edits[i], fields[i]);
    Enter(form.A, fields[row->parameterCount]);
    // Without this check a row with only A, such as "normal below", would be read past its end.
    if (UsesBoundB(range)) Enter(form.B, fields[row->parameterCount + 1]);
    form.activateWindow();
    form.A->setFocus();
    bool seen = false;
    // Has to be set up before the key is sent, because the window is opened, checked and closed
    // while the key is being handled; seen is tested straight after it. A QCOMPARE that fails in
    // here leaves only the lambda, not the test function.
    WhenShown<TDistTableForm>([&](TDistTableForm* window) {
      seen = true;
      QCOMPARE(window->windowTitle(), QStringLiteral("Distribution Table"));
      QCOMPARE(window->TableKind->currentText(), QString::fromUtf8(row->caption));
      QCOMPARE(HighlightedRows(window), highlighted);
      // A hidden label counts as empty text, so one comparison covers both its visibility and its
      // words.
      QCOMPARE(window->SumLabel->isVisible() ? window->SumLabel->text() : QString(), sum);
      QCOMPARE(window->AnswerLabel->text(), answer);
      // The first highlighted row is in view.
      int first = 0;
      while (!window->Shown()->Highlighted(first)) ++first;
      // The search for the first highlighted row has no end check. It relies on the comparison
      // with the non-empty highlighted list above, which returns early if no row is marked. The
      // cell must lie wholly inside the viewport, which for k = 1100 takes scrolling.
      QVERIFY(window->Grid->viewport()->rect().contains(window->Grid->visualRect(window->Rows->index(first, 0))));
      window->CloseBtn->click();
    });
    // Sent to the field A and not to the form, as the shortcut must work while an edit has the
    // focus.
    QTest::keyClick(form.A, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(errors, QStringList());
  }

  // Parameters the table refuses: the rejection in an error box, no window.
  void refusedParametersOpenNoWindow() {
    TPDFMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.SelectDistribution(Binomial);
    Enter(form.Mean, QStringLiteral("1.5"));
    Enter(form.SDev, QStringLiteral("20"));
    QString message;
    // The answer to the box is prepared before the menu item is triggered, since the box is up and
    // waiting before trigger() returns.
    ModalScript script;
    script.Then([&](QWidget* box) {
      message = static_cast<QMessageBox*>(box)->text();
      static_cast<QMessageBox*>(box)->accept();
    });
    form.DistTableItem->trigger();
    QCOMPARE(message, QStringLiteral("p must be in [0, 1]"));
    // Exactly one title: a second box would make the list longer and fail here.
    QCOMPARE(script.Seen(), QStringList{QStringLiteral("Error")});
  }

  // The rows asked for, an empty field for the default, the decimals; a
  // refusal keeps the rows shown.
  void rowsAndDecimalsAsAskedFor() {
    // n = 20 gives the rows k = 0 to 20, hence 21 by default.
    TDistTableForm window(Calculator("binomial", {"0.3", "20"}, ALeXLeB, 3, 7));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.Shown()->RowCount(), 21);
    QVERIFY(!window.StepEdit->isVisible());  // whole numbers in steps of 1
    Type(window.FromEdit, QStringLiteral("5"));
    Type(window.ToEdit, QStringLiteral("9"));
    QTest::mouseClick(window.ShowBtn, Qt::LeftButton);
    QCOMPARE(window.Shown()->RowCount(), 5);
    QCOMPARE(window.Shown()->Cell(0, 0), std::string("5"));
    // The range stays 3 to 7 when the rows change. Of the rows 5 to 9 only 5, 6 and 7 fall in it.
    QCOMPARE(HighlightedRows(&window), (QStringList{"5", "6", "7"}));
    // Only the rows shown are added, so the sum drops from 0.7367887 to 0.1788631 + 0.1916390 +
    // 0.1642620 = 0.5347640, to 7 decimals.
    QCOMPARE(window.SumLabel->text(), QStringLiteral("Sum of the highlighted P(X = k), the rows of P(3 \u2264 X \u2264 7) "
                                                     "in the table: 0.5347640"));
    window.DecimalsSpin->setValue(3);
    // The model shows the regional separator, while Cell() returns its text with a point. Row 0 is
    // now k = 5: 0.17886 becomes 0.179.
    QCOMPARE(window.Rows->data(window.Rows->index(0, 1), Qt::DisplayRole).toString(),
             QStringLiteral("0") + DecimalSeparator + QStringLiteral("179"));

    // From above To: said, and the rows stay.
    Type(window.FromEdit, QStringLiteral("12"));
    QString message;
    ModalScript script;
    script.Then([&](QWidget* box) {
      message = static_cast<QMessageBox*>(box)->text();
      static_cast<QMessageBox*>(box)->accept();
    });
    // Called directly rather than clicked because the return value is needed: false means the rows
    // were refused. From is 12 here and To still 9.
    QVERIFY(!window.ShowBtnClick());
    QCOMPARE(message, QStringLiteral("From must not be above To"));
    QCOMPARE(window.Shown()->RowCount(), 5);

    // Empty fields: the default rows again.
    window.FromEdit->clear();
    window.ToEdit->clear();
    QVERIFY(window.ShowBtnClick());
    QCOMPARE(window.Shown()->RowCount(), 21);
    // The window writes the defaults it used back into the empty fields.
    QCOMPARE(window.FromEdit->text(), QStringLiteral("0"));
  }

  // A continuous kind's grid: From, To and Step.
  void gridOfADensity() {
    // P(X > a) uses no second bound, so the 0 for b has no effect.
    TDistTableForm window(Calculator("normal", {"0", "1"}, XGtA, 1.96L, 0));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.StepEdit->isVisible());
    QCOMPARE(window.Shown()->RowCount(), 21);
    Type(window.FromEdit, QStringLiteral("1.9"));
    Type(window.ToEdit, QStringLiteral("2"));
    Type(window.StepEdit, QStringLiteral("0.01"));
    QVERIFY(window.ShowBtnClick());
    // Both ends are included: 1.90, 1.91 and so on to 2.00 make 11 rows.
    QCOMPARE(window.Shown()->RowCount(), 11);
    // The range is X > 1.96, so the row at 1.96 itself is not highlighted and 1.97 is the first.
    QCOMPARE(HighlightedRows(&window).first(), QStringLiteral("1") + DecimalSeparator + QStringLiteral("97"));
    // Row 6 is 1.9 + 6 * 0.01 = 1.96, and column 3 holds the upper tail.
    QCOMPARE(window.Shown()->Cell(6, 3), std::string("0.0249979"));  // P(X > 1.96)
  }

  // The statistical tables from the Lists menu: each by its choice, with
  // four decimals, the F table for the α chosen; F1 and Help ask for the
  // topic of the table shown.
  void statisticalTables_data() {
    // The number serves twice, as the kind and as the position in the TableKind list, so the order
    // of the enum and of the list must stay the same.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("help");
    QTest::newRow("z") << int(StatisticalTableKind::Z) << 40 << 11 << "Standard Normal Distribution \u03a6(z)"
                       << ZTableHelpContext;
    // Both z tables share one help topic.
    QTest::newRow("negative z") << int(StatisticalTableKind::ZNegative) << 40 << 11
                                << "Standard Normal Distribution \u03a6(z), Negative z" << ZTableHelpContext;
    QTest::newRow("t") << int(StatisticalTableKind::TCritical) << 34 << 8 << "Critical Values of the t Distribution"
                       << TTableHelpContext;
    QTest::newRow("chi-square") << int(StatisticalTableKind::ChiSquareCritical) << 37 << 11
                                << "Critical Values of the \u03c7\u00b2 Distribution" << ChiSquareTableHelpContext;
    QTest::newRow("F") << int(StatisticalTableKind::FCritical) << 34 << 20
                       << "Critical Values of the F Distribution for \u03b1 = 0.05 (\u03bd\u2081 numerator, "
                          "\u03bd\u2082 denominator)"
                       << FTableHelpContext;
  }
  void statisticalTables() {
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, title);
    QFETCH(int, help);
    QList<HelpRequest> asked;
    // The handler refers to the local list asked, so it is taken out again at the end of the test,
    // before the list goes out of scope.
    SetHelpRequestHandler([&](const HelpRequest& request) { asked.append(request); });
    TPDFMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    bool seen = false;
    WhenShown<TDistTableForm>([&](TDistTableForm* window) {
      seen = true;
      QCOMPARE(window->windowTitle(), QStringLiteral("Statistical Tables"));
      QCOMPARE(window->TableKind->count(), 5);
      // Chosen with the keyboard, as a user would.
      window->TableKind->setFocus();
      // Home puts the choice on the first entry whatever was shown before; after that, kind
      // presses of Down reach entry number kind.
      QTest::keyClick(window->TableKind, Qt::Key_Home);
      for (int i = 0; i < kind; ++i) QTest::keyClick(window->TableKind, Qt::Key_Down);
      QCOMPARE(window->Shown()->RowCount(), rows);
      QCOMPARE(window->Shown()->ColumnCount(), columns);
      QCOMPARE(window->TitleLabel->text(), title);
      QCOMPARE(window->DecimalsSpin->value(), 4);
      QVERIFY(!window->FromEdit->isVisible());
      // Of the five tables only F depends on a chosen α, so the box must be hidden for the others.
      QCOMPARE(window->AlphaBox->isVisible(), kind == int(StatisticalTableKind::FCritical));
      if (window->AlphaBox->isVisible()) {
        window->AlphaBox->setFocus();
        // End picks the last α in the list. Title and cells must both follow at once, with no
        // press of Show.
        QTest::keyClick(window->AlphaBox, Qt::Key_End);  // 0.01
        QVERIFY(window->TitleLabel->text().contains(QStringLiteral("\u03b1 = 0") + DecimalSeparator +
                                                    QStringLiteral("01")));
        // The first cell is for 1 and 1 degrees of freedom, where the critical value at 0.01 is
        // 4052.1807.
        QCOMPARE(window->Rows->data(window->Rows->index(0, 1), Qt::DisplayRole).toString(),
                 QStringLiteral("4052") + DecimalSeparator + QStringLiteral("1807"));
      }
      QTest::mouseClick(window->HelpBtn, Qt::LeftButton);
      window->CloseBtn->click();
    });
    form.StatTablesItem->trigger();
    QVERIFY(seen);
    // One request and no more: changing the table or α must not ask for help by itself.
    QCOMPARE(asked, (QList<HelpRequest>{{HelpRequest::Topic, help}}));
    SetHelpRequestHandler({});
  }

  // Ctrl+C in the table: the selected rows under their headings,
  // tab-separated; Save as CSV writes the whole table, or says why not.
  void copyAndSave() {
    TDistTableForm window(Calculator("binomial", {"0.5", "4"}, XEqA, 2, 0));
    // The expected text below has four decimals, so they are set here and not left to the window's
    // default.
    window.DecimalsSpin->setValue(4);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Grid->setFocus();
    // A click on the row k = 1, then Shift+Down, selects k = 1 and 2. The copy must hold all four
    // columns of both rows, although the click touched only the first.
    QTest::mouseClick(window.Grid->viewport(), Qt::LeftButton, {},
                      window.Grid->visualRect(window.Rows->index(1, 0)).center());
    QTest::keyClick(window.Grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(window.Grid, Qt::Key_C, Qt::ControlModifier);
    // For k = 1 with n = 4 the values are 4/16, 5/16 and 15/16. The text has no points other than
    // the decimal ones, so replacing each of them gives the regional form.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("k\tP(X = k)\tP(X \u2264 k)\tP(X \u2265 k)\n1\t0.2500\t0.3125\t0.9375\n"
                            "2\t0.3750\t0.6875\t0.6875\n")
                 .replace(u'.', DecimalSeparator));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.csv"));
    // Takes the path directly, so the test needs no file dialog.
    QVERIFY(window.SaveCsvFile(path));
    QFile file(path);
    // Opened without QIODevice::Text, so the bytes are compared as written, line ends included.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), CsvText(*window.Shown()));
    QString message;
    ModalScript script;
    script.Then([&](QWidget* box) {
      message = static_cast<QMessageBox*>(box)->text();
      static_cast<QMessageBox*>(box)->accept();
    });
    // The folder doesn't exist and must not be created for the user; saving returns false after
    // the message.
    QVERIFY(!window.SaveCsvFile(folder.filePath(QStringLiteral("no/such/folder/table.csv"))));
    QVERIFY2(message.startsWith(QStringLiteral("cannot write")), qPrintable(message));
  }

  // Print goes through Report Setup into the preview: the table's title on
  // the page, its headings, the highlighted rows shaded; the F table on a
  // landscape page.
  void printThroughSetupAndPreview() {
    TDistTableForm window(Calculator("binomial", {"0.3", "20"}, ALeXLeB, 3, 7));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList lines;
    QSizeF page;
    int fills = 0;
    // Sets up both steps, OK in the setup and then the reading of the preview. It is called before
    // each click on Print, because the two windows come and go while that click is being handled.
    const auto preview = [&] {
      WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { setup->OKBB->click(); });
      WhenShown<TKyvoRPPreviewForm>([&](TKyvoRPPreviewForm* form) {
        // Lines, page size and fills are copied out before the form closes, as the stream is
        // reached through the form.
        lines = PageLines(form->ReportSystem->Stream, 1);
        page = form->ReportSystem->Stream.PageSize;
        fills = CountItems(form->ReportSystem->Stream, 1, TPageItem::Fill);
        form->close();
      });
    };
    preview();
    QTest::mouseClick(window.PrintBtn, Qt::LeftButton);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[0], QStringLiteral("Binomial Distribution: p = 0") + DecimalSeparator + QStringLiteral("3, n = 20"));
    QCOMPARE(lines[1], QStringLiteral("k P(X = k) P(X \u2264 k) P(X \u2265 k)"));
    QCOMPARE(page, QSizeF(8.5, 11));
    // Five rows of four cells each, every cell with its own fill: 20.
    QCOMPARE(fills, 5 * 4);  // k = 3 .. 7

    // The same window changes from the binomial table to a statistical one. The second preview()
    // then overwrites lines, page and fills.
    window.ChooseStatisticalTable(StatisticalTableKind::FCritical);
    preview();
    QTest::mouseClick(window.PrintBtn, Qt::LeftButton);
    // Twenty columns don't fit upright, so the letter page is turned: 11 wide, 8.5 high.
    QCOMPARE(page, QSizeF(11, 8.5));
    QVERIFY(lines[0].startsWith(QStringLiteral("Critical Values of the F Distribution")));
    QCOMPARE(errors, QStringList());
  }

  // Keys reach every control: the labels' letters, Tab in order, Escape
  // closes.
  void keyboard() {
    // A continuous kind, because StepEdit is hidden for whole numbers and could then take neither
    // its letter nor Tab.
    TDistTableForm window(Calculator("normal", {"0", "1"}, XLeA, 0, 0));
    window.show();
    window.activateWindow();
    // QApplication::focusWidget() reports a widget only while the window is active, so being
    // exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const struct {
      Qt::Key key;
      QWidget* target;
    } letters[] = {{Qt::Key_F, window.FromEdit}, {Qt::Key_O, window.ToEdit}, {Qt::Key_T, window.TableKind},
                   {Qt::Key_E, window.StepEdit}, {Qt::Key_D, window.DecimalsSpin}};
    for (const auto& l : letters) {
      QTest::keyClick(&window, l.key, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), l.target);
    }
    // The starting point for Tab. Eleven presses must visit the eleven controls listed below,
    // ending on Close.
    window.TableKind->setFocus();
    QList<QWidget*> order;
    for (int i = 0; i < 11; ++i) {
      // Each Tab goes to whichever control has the focus at that moment. In the grid it must move
      // on to Copy, whereas a QTableView by default takes Tab to go to the next cell.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget();
    }
    QCOMPARE(order, (QList<QWidget*>{window.FromEdit, window.ToEdit, window.StepEdit, window.DecimalsSpin,
                                      window.ShowBtn, window.Grid, window.CopyBtn, window.SaveBtn, window.PrintBtn,
                                      window.HelpBtn, window.CloseBtn}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
  }

  // Runs after every test, failed ones too. A modal window left open would block the input of the
  // tests that follow.
  void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

 private:
  // Builds what the calculator would hand to the window, without a form: question, range, bounds
  // and the evaluated answer. The parameters must be at least as many as the distribution has, in
  // its order.
  static CalculatorQuestion Calculator(const char* kind, const QStringList& parameters, int range, long double a,
                                       long double b) {
    const DistributionRow* row = FindDistributionNamed(kind);
    CalculatorQuestion c;
    c.question.distribution = row->number;
    c.question.range = range;
    for (int i = 0; i < row->parameterCount; ++i) {
      const long double v = StrToFloatOrZero(parameters[i]);
      // The field type follows the distribution's own description: for the binomial, "0.3" is
      // stored as a float and "20" as an integer.
      c.question.parameters[i] = row->parameters[i].whole ? FieldValue::Integer(static_cast<std::int64_t>(v))
                                                          : FieldValue::Float(v);
    }
    // For a discrete kind the bounds are whole numbers, and the cast drops any fraction, so pass
    // whole values there.
    c.question.a = row->discrete ? FieldValue::Integer(static_cast<std::int64_t>(a)) : FieldValue::Float(a);
    c.question.b = row->discrete ? FieldValue::Integer(static_cast<std::int64_t>(b)) : FieldValue::Float(b);
    // Comes last, since the evaluation reads the parameters, range and bounds set above.
    c.answer = EvaluateQuestion(c.question);
    return c;
  }

  // The settings folder of the current test, deleted from disk along with the object.
  std::unique_ptr<QTemporaryDir> store;
  // Filled by the reporter set in initTestCase(); tests that expect no error compare it with an
  // empty list at their end.
  QStringList errors;
};

// Creates the QApplication before the test object, as the widgets and the qApp parents in
// initTestCase() need. The moc file is included below because the Q_OBJECT class is defined in
// this source and not in a header.
QTEST_MAIN(TestTableWindow)
#include "tst_TableWindow.moc"

// The report commands of the calculator window and the tables window, run
// through their menu items and buttons: Print Answer, the three text files
// and a table's Print.

#include <QComboBox>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "calculator/PDFMain.h"
#include "calculator/PrintAnswer.h"
#include "engine/Kinds.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoProgram.h"
#include "controls/KyvoSpinEdit.h"
#include "reports/FilePreview.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/KyvoRPSetup.h"
#include "reports/TFView.h"
#include "preferences/KyvoPreferences.h"
#include "tables/StatList.h"
#include "tests/reports/StreamInspection.h"
#include "tests/support/WhenShown.h"

namespace {

// Accepts the setup dialog and notes the preview's caption and pages.
struct PreviewSeen {
  QString caption;
  QStringList lines;
  int pages = 0;
};
// Call this before the command that opens the dialogs, because the tests read the result as soon
// as that command returns. The record is filled only when the preview appears, after this function
// has ended, so the handler shares ownership of it. If no preview comes up, caption and lines stay
// empty and pages stays 0.
std::shared_ptr<PreviewSeen> AcceptAndPreview() {
  auto seen = std::make_shared<PreviewSeen>();
  WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { setup->OKBB->click(); });
  WhenShown<TKyvoRPPreviewForm>([seen](TKyvoRPPreviewForm* preview) {
    seen->caption = preview->windowTitle();
    seen->pages = preview->FilePreview1->PageCount();
    seen->lines = PageLines(preview->ReportSystem->Stream, 1);
    preview->close();
  });
  return seen;
}

void SetField(TKyvoEdit3* field, const QString& text) {
  field->SetText(text);
  field->CommitText();
}

}  // namespace

class TestPrintAnswer : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first test. Both data objects are parented to qApp, which deletes them.
  void initTestCase() {
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
    KyvoData->RepSys.PageGeometry = [] { return TPageGeometry{{8.5, 11}, 0, 0, 0, 0}; };
    // Reported errors collect in one list, which init() empties before every test, so a test sees
    // only its own.
    SetApplicationErrorReporter([this](const QString& text) { errors.append(text); });
  }

  // The settings path must be set before the form is built, since setPath affects only QSettings
  // objects created afterwards. Errors are cleared before that too, so one raised while the form
  // is built or shown still counts.
  void init() {
    store = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store->path());
    errors.clear();
    form = std::make_unique<TPDFMainForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

  // The form goes while its settings folder still exists; the folder is replaced only by the next
  // init().
  void cleanup() { form.reset(); }

  void distributionTextsAreTheWindows() {
    // findData looks the row up by distribution number, so the order of the combo box does not
    // matter. A number with no row gives -1 and an empty text, which fails against any non-empty
    // caption.
    for (int k = 0; k < static_cast<int>(DistributionRows().size()); ++k) QCOMPARE(DistributionCaption(k), form->PDFType->itemText(form->PDFType->findData(k)));
  }

  void printAnswerCalculatesFirst() {
    form->Accuracy->setValue(4);
    form->SetRangeIndex(XLeA);  // a new range type empties the answer
    SetField(form->Mean, QStringLiteral("0"));
    SetField(form->SDev, QStringLiteral("1"));
    SetField(form->A, QStringLiteral("1.96"));
    // An empty answer here proves that the value checked below comes from the Print click.
    QCOMPARE(form->Answer->text(), QString());
    const auto seen = AcceptAndPreview();
    form->PrintBtn->click();
    QCOMPARE(form->Answer->text(), QStringLiteral("0.9750"));
    QCOMPARE(seen->caption, QStringLiteral("PDF Details"));
    QCOMPARE(KyvoData->RepSys.TitleStatus, QStringLiteral("Report Status for PDF Details"));
    QCOMPARE(seen->pages, 1);
    QVERIFY2(seen->lines.contains(QStringLiteral("Probability: 0.9750")), qPrintable(seen->lines.join(u'\n')));
    QVERIFY(seen->lines.contains(QStringLiteral("Range: P (X \u2264 A)")));
    QVERIFY(errors.isEmpty());

    // What the window hands the report is what the command line would.
    Question q;
    q.distribution = Normal;
    q.range = XLeA;
    q.parameters[0] = FieldValue::Float(0);
    q.parameters[1] = FieldValue::Float(1);
    // With plain 1.96 the value would first be rounded to double, and where long double is wider
    // the two sets of report data could differ.
    q.a = FieldValue::Float(1.96L);
    QCOMPARE(form->AnswerReportDataShown(), AnswerReportDataFor(q, EvaluateQuestion(q), 4));
  }

  // The edit fields and the report labels are shifted here: field A takes the probability 0.3 and
  // field B the lower bound, which the report prints as A. The answer is the upper bound, printed
  // as B. Half the curve lies below 0, so B is the point with 0.8 below it, about 0.84.
  void printAnswerFromTheMenuOnATwoBoundInverseNormal() {
    form->SelectDistribution(InverseNormal);
    form->SetRangeIndex(ALtXLeB);
    SetField(form->Mean, QStringLiteral("0"));
    SetField(form->SDev, QStringLiteral("1"));
    SetField(form->A, QStringLiteral("0.3"));
    SetField(form->B, QStringLiteral("0"));
    const auto seen = AcceptAndPreview();
    form->PrintItem->trigger();
    QVERIFY(seen->lines.contains(QStringLiteral("Probability: 0.3000000")));
    QVERIFY(seen->lines.contains(QStringLiteral("A: 0.0000000")));
    QVERIFY2(seen->lines.contains(QStringLiteral("B: ") + form->Answer->text()), qPrintable(seen->lines.join(u'\n')));
  }

  void arithmeticErrorPrintsNothing() {
    form->ClassicItem->setChecked(true);  // the precise algorithms have no arithmetic errors
    form->SelectDistribution(StudentT);
    form->SetRangeIndex(XLeA);
    SetField(form->Mean, QStringLiteral("3212"));
    SetField(form->A, QStringLiteral("1"));
    bool setupShown = false;
    // This handler is expected not to run. If the setup dialog does open, it is rejected so that
    // the click can return.
    const QPointer<QTimer> watch = WhenShown<TKyvoRPSetupForm>([&](TKyvoRPSetupForm* setup) {
      setupShown = true;
      setup->reject();
    });
    form->PrintBtn->click();
    QTest::qWait(30);
    // The handler refers to a local variable and would also catch a later test's setup dialog, so
    // the watch must not outlive this test. The QPointer is null if the timer is already gone, and
    // deleting null does nothing.
    delete watch.data();
    QVERIFY(!setupShown);
    QCOMPARE(errors, QStringList{QStringLiteral("Floating point overflow")});
  }

  void rejectedInputPrintsTheResultLabelAlone() {
    form->SelectDistribution(Binomial);
    form->SetRangeIndex(XEqA);
    SetField(form->Mean, QStringLiteral("1.5"));
    SetField(form->SDev, QStringLiteral("10"));
    SetField(form->A, QStringLiteral("3"));
    QString message;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->close();
    });
    const auto seen = AcceptAndPreview();
    form->PrintBtn->click();
    QCOMPARE(message, QStringLiteral("p must be in [0, 1]"));
    // The list is searched for a whole line, so nothing may follow the label and its space: a
    // rejected p of 1.5 leaves no number to print.
    QVERIFY2(seen->lines.contains(QStringLiteral("Probability: ")), qPrintable(seen->lines.join(u'\n')));
  }

  void textFilesOpenTheViewer_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::newRow("licence") << "License.Txt" << "License Agreement";
    QTest::newRow("readme") << "Readme.Txt" << "README File";
    QTest::newRow("what's new") << "PDFNew.Txt" << "What's New File";
  }
  void textFilesOpenTheViewer() {
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QTemporaryDir folder;
    const QString saved = ProgramFolder;
    // The slash is needed because file names are appended directly to the folder. The folder
    // starts empty, so the first trigger must end in the message box.
    ProgramFolder = folder.path() + u'/';
    QString missing;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      missing = box->text();
      box->close();
    });
    QAction* item = file == u"License.Txt" ? form->ViewLicItem : file == u"Readme.Txt" ? form->ViewReadmeItem
                                                                                      : form->WhatsNewItem;
    item->trigger();
    QCOMPARE(missing, QStringLiteral("File Not Found!"));

    // The shipped file, from beside the program.
    QVERIFY(QFile::copy(QStringLiteral(KYVO_BUILD_DIR "/") + file, ProgramFolder + file));
    QString shown;
    int lines = 0;
    WhenShown<TTFViewForm>([&](TTFViewForm* viewer) {
      shown = viewer->windowTitle();
      lines = viewer->TF->ViewerLineCount();
      viewer->CloseBtn->click();
    });
    item->trigger();
    ProgramFolder = saved;
    QCOMPARE(shown, caption);
    // Shows that the file's text reached the viewer, not just that a window with the right caption
    // opened.
    QVERIFY(lines > 10);
  }

  // Both sets of handlers are armed before the list opens. Printing happens inside the list's own
  // handler, and accept() then closes the list so that ShowPermutationList can return.
  void tablePrintButton() {
    const auto seen = AcceptAndPreview();
    WhenShown<TStatListForm>([](TStatListForm* list) {
      list->PrintBtn->click();
      list->accept();
    });
    ShowPermutationList(7);
    QCOMPARE(seen->caption, QStringLiteral("Permutations"));
    QCOMPARE(seen->lines.value(0), QStringLiteral("Permutations for N = 7"));
    QCOMPARE(seen->lines.value(1), QStringLiteral("Value Factorials"));
    QCOMPARE(seen->lines.value(9), QStringLiteral("7 5040"));
    QVERIFY(errors.isEmpty());
  }

 private:
  std::unique_ptr<QTemporaryDir> store;
  std::unique_ptr<TPDFMainForm> form;
  QStringList errors;
};

// Supplies main(). The moc output is included below it because the Q_OBJECT class is defined in a
// source file, not a header.
QTEST_MAIN(TestPrintAnswer)
#include "tst_PrintAnswer.moc"

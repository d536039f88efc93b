// The report windows driven through real events on the offscreen platform:
// the setup dialog in both modes, the status window's Cancel, the preview's
// zoom, paging and keys, and the text file viewer. No printer is installed
// here (the spooler test covers printers).

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "controls/KyvoCheckBox.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/PreferenceValues.h"
#include "reports/FilePreview.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/KyvoPrinterSetup.h"
#include "reports/KyvoRPSetup.h"
#include "reports/KyvoRPStatus.h"
#include "reports/PageFrame.h"
#include "reports/TFView.h"
#include "tests/support/ModalScript.h"
#include "tests/support/WhenShown.h"

namespace {

// Types text into an edit that has the focus and presses Enter.
void Enter(TKyvoEdit3* edit, const QString& text) {
  // Key focus needs an active window, hence the wait. A QVERIFY that fails in here returns from
  // Enter alone; the calling test is marked as failed but goes on.
  QApplication::setActiveWindow(edit->window());
  QVERIFY(QTest::qWaitForWindowActive(edit->window()));
  edit->setFocus();
  QVERIFY(edit->hasFocus());
  // With everything selected, the first key typed replaces the old text instead of adding to it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// A report of `pages` pages, each with its number on it.
void PagesReport(TBaseReport& report, int pages) {
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) report.StartNewPage();
    PrintPageHeading(report, QStringLiteral("Test Report"));
    report.PrintLn(QStringLiteral("This is page %1").arg(p));
  }
}

}  // namespace

// Runs the report windows as a user would, each slot being one test. The windows are modal and
// block the call that opens them, so a test first sets up WhenShown handlers, then calls
// ProduceReport or ViewTextFile, and the handlers act from inside that call. A handler has to
// close its window, or the call does not return. The tests share the report system in KyvoData, so
// what one of them changes there can reach the next unless init or the test itself puts it back.
class TestReportWindows : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The tests read both globals, so they are set once before the first test. By then QTEST_MAIN
    // has built the QApplication, which the pictures need.
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
  }

  // The data modules draw each picture when first asked for: every named
  // picture is there and is drawn once, other positions have none.
  void dataModulePictures_data() {
    QTest::addColumn<bool>("lite");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("present");
    for (int i : {TKyvoDataLite::ExitPicture, TKyvoDataLite::CancelPicture, TKyvoDataLite::OKPicture,
                  TKyvoDataLite::HelpPicture, TKyvoDataLite::AboutPicture})
      QTest::addRow("lite %d", i) << true << i << true;
    for (int i : {TKyvoData::DonePicture, TKyvoData::PreferencesPicture, TKyvoData::ReportCancelPicture,
                  TKyvoData::ReportOKPicture, TKyvoData::PrinterSetupPicture, TKyvoData::PrintPicture,
                  TKyvoData::PrinterOptionsPicture, TKyvoData::PrevPagePicture, TKyvoData::NextPagePicture,
                  TKyvoData::PageWidthPicture, TKyvoData::WholePagePicture, TKyvoData::ZoomInPicture,
                  TKyvoData::ZoomOutPicture, TKyvoData::EnhancedDefaultsPicture,
                  TKyvoData::ConservativeDefaultsPicture})
      QTest::addRow("main %d", i) << false << i << true;
    // Two positions inside the banks that hold no picture, then one just past the end and one
    // before the start. The lookup must give an empty icon for all four.
    QTest::newRow("lite without picture") << true << 0 << false;
    QTest::newRow("main without picture") << false << 3 << false;
    QTest::newRow("lite past the end") << true << TKyvoDataLite::PictureCount << false;
    QTest::newRow("main before the start") << false << -1 << false;
  }

  void dataModulePictures() {
    QFETCH(bool, lite);
    QFETCH(int, index);
    QFETCH(bool, present);
    const TPictureBank& bank = lite ? KyvoDataLite->Bmps : KyvoData->Bmps;
    const QIcon first = bank.value(index);
    QCOMPARE(!first.isNull(), present);
    // The rows without a picture stop here, so the index operator below is not used with a
    // position such as -1.
    if (!present) return;
    QVERIFY(!first.pixmap(16, 16).isNull());
    // Icons share a cache key only when they share their data. A picture drawn a second time would
    // have a new key.
    QCOMPARE(bank[index].cacheKey(), first.cacheKey());
  }

  // QtTest calls this before every test and every data row. It puts back the printer settings and
  // a Letter page without asking a printer; the rest of RepSys carries over from the test before.
  void init() {
    TReportSystem& s = KyvoData->RepSys;
    s.SystemPrinter = TSystemPrinter{};
    s.PageGeometry = [] { return TPageGeometry{{8.5, 11}, 0, 0, 0, 0}; };
  }

  void setupWithoutPrinters() {
    TKyvoRPSetupForm setup;
    // The form gets its report system before it is shown, since its fields are filled from there.
    // The other tests that build this form keep the same order.
    setup.ReportSystem = &KyvoData->RepSys;
    setup.show();
    QCOMPARE(setup.PrinterLabel->text(), QStringLiteral("No printers installed!"));
    QVERIFY(setup.DestGB->isVisible());
    QVERIFY(!setup.RangeGB->isVisible());
    QVERIFY(setup.PreviewRB->isChecked());
    QVERIFY(setup.PreviewRB->isEnabled());
    // The list type is spelled out because the controls are of different classes, from which no
    // common pointer type could be deduced. On a failure the object name tells which control was
    // still enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{setup.PrinterRB, setup.CollateCK, setup.CopiesED,
                                                      setup.CopiesLabel, setup.DuplexCK, setup.SetupBB, setup.FileNameED})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // A PDF file needs no printer.
    QVERIFY(setup.FileRB->isEnabled());
    // These are the defaults of the fresh TSystemPrinter that init has just put in place.
    QCOMPARE(setup.CopiesED->Text(), QStringLiteral("1"));
    QVERIFY(!setup.CollateCK->isChecked());
    QVERIFY(!setup.DuplexCK->isChecked());
  }

  // Without a printer: File, a name typed (".pdf" added), OK; the whole
  // report is in the PDF, titled as the report and made by this program; the
  // copies and the rest are off while File is chosen.
  void fileDestinationWritesAPdf() {
    QTemporaryDir folder;
    const QString typed = folder.filePath(QStringLiteral("answer"));
    // The handler uses the local variables by reference, which works because it runs inside
    // ProduceReport below, while they still exist.
    WhenShown<TKyvoRPSetupForm>([&](TKyvoRPSetupForm* setup) {
      QTest::mouseClick(setup->FileRB, Qt::LeftButton);
      QVERIFY(setup->FileNameED->isEnabled() && setup->FileNameSB->isEnabled());
      QVERIFY(!setup->CopiesED->isEnabled() && !setup->CollateCK->isEnabled() && !setup->DuplexCK->isEnabled());
      setup->FileNameED->SetText(typed);
      setup->OKBB->click();
    });
    ProduceReport(QStringLiteral("Three Pages"), [](TBaseReport& report) { PagesReport(report, 3); });
    const QString pdf = typed + QStringLiteral(".pdf");
    QVERIFY(QFileInfo::exists(pdf));
    // The PDF is read back with the pdftotext and pdfinfo programs, which must be on the path. If
    // one cannot be started, waitForFinished returns false and the test fails there. The "-" sends
    // the text to standard output.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(QStringLiteral("This is page 1")) && words.contains(QStringLiteral("This is page 3")),
             qPrintable(words));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo pads its labels to a fixed column, so the blanks in these strings are part of the
    // match.
    QVERIFY2(about.contains(QStringLiteral("Title:           Three Pages")), qPrintable(about));
    QVERIFY2(about.contains(QStringLiteral("Creator:         Kyvo PDF Analysis 1.0.2.68")), qPrintable(about));
    QVERIFY(about.contains(QStringLiteral("Pages:           3")));
  }

  // A name that cannot be written: an error box naming the file and why and
  // the dialog stays open; an existing file is replaced only when the user
  // says so.
  void fileDestinationThatCannotBeWritten() {
    QTemporaryDir folder;
    const QString locked = folder.filePath(QStringLiteral("locked.pdf"));
    {
      // The inner block closes the file, so its content is written before the permissions are
      // taken away. The content is compared later to show that the refused file was not touched.
      QFile file(locked);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("keep me");
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    TKyvoRPSetupForm setup;
    setup.ReportSystem = &KyvoData->RepSys;
    setup.show();
    QTest::mouseClick(setup.FileRB, Qt::LeftButton);
    QStringList boxes;
    const struct {
      QString name;
      const char* why;
    } cases[] = {{locked, "read-only"},
                 {folder.filePath(QStringLiteral("missing/answer.pdf")), "does not exist"},
                 {folder.path(), "it is a folder"},
                 {QString(), "Choose the file"}};
    for (const auto& c : cases) {
      setup.FileNameED->SetText(c.name);
      // A new handler is set for each case before OK is clicked, because the box may block inside
      // the click. The text is taken out of the list again below, so that a count of 1 is right in
      // every round.
      WhenShown<QMessageBox>([&](QMessageBox* box) {
        boxes.append(box->text());
        box->accept();
      });
      setup.OKBB->click();
      QTRY_COMPARE(boxes.size(), 1);
      const QString box = boxes.takeFirst();
      QVERIFY2(box.contains(c.name) && box.contains(QLatin1String(c.why)), qPrintable(box));
      QVERIFY(setup.isVisible());
      // 0 is QDialog::Rejected and also the result of a dialog not yet finished; together with the
      // visible window it shows that OK did not end it.
      QCOMPARE(setup.result(), 0);
    }
    // The folder in the second name must not have been created on the way to the error.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    QFile kept(locked);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep me"));

    const QString existing = folder.filePath(QStringLiteral("existing.pdf"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(existing).open(QIODevice::WriteOnly);
    setup.FileNameED->SetText(existing);
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      boxes.append(box->text());
      // Answers No, or closes the box if it has no such button. Either way the file may not be
      // replaced and the dialog stays.
      box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
    });
    setup.OKBB->click();
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY2(boxes.last().contains(QStringLiteral("already exists")), qPrintable(boxes.last()));
    QVERIFY(setup.isVisible());
  }

  // The preview saves the report it shows as a PDF, with Ctrl+S as well.
  void previewSavesAsPdf() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("saved.pdf"));
    // Return presses OK, the default button, and leaves the destination at preview.
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { QTest::keyClick(setup, Qt::Key_Return); });
    WhenShown<TKyvoRPPreviewForm>([&](TKyvoRPPreviewForm* form) {
      // An empty hint is accepted only when HintStateSetting is 0.
      QVERIFY(!form->SBSavePdf->toolTip().isEmpty() || HintStateSetting == 0);
      // Set inside the preview's handler but before Ctrl+S, because the file dialog blocks the key
      // press that opens it.
      WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        QCOMPARE(dialog->nameFilters().first(), QStringLiteral("PDF files (*.pdf)"));
        dialog->selectFile(pdf);
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
      });
      // A failing check returns from the handler at once. The guard still clicks Done then,
      // without which ProduceReport would wait for the preview for ever.
      const auto close = qScopeGuard([form] { form->SBDone->click(); });
      form->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(form));
      QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
      QTRY_VERIFY(QFileInfo::exists(pdf));
    });
    ProduceReport(QStringLiteral("Two Pages"), [](TBaseReport& report) { PagesReport(report, 2); });
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Pages:           2")));
    QCOMPARE(KyvoData->PdfFolder, QFileInfo(pdf).absolutePath());  // remembered for the next time
  }

  void cancelledSetupProducesNothing_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Esc") << true;
  }
  void cancelledSetupProducesNothing() {
    QFETCH(bool, byKey);
    bool printed = false, statusShown = false;
    WhenShown<TKyvoRPSetupForm>([&](TKyvoRPSetupForm* setup) {
      if (byKey) QTest::keyClick(setup, Qt::Key_Escape);
      else setup->CancelBB->click();
    });
    // Looks through the top-level windows every millisecond while ProduceReport runs its own event
    // loops. The |= keeps a single sighting, so a status window that came and went between two
    // looks at the end is still remembered once seen.
    auto* watch = new QTimer;
    connect(watch, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) statusShown |= qobject_cast<TKyvoRPStatusForm*>(w) != nullptr;
    });
    watch->start(1);
    ProduceReport(QStringLiteral("PDF Details"), [&](TBaseReport&) { printed = true; });
    // Stops the timer while the variables its handler writes to still exist.
    delete watch;
    QVERIFY(KyvoData->RepSys.RunAborted);
    QVERIFY(!printed);
    QVERIFY(!statusShown);
    QCOMPARE(KyvoData->RepSys.Stream.PageCount(), 0);
    // The status title is set even for a cancelled run, so it is worked out whether or not a page
    // is generated.
    QCOMPARE(KyvoData->RepSys.TitleStatus, QStringLiteral("Report Status for PDF Details"));
  }

  void okTakesTheChoices() {
    TReportSystem& system = KyvoData->RepSys;
    {
      TKyvoRPSetupForm setup;
      setup.ReportSystem = &system;
      setup.show();
      setup.CopiesED->SetText(QStringLiteral("3"));
      setup.CollateCK->setChecked(true);
      setup.DuplexCK->setChecked(true);
      setup.OKBB->click();
      QCOMPARE(setup.result(), int(QDialog::Accepted));
      QCOMPARE(system.RunDestination, rdPreview);
    }
    // Read after the form is gone, so the values must be in the report system and not just in the
    // form's fields.
    QCOMPARE(system.SystemPrinter.Copies, 3);
    QVERIFY(system.SystemPrinter.CollateCopies);
    QVERIFY(system.SystemPrinter.DuplexPrinting);
    // The order matters: "abc" is no number and leaves the 3 that the first dialog stored. The
    // other texts are taken as they are, -3 and 0 included, and blanks around a number do no harm.
    const struct {
      const char* copies;
      int expected;
    } cases[] = {{"abc", 3}, {"-3", -3}, {"0", 0}, {" 7", 7}, {"7 ", 7}};
    for (const auto& c : cases) {
      TKyvoRPSetupForm setup;
      setup.ReportSystem = &system;
      setup.show();
      QVERIFY(!setup.DuplexCK->isChecked());  // always unticked at opening
      setup.CopiesED->SetText(QString::fromLatin1(c.copies));
      setup.OKBB->click();
      QCOMPARE(system.SystemPrinter.Copies, c.expected);
      QVERIFY(!system.SystemPrinter.CollateCopies);  // collate takes the box's state
      QVERIFY(system.SystemPrinter.DuplexPrinting);  // duplex is only ever switched on
    }
  }

  void rangeModeForAThreePageReport() {
    // The form is handed the printer and the printer the stream. Declared in this order they go in
    // reverse, so none is left pointing to one already destroyed. The pages can stay empty, as
    // only their number and choice matter here.
    TPageStream stream;
    stream.Pages.resize(3);
    TFilePrinter printer(&stream);
    TKyvoRPSetupForm setup;
    setup.ReportSystem = &KyvoData->RepSys;
    setup.FilePrinter = &printer;
    setup.RangeMode = true;
    setup.show();
    QVERIFY(setup.RangeGB->isVisible());
    QVERIFY(!setup.DestGB->isVisible());
    QVERIFY(setup.AllRB->isChecked());
    QCOMPARE(setup.FromED->Text(), QStringLiteral("1"));
    QCOMPARE(setup.ToED->Text(), QStringLiteral("3"));
    QCOMPARE(setup.SelectionED->Text(), QStringLiteral("1-3"));
    QVERIFY(setup.SelectionED->isVisible() && !setup.SelectionED->isEnabled());
    QVERIFY(!setup.FromED->isVisible());

    // The point lies near the left end, on the button's circle. Without it the click goes to the
    // middle of the widget, which can lie beyond a short label.
    QTest::mouseClick(setup.PagesRB, Qt::LeftButton, {}, QPoint(5, 9));
    QVERIFY(setup.FromED->isVisible() && setup.FromED->isEnabled());
    QVERIFY(!setup.SelectionED->isVisible());
    // The other field still holds 3, the last page, so From 2 gives pages 2 and 3.
    setup.FromED->SetText(QStringLiteral("2"));
    setup.OKBB->click();
    QCOMPARE(printer.PagesToPrint(), (std::vector<int>{2, 3}));

    setup.show();  // OK closed it
    QTest::mouseClick(setup.SelectionRB, Qt::LeftButton, {}, QPoint(5, 9));
    QVERIFY(setup.SelectionED->isVisible() && setup.SelectionED->isEnabled());
    QVERIFY(!setup.FromED->isVisible());
    // A word works as well as numbers: of three pages, "odd" picks 1 and 3.
    setup.SelectionED->SetText(QStringLiteral("odd"));
    setup.OKBB->click();
    QCOMPARE(printer.PagesToPrint(), (std::vector<int>{1, 3}));

    setup.show();
    // The text "odd" is still in the selection field, but with All chosen it no longer counts and
    // all three pages come back.
    QTest::mouseClick(setup.AllRB, Qt::LeftButton, {}, QPoint(5, 9));
    QVERIFY(!setup.SelectionED->isEnabled());
    setup.OKBB->click();
    QCOMPARE(printer.PagesToPrint(), (std::vector<int>{1, 2, 3}));
  }

  // A page choice that matches no page of the report: an error box, the
  // dialog stays open and the file printer keeps what it had.
  void rangeModeChoiceMatchingNoPage_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // A row with an empty selection uses the fields From and to instead. The report has one page,
    // so 5, 0 and 3 to 9 lie outside it, and 2-1 runs backwards and holds no page.
    QTest::newRow("page 5 of 1") << "5" << "" << "";
    QTest::newRow("page 0") << "0" << "" << "";
    QTest::newRow("2-1") << "2-1" << "" << "";
    QTest::newRow("pages 3 to 9") << "" << "3" << "9";
  }
  void rangeModeChoiceMatchingNoPage() {
    QFETCH(QString, selection);
    QFETCH(QString, from);
    QFETCH(QString, to);
    TPageStream stream;
    stream.Pages.resize(1);
    TFilePrinter printer(&stream);
    printer.Copies = 2;
    TKyvoRPSetupForm setup;
    setup.ReportSystem = &KyvoData->RepSys;
    setup.FilePrinter = &printer;
    setup.RangeMode = true;
    setup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setup));
    if (selection.isEmpty()) {
      QTest::mouseClick(setup.PagesRB, Qt::LeftButton, {}, QPoint(5, 9));
      setup.FromED->SetText(from);
      setup.ToED->SetText(to);
    } else {
      QTest::mouseClick(setup.SelectionRB, Qt::LeftButton, {}, QPoint(5, 9));
      setup.SelectionED->SetText(selection);
    }
    setup.CopiesED->SetText(QStringLiteral("5"));
    QStringList boxes;
    // The click on OK below blocks while the box is open, so the box has to be answered by a timer
    // that fires inside its event loop. The setup form was opened with show and is not modal, so
    // the active modal window can only be the box.
    QTimer::singleShot(50, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.append(box->text());
        box->accept();
      }
    });
    setup.OKBB->click();
    QCOMPARE(boxes, QStringList{QStringLiteral("The page selection matches no page: the report has 1 page.")});
    QVERIFY(setup.isVisible());
    // These are the values from before the click. Even the valid 5 in the copies field was not
    // taken, so the choice is checked before anything is stored.
    QCOMPARE(printer.SelectionText, QString());
    QCOMPARE(printer.FirstPage, 1);
    QCOMPARE(printer.LastPage, 9999);
    QCOMPARE(printer.Copies, 2);
    // A choice that matches closes it.
    QTest::mouseClick(setup.AllRB, Qt::LeftButton, {}, QPoint(5, 9));
    setup.OKBB->click();
    QVERIFY(!setup.isVisible());
    QCOMPARE(printer.PagesToPrint(), std::vector<int>{1});
  }

  // Pages From and to that are not whole numbers: the error, nothing taken
  // (so nothing prints), and the dialog stays open on the field; mended, OK
  // takes the pages.
  void rangeModeBadNumbers_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");  // the field the dialog stays open on
    QTest::newRow("bad From") << "abc" << "3" << "'abc' is not a valid integer value" << "FromED";
    QTest::newRow("bad to") << "2" << "3y" << "'3y' is not a valid integer value" << "ToED";
    QTest::newRow("empty to") << "2" << "" << "'' is not a valid integer value" << "ToED";
  }
  void rangeModeBadNumbers() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, field);
    QStringList errors;
    // Collects the messages in a list, so that no error box stops the test and the exact texts can
    // be compared.
    SetApplicationErrorReporter([&](const QString& text) { errors.append(text); });
    TPageStream stream;
    stream.Pages.resize(26);
    TFilePrinter printer(&stream);
    // Values no row types in, so pages 5 and 6 coming back below prove that nothing was stored.
    // The 26 pages make both of them exist.
    printer.FirstPage = 5;  // as an earlier choice left it
    printer.LastPage = 6;
    TKyvoRPSetupForm setup;
    setup.ReportSystem = &KyvoData->RepSys;
    setup.FilePrinter = &printer;
    setup.RangeMode = true;
    setup.show();
    // Both the Return key and the check of the focused field depend on this window being the
    // active one.
    QApplication::setActiveWindow(&setup);
    QVERIFY(QTest::qWaitForWindowActive(&setup));
    QTest::mouseClick(setup.PagesRB, Qt::LeftButton, {}, QPoint(5, 9));
    setup.FromED->SetText(from);
    setup.ToED->SetText(to);
    setup.CopiesED->SetText(QStringLiteral("4"));
    QTest::keyClick(&setup, Qt::Key_Return);  // OK is the default button
    QCOMPARE(errors, QStringList{message});
    QVERIFY(setup.isVisible());
    QCOMPARE(setup.result(), 0);
    // Without any focused widget the name is empty, which fails the comparison with a readable
    // message instead of using a null pointer.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), field);
    QCOMPARE(printer.PagesToPrint(), (std::vector<int>{5, 6}));
    // The typed 4 is a valid number but is not stored either while one of the pages is bad.
    QCOMPARE(printer.Copies, 1);

    setup.FromED->SetText(QStringLiteral("2"));
    setup.ToED->SetText(QStringLiteral("3"));
    setup.OKBB->click();
    SetApplicationErrorReporter(nullptr);
    // Still the one message from the first attempt: the mended numbers raised no other.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(setup.result(), int(QDialog::Accepted));
    QCOMPARE(printer.PagesToPrint(), (std::vector<int>{2, 3}));
    QCOMPARE(printer.Copies, 4);
  }

  // Setup's printer setup offers the printer and nothing the setup dialog
  // would not keep: no copies, collate or print range, and no Print button.
  void printerSetupOffersThePrinterAlone() {
    TKyvoRPSetupForm setup;
    setup.ReportSystem = &KyvoData->RepSys;
    setup.show();
    QStringList buttons;
    // Starting at -1 keeps a dialog that was never found from passing as one with no such fields.
    int numberFields = -1, checkBoxes = -1;
    bool found = false;
    ModalScript script;
    script.Then([&](QWidget* window) {
      auto* dialog = qobject_cast<QDialog*>(window);
      found = dialog && dialog != &setup;
      if (!found) return;
      // Check boxes and radio buttons are QAbstractButtons too, so they are left out and only push
      // buttons remain. The & marking the shortcut letter is removed, so that "&Print" would still
      // be found as "Print".
      for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && b->isVisible())
          buttons.append(b->text().remove(u'&'));
      numberFields = static_cast<int>(dialog->findChildren<QSpinBox*>().size());
      checkBoxes = static_cast<int>(dialog->findChildren<QCheckBox*>().size());
      // Ends the dialog, for which SetupBBClick below is waiting.
      dialog->reject();
    });
    // Called directly because the button itself is disabled when no printer is installed, and a
    // click on it would do nothing.
    setup.SetupBBClick();
    QVERIFY(found);
    QVERIFY2(!buttons.contains(QStringLiteral("Print")), qPrintable(buttons.join(u',')));
    QVERIFY(buttons.contains(QStringLiteral("OK")) && buttons.contains(QStringLiteral("Cancel")));
    QCOMPARE(numberFields, 0);
    QCOMPARE(checkBoxes, 0);
    QCOMPARE(setup.PrinterLabel->text(), QStringLiteral("No printers installed!"));
  }

  void printerSetupChoosesAPrinter() {
    const QStringList printers{QStringLiteral("Office"), QStringLiteral("Laser")};
    // Stands for the lookup of a printer's address. The dialog gets its names and this function
    // from outside, so it can be tested with printers that do not exist.
    const auto port = [](const QString& name) { return QStringLiteral("ipp://host/") + name; };
    TKyvoPrinterSetupForm dialog(printers, QStringLiteral("Laser"), port);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Setup"));
    QCOMPARE(dialog.ChosenPrinter(), QStringLiteral("Laser"));
    QCOMPARE(dialog.WhereLabel->text(), QStringLiteral("ipp://host/Laser"));
    // Choosing another entry must change the address shown as well as the chosen name: index 0 is
    // Office, while the dialog opened on Laser at index 1.
    dialog.NameCB->setCurrentIndex(0);
    QCOMPARE(dialog.ChosenPrinter(), QStringLiteral("Office"));
    QCOMPARE(dialog.WhereLabel->text(), QStringLiteral("ipp://host/Office"));
    QVERIFY(dialog.OKBtn->isEnabled());
    // With an empty list there is nothing to accept: OK is off and the chosen name is empty.
    TKyvoPrinterSetupForm none({}, QString(), port);
    QVERIFY(!none.OKBtn->isEnabled());
    QCOMPARE(none.ChosenPrinter(), QString());
  }

  void cancelInTheStatusWindowStopsTheReport() {
    QStringList status;
    bool previewed = false;
    TReportSystem& system = KyvoData->RepSys;
    // The report system is shared, so the real preview hook is kept and put back after the run.
    // The one in between only notes that it was called.
    const TReportSystemEvent preview = system.OverridePreview;
    system.OverridePreview = [&](TReportSystem&, TOverrideMode, QObject*&) { previewed = true; };
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { QTest::keyClick(setup, Qt::Key_Return); });
    WhenShown<TKyvoRPStatusForm>([&](TKyvoRPStatusForm* form) {
      status.append(form->windowTitle());
      status.append(form->StatusLabel->text());
      QTest::keyClick(form, Qt::Key_Escape);
    });
    int pagesWritten = 0;
    ProduceReport(QStringLiteral("Long"), [&](TBaseReport& report) {
      for (int p = 1; p <= 400; ++p) {
        if (p > 1) report.StartNewPage();
        report.PrintLn(QStringLiteral("page"));
        // Counts what the handler did, apart from what the stream kept, so the two can be compared
        // after the cancel.
        pagesWritten = p;
        // The wait also runs the event loop, without which neither the window would be painted nor
        // the Esc key handled.
        QTest::qWait(1);  // a slow report: time for the window to show
      }
    });
    system.OverridePreview = preview;
    QVERIFY(system.RunAborted);
    QVERIFY(!previewed);
    QCOMPARE(pagesWritten, 400);  // the handler runs to its end
    // No exact number, since the page at which Esc arrives depends on timing. It only has to be
    // fewer than the 400 written.
    QVERIFY(system.Stream.PageCount() < 400);
    QCOMPARE(status.value(0), QStringLiteral("Report Status for Long"));
    QVERIFY2(status.value(1).startsWith(QStringLiteral("Generating page ")), qPrintable(status.value(1)));
    // The status window must be destroyed after a cancelled run, not merely hidden.
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<TKyvoRPStatusForm*>(w));
  }

  void previewOpensOnPageOneAndPages() {
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { QTest::keyClick(setup, Qt::Key_Return); });
    WhenShown<TKyvoRPPreviewForm>([](TKyvoRPPreviewForm* form) {
      QCOMPARE(form->windowTitle(), QStringLiteral("Five Pages"));
      QVERIFY(form->windowState() & Qt::WindowMaximized);
      QCOMPARE(form->PageLabel->text(), QStringLiteral("Page 1 of 5"));
      QCOMPARE(form->PageEdit->Text(), QStringLiteral("1"));
      QCOMPARE(form->ZoomEdit->Text(), QStringLiteral("100.0"));
      // On the first page the button changes nothing, as Next does on the last page further down.
      form->SBPrevPage->click();
      QCOMPARE(form->FilePreview1->CurrentPageNumber(), 1);
      form->SBNextPage->click();
      QCOMPARE(form->PageLabel->text(), QStringLiteral("Page 2 of 5"));
      // A number past the end is brought back to the last page, and the field is rewritten to
      // match: 99 becomes 5. In the same way 0 becomes 1, while a text that is no number leaves
      // the page alone.
      Enter(form->PageEdit, QStringLiteral("99"));
      QCOMPARE(form->FilePreview1->CurrentPageNumber(), 5);
      QCOMPARE(form->PageEdit->Text(), QStringLiteral("5"));
      form->SBNextPage->click();
      QCOMPARE(form->FilePreview1->CurrentPageNumber(), 5);
      Enter(form->PageEdit, QStringLiteral("0"));
      QCOMPARE(form->FilePreview1->CurrentPageNumber(), 1);
      Enter(form->PageEdit, QStringLiteral("two"));
      QCOMPARE(form->FilePreview1->CurrentPageNumber(), 1);
      form->SBDone->click();
    });
    ProduceReport(QStringLiteral("Five Pages"), [](TBaseReport& report) { PagesReport(report, 5); });
    // Closing the preview ends the run normally and does not count as an abort.
    QVERIFY(!KyvoData->RepSys.RunAborted);
  }

  void zoomFieldRules() {
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { QTest::keyClick(setup, Qt::Key_Return); });
    WhenShown<TKyvoRPPreviewForm>([](TKyvoRPPreviewForm* form) {
      TFilePreview& preview = *form->FilePreview1;
      // The page width's and the whole page's zoom are taken when checked:
      // the maximized window may still be getting its size when it is shown.
      constexpr double PageWidth = -1, WholePage = -2;
      // Plain numbers are held between 10 and 200, so 250 gives 200 and 5 gives 10. Of the
      // negative ones, -5 asks for the page width and -1 for the whole page. The last case leaves
      // the zoom at 150, from which the checks after the loop start.
      const struct {
        const char* typed;
        double zoom;
      } cases[] = {{"250", 200}, {"5", 10}, {"55.5", 55.5}, {"-5", PageWidth}, {"-1", WholePage}, {"150", 150}};
      for (const auto& c : cases) {
        Enter(form->ZoomEdit, QString::fromLatin1(c.typed));
        const double zoom = c.zoom == PageWidth   ? preview.PageWidthZoom()
                            : c.zoom == WholePage ? preview.WholePageZoom()
                                                  : c.zoom;
        QCOMPARE(preview.ZoomFactor(), zoom);
        QCOMPARE(form->ZoomEdit->Text(), FloatToFixedText(zoom, 1));
      }
      Enter(form->ZoomEdit, QStringLiteral("big"));
      QCOMPARE(preview.ZoomFactor(), 150.0);
      QCOMPARE(form->ZoomEdit->Text(), QStringLiteral("big"));  // ignored, and still shown
      // Each click moves the zoom by 10: 150 goes up to 160, then two clicks down give 140. The
      // field, which still read "big", shows the number again.
      form->SBZoomIn->click();
      QCOMPARE(preview.ZoomFactor(), 160.0);
      form->SBZoomOut->click();
      form->SBZoomOut->click();
      QCOMPARE(preview.ZoomFactor(), 140.0);
      QCOMPARE(form->ZoomEdit->Text(), QStringLiteral("140.0"));
      form->close();
    });
    ProduceReport(QStringLiteral("Zoom"), [](TBaseReport& report) { PagesReport(report, 2); });
  }

  void zoomRuleBoundaries() {
    const struct {
      double x, expected;
    } cases[] = {{-1.9, 61}, {-2, 61}, {-1.89, 47}, {-0.01, 47}, {0, 10}, {9.99, 10},
                 {10, 10},   {200, 200}, {200.01, 200}, {47.3, 47.3}};
    // 61 stands for the page width's zoom and 47 for the whole page's, two values easily told
    // apart. -1.9 and below give 61, anything above that but under 0 gives 47, and from 0 on the
    // number is held between 10 and 200.
    for (const auto& c : cases) QCOMPARE(TFilePreview::ZoomRule(c.x, 61, 47), c.expected);
  }

  void keysScrollThePage() {
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { QTest::keyClick(setup, Qt::Key_Return); });
    WhenShown<TKyvoRPPreviewForm>([](TKyvoRPPreviewForm* form) {
      // The preview opens maximized. A small window at a zoom of 200 makes the page larger than
      // the view both ways; without that the scroll bars would have no range and the key checks no
      // meaning.
      form->showNormal();
      form->resize(500, 400);
      Enter(form->ZoomEdit, QStringLiteral("200"));
      QCOMPARE(form->FilePreview1->ZoomFactor(), 200.0);
      QScrollBar* v = form->ScrollBox1->verticalScrollBar();
      QScrollBar* h = form->ScrollBox1->horizontalScrollBar();
      QVERIFY(v->maximum() > 0 && h->maximum() > 0);
      form->ZoomEdit->setFocus();
      // The focus is in the zoom field throughout, so the keys must reach the page from there.
      // Page Down moves by the height of the view, and Ctrl+Down by one single step more.
      QTest::keyClick(form->ZoomEdit, Qt::Key_PageDown);
      QCOMPARE(v->value(), form->ScrollBox1->viewport()->height());
      QTest::keyClick(form->ZoomEdit, Qt::Key_Down, Qt::ControlModifier);
      QCOMPARE(v->value(), form->ScrollBox1->viewport()->height() + v->singleStep());
      QTest::keyClick(form->ZoomEdit, Qt::Key_End);
      QCOMPARE(v->value(), v->maximum());
      QTest::keyClick(form->ZoomEdit, Qt::Key_Home);
      QCOMPARE(v->value(), 0);
      QTest::keyClick(form->ZoomEdit, Qt::Key_Up);
      QCOMPARE(v->value(), 0);  // never below 0

      // Plain Left and Right move the caret; with Ctrl they scroll.
      form->ZoomEdit->setCursorPosition(0);
      const int before = h->value();
      QTest::keyClick(form->ZoomEdit, Qt::Key_Right);
      QCOMPARE(form->ZoomEdit->cursorPosition(), 1);
      QCOMPARE(h->value(), before);
      QTest::keyClick(form->ZoomEdit, Qt::Key_Right, Qt::ControlModifier);
      QCOMPARE(h->value(), before + h->singleStep());
      QCOMPARE(form->ZoomEdit->cursorPosition(), 1);
      QTest::keyClick(form->ZoomEdit, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
      // Ctrl+Shift moves by the width of the view, which may be more than is left, so the expected
      // value stops at the maximum.
      QCOMPARE(h->value(), std::min(h->maximum(), before + h->singleStep() + form->ScrollBox1->viewport()->width()));
      // The bar now stands up to a view's width and a single step away from where it began. One
      // move left covers the width and the second the rest, stopping at 0.
      QTest::keyClick(form->ZoomEdit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
      QTest::keyClick(form->ZoomEdit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(h->value(), 0);
      form->close();
    });
    ProduceReport(QStringLiteral("Keys"), [](TBaseReport& report) { PagesReport(report, 2); });
  }

  void pagesArePaintedSharpAtEveryZoom() {
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { QTest::keyClick(setup, Qt::Key_Return); });
    WhenShown<TKyvoRPPreviewForm>([](TKyvoRPPreviewForm* form) {
      TPageView* view = form->FilePreview1->View();
      for (const double zoom : {50.0, 200.0}) {
        form->FilePreview1->SetZoomFactor(zoom);
        // Pixels per inch at this zoom. On a screen of 96 dpi, 50 percent gives 48, and the Letter
        // page is then 408 by 528 pixels.
        const double ppi = view->logicalDpiX() * zoom / 100;
        QCOMPARE(view->PageSize(), QSize(qRound(8.5 * ppi), qRound(11 * ppi)));
        // The footer line of page 1: "Page 1." ends at the right margin.
        const QImage image = view->grab().toImage();
        // The paper is centred in the view, so half of the spare width lies to its left.
        const int paperLeft = (view->width() - view->PageSize().width()) / 2;
        // The line sits 10.48 inches below the top of the paper: at 48 pixels per inch that is row
        // 503, plus the border above the page.
        const int baselineY = TPageView::Border + qRound((11 - 0.5 - 0.02) * ppi);
        int rightmostInk = -1;
        // Looks for the dark pixel furthest right in a band 0.1 inch high that ends on the
        // baseline. Two columns at each side are skipped, so the paper's edge is not taken for
        // ink.
        for (int x = paperLeft + 2; x < paperLeft + view->PageSize().width() - 2; ++x)
          for (int y = baselineY - qRound(0.1 * ppi); y <= baselineY; ++y)
            if (qGray(image.pixel(x, y)) < 128) rightmostInk = std::max(rightmostInk, x);
        // Within 0.07 inch of the right margin (the full stop's side bearing
        // and antialiasing at small zooms).
        const double inkRight = (rightmostInk - paperLeft) / ppi;
        QVERIFY2(std::abs(inkRight - 8.0) < 0.07, qPrintable(QStringLiteral("%1 at %2").arg(inkRight).arg(zoom)));
      }
      form->close();
    });
    ProduceReport(QStringLiteral("Sharp"), [](TBaseReport& report) { PagesReport(report, 1); });
  }

  void viewerShowsAndResizes() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("License.Txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes 93 and 94 are the curly quotes of Windows-1252, expected below as the Unicode
    // quotes. A hex escape takes in every hex digit after it, so a word starting with a to f could
    // not follow one directly.
    file.write("Licence\n\x93quoted\x94 text\n");
    file.close();
    WhenShown<TTFViewForm>([&](TTFViewForm* form) {
      // A failing check returns only from this inner function, so the Esc below is still sent and
      // ViewTextFile can return.
      [&] {
        QCOMPARE(form->windowTitle(), QStringLiteral("License Agreement"));
        QCOMPARE(TFViewForm, form);
        // The line break at the end of the file does not make a third, empty line.
        QCOMPARE(form->TF->ViewerLineCount(), 2);
        QCOMPARE(form->TF->toPlainText(), QStringLiteral("Licence\n\u201cquoted\u201d text"));
        QVERIFY(form->TF->font().fixedPitch() || QFontInfo(form->TF->font()).fixedPitch());
        QVERIFY(form->PrintBtn->isVisible());
        QCOMPARE(form->CloseBtn->geometry(), QRect(541, 400, 85, 26));
        QCOMPARE(form->TF->geometry(), QRect(5, 5, 621, 390));
        form->resize(800, 600);
        // Close keeps 5 pixels from the right and bottom edges, which puts it at 710, 569. The
        // text takes what is left, 790 by 559. The first positions fit the same sums for a form of
        // 631 by 431.
        QCOMPARE(form->CloseBtn->geometry(), QRect(800 - 85 - 5, 600 - 26 - 5, 85, 26));
        QCOMPARE(form->TF->geometry(), QRect(5, 5, 790, 600 - 26 - 15));
        // Print stays in the row of buttons under the text.
        QCOMPARE(form->PrintBtn->geometry(), QRect(11, 600 - 26 - 5, 85, 26));
        QVERIFY(!form->PrintBtn->geometry().intersects(form->TF->geometry()));
      }();  // closed whatever the checks found
      QTest::keyClick(form, Qt::Key_Escape);
    });
    ViewTextFile(path, QStringLiteral("License Agreement"), KyvoData->RepSys, PrintPageHeading);
    // The global pointer is set only while the viewer is open, so it must be null again once the
    // call returns.
    QCOMPARE(TFViewForm, nullptr);
  }

  void viewerMissingFile() {
    QString shown;
    // The box is modal too, so its handler is set before the call. The text is compared
    // afterwards, outside the handler, where a failure cannot leave the box open.
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      shown = box->text();
      box->close();
    });
    ViewTextFile(QStringLiteral("/no/such/file/Readme.Txt"), QStringLiteral("README File"), KyvoData->RepSys,
                 PrintPageHeading);
    QCOMPARE(shown, QStringLiteral("File Not Found!"));
    QCOMPARE(TFViewForm, nullptr);
  }

  void viewerPrintsThenCloses() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PDFNew.Txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 130; ++i) file.write(QStringLiteral("Version line %1\n").arg(i).toLatin1());
    file.close();
    int previewPages = 0;
    QString previewTitle;
    // Three windows in a row, each opened by the handling of the one before: Print in the viewer
    // opens the setup, and Return there leads to the preview. All three handlers are set before
    // the first window appears.
    WhenShown<TTFViewForm>([](TTFViewForm* form) { form->PrintBtn->click(); });
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { QTest::keyClick(setup, Qt::Key_Return); });
    WhenShown<TKyvoRPPreviewForm>([&](TKyvoRPPreviewForm* form) {
      previewPages = form->FilePreview1->PageCount();
      previewTitle = form->windowTitle();
      form->close();
    });
    ViewTextFile(path, QString(), KyvoData->RepSys, PrintPageHeading);
    QCOMPARE(previewTitle, path);  // no caption: the file name
    // The 130 lines need a third page, so the count shows that the text was carried over page
    // breaks to its end.
    QCOMPARE(previewPages, 3);
    QCOMPARE(TFViewForm, nullptr);  // the viewer closed after printing
    // The shared report system must not keep the print handler once the viewer is closed.
    QVERIFY(!KyvoData->RepSys.OnPrint);
  }
};

// Builds the QApplication and runs the private slots of the class. The moc file included after it
// is needed because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestReportWindows)
#include "tst_ReportWindows.moc"

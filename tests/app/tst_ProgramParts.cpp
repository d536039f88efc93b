// The printing and help parts the calculator window loads when first used:
// nothing of their libraries is in the process before that, they work once
// loaded, and a missing part is told to the user instead of failing quietly.

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include "app/ProgramParts.h"
#include "help/KyvoHelp.h"
#include "plot/SvgPainting.h"
#include "reports/Printers.h"
#include "reports/SystemPrinting.h"
#include "tests/support/LoadedLibraries.h"

namespace {

QWidget* HelpWindow() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->windowTitle() == QStringLiteral("Kyvo PDF Analysis Help")) return top;
  return nullptr;
}

}  // namespace

class TestProgramParts : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Linked only by the parts.
    QVERIFY(!Loaded("libQt6Help"));
    QVERIFY(!Loaded("libQt6PrintSupport"));
    QVERIFY(!Loaded("libcups"));
    QVERIFY(!Loaded("libQt6Svg"));
  }

  void svgPartLoadsOnFirstUse() {
    SetProgramPartsFolder(QStringLiteral(KYVO_BUILD_DIR));
    QVERIFY(!Loaded("libQt6Svg"));
    TSvgPainting& svg = SvgPainting();
    QVERIFY2(svg.Unavailable().isEmpty(), qPrintable(svg.Unavailable()));
    QVERIFY(Loaded("libQt6Svg"));
    QByteArray document;
    QBuffer out(&document);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const bool painted = svg.Paint(out, QSize(40, 30), QStringLiteral("Graph"), QStringLiteral("P(X &lt; A)"),
                                   [](QPaintDevice& device) {
                                     QPainter painter(&device);
                                     painter.fillRect(QRect(5, 5, 10, 10), Qt::red);
                                     return painter.end();
                                   });
    QVERIFY(painted);
    QVERIFY2(document.contains("viewBox=\"0 0 40 30\""), document.constData());
    QVERIFY(document.contains("<desc>P(X &lt; A)</desc>"));
    QVERIFY(document.contains("fill=\"#ff0000\""));
  }

  void missingHelpPartIsToldAndHelpWorksOnceItIsThere() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    SetProgramPartsFolder(empty.path());
    SetHelpFile(QStringLiteral(KYVO_HELP_COLLECTION));

    QStringList boxes;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&boxes] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxes.append(box->text());
        box->buttons().first()->click();
      }
    });
    answer.start(20);
    QVERIFY(!ShowHelpContents());
    answer.stop();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("The help cannot be shown: ")), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(QStringLiteral(HELP_PART_NAME)), qPrintable(boxes.first()));
    QVERIFY(!HelpWindow());

    SetProgramPartsFolder(QStringLiteral(KYVO_BUILD_DIR));
    QVERIFY(ShowHelpContext(5030));
    QVERIFY(Loaded("libQt6Help"));
    QWidget* window = HelpWindow();
    QVERIFY(window);
    // The topic of the context number, through the part's window.
    QTRY_VERIFY(window->findChild<QTextBrowser*>() &&
                window->findChild<QTextBrowser*>()->source().fileName() == QStringLiteral("accuracy.html"));
    SetHelpFile(QString());
    QTRY_VERIFY(!HelpWindow());
  }

  void printingPartLoadsOnFirstUse() {
    SetProgramPartsFolder(QStringLiteral(KYVO_BUILD_DIR));
    QVERIFY(!Loaded("libQt6PrintSupport"));
    QVERIFY2(SystemPrinting().Unavailable().isEmpty(), qPrintable(SystemPrinting().Unavailable()));
    QVERIFY(Loaded("libQt6PrintSupport"));
    // No spooler is reachable in this test: no printers, and printing on a
    // named one says it is not installed.
    QVERIFY(PrinterNames().isEmpty());
    QVERIFY(!PrinterInstalled(QStringLiteral("nowhere")));
    TPrintJob job;
    job.PrinterName = QStringLiteral("nowhere");
    QString error;
    QVERIFY(!SystemPrinting().Print(job, error));
    QCOMPARE(error, QStringLiteral("the printer 'nowhere' is not installed"));
  }

};

QTEST_MAIN(TestProgramParts)
#include "tst_ProgramParts.moc"

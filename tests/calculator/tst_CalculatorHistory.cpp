// The history through the calculator's real keys: answers recorded once per
// question, Ctrl+H, Enter on a row putting its question and answer back
// (the graph following, no new row), Ctrl+C and Delete in the table, Copy
// Answer (Ctrl+Shift+C), and the history kept for the next window.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "calculator/PDFMain.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoSpinEdit.h"
#include "history/HistoryModel.h"
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "plot/GraphWindow.h"
#include "tests/support/ModalScript.h"
#include "tests/support/PlatformKeys.h"

namespace {

void SetField(TKyvoEdit3* field, const QString& text) {
  field->SetText(text);
  field->CommitText();
}

int FileRows(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : -1;
}

}  // namespace

class TestCalculatorHistory : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->filePath(QStringLiteral("conf")));
    qputenv("XDG_DATA_HOME", folder->filePath(QStringLiteral("data")).toLocal8Bit());
    errors.clear();
    SetApplicationErrorReporter([this](const QString& text) { errors.append(text); });
    OpenForm();
  }

  void cleanup() {
    form.reset();
    QVERIFY(errors.isEmpty());
  }

  void restoreCopyDeleteAndKeep() {
    // Three answers, one question asked twice.
    Ask(QStringLiteral("1.96"));
    Ask(QStringLiteral("1"));
    Ask(QStringLiteral("1"));
    const QString path = folder->filePath(QStringLiteral("data/kyvopdf/history.jsonl"));
    QCOMPARE(FileRows(path), 3);  // appended as answered; read back as one row per question

    platform_keys::Click(form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(form->HistoryWindow);
    QTRY_VERIFY(form->HistoryWindow->isVisible());
    QTableView* table = form->HistoryWindow->Table;
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->index(0, HistoryRangeColumn).data().toString(), QStringLiteral("P(X \u2264 1.0000000)"));

    // Down to the older question, Enter: it is back with its answer.
    form->HistoryWindow->activateWindow();
    QTRY_VERIFY(form->HistoryWindow->isActiveWindow());
    table->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table));
    platform_keys::Click(table, Qt::Key_Down);
    platform_keys::Click(table, Qt::Key_Return);
    QCOMPARE(form->A->text(), QStringLiteral("1.9600000"));
    QCOMPARE(form->Answer->text(), QStringLiteral("0.9750021"));
    QCOMPARE(form->RangeIndex(), int(XLeA));
    QVERIFY(form->Graph()->Answered());
    QCOMPARE(static_cast<double>(form->Graph()->Answered()->question.a.asFloat), 1.96);
    QCOMPARE(table->model()->rowCount(), 2);  // no new row
    QCOMPARE(FileRows(path), 3);

    // Ctrl+C: the selected row under the headings.
    platform_keys::Click(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Time\tDistribution\tParameters\tRange\tAnswer\tP at Bound"));
    QVERIFY2(lines[1].endsWith(QStringLiteral("\tNormal Distribution\t\u03bc = 0.0000000, \u03c3 = 1.0000000\t"
                                              "P(X \u2264 1.9600000)\t0.9750021\t")),
             qPrintable(lines[1]));

    // Copy Answer in the calculator: the sentence.
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    platform_keys::Click(form->Mean, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("P(X \u2264 1.9600000) = 0.9750021 for the normal distribution with \u03bc = 0.0000000, "
                            "\u03c3 = 1.0000000"));

    // Delete removes the selected row, from the file too.
    form->HistoryWindow->activateWindow();
    QTRY_VERIFY(form->HistoryWindow->isActiveWindow());
    table->setFocus();
    platform_keys::Click(table, Qt::Key_Delete);
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(FileRows(path), 1);

    // The next window finds the history as this one left it.
    form.reset();
    OpenForm();
    QCOMPARE(form->History().Model().rowCount(), 1);
    QCOMPARE(form->History().Model().Entry(0).a, QStringLiteral("1.0000000"));
  }

  // The answer field is a read-only tab stop; an answer restored can be
  // copied from it.
  void answerFieldIsAReadOnlyTabStop() {
    Ask(QStringLiteral("1"));
    form->Accuracy->setFocus(Qt::TabFocusReason);
    platform_keys::Click(form->Accuracy, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Answer));
    platform_keys::Type(form->Answer, QStringLiteral("9"));
    QCOMPARE(form->Answer->text(), QStringLiteral("0.8413447"));
  }

  // A rejected question adds no row; Clear History asks first, and No keeps
  // the rows.
  void rejectedAddsNothingAndClearAsksFirst() {
    Ask(QStringLiteral("1"));
    SetField(form->SDev, QStringLiteral("-1"));
    {
      ModalScript script;
      script.Then([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
      platform_keys::Click(form->Mean, Qt::Key_Return, Qt::ControlModifier);
      QCOMPARE(script.Left(), std::size_t(0));
    }
    QVERIFY(form->Answer->text().isEmpty());
    QCOMPARE(form->History().Model().rowCount(), 1);

    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    platform_keys::Click(form.get(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(form->HistoryWindow && form->HistoryWindow->isVisible());
    for (const char* answer : {"&No", "&Yes"}) {
      ModalScript script;
      script.Then([answer](QWidget* box) {
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
          if (b->text() == QLatin1String(answer)) b->click();
      });
      form->HistoryWindow->ClearBtn->click();
      QCOMPARE(script.Left(), std::size_t(0));
      QCOMPARE(form->History().Model().rowCount(), answer[1] == 'N' ? 1 : 0);
    }
  }

 private:
  void OpenForm() {
    form = std::make_unique<TPDFMainForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }

  void Ask(const QString& a) {
    form->SelectDistribution(Normal);
    form->PDFTypeChange();
    form->SetRangeIndex(XLeA);
    SetField(form->Mean, QStringLiteral("0"));
    SetField(form->SDev, QStringLiteral("1"));
    SetField(form->A, a);
    platform_keys::Click(form->Mean, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!form->Answer->text().isEmpty());
  }

  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<TPDFMainForm> form;
  QStringList errors;
};

QTEST_MAIN(TestCalculatorHistory)
#include "tst_CalculatorHistory.moc"

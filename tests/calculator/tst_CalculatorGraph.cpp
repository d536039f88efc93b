// The calculator window and its graph window, through real events: Show
// Graph by the menu, Ctrl+G and a double-click on the range picture; the
// graph following every answer and every clear while the calculator stays
// usable; and Print Answer with and without the graph.

#include <QCheckBox>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "calculator/PDFMain.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoSpinEdit.h"
#include "controls/PictureBox.h"
#include "plot/GraphWindow.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/KyvoRPSetup.h"
#include "tests/reports/StreamInspection.h"
#include "tests/support/WhenShown.h"

namespace {

void SetField(TKyvoEdit3* field, const QString& text) {
  field->SetText(text);
  field->CommitText();
}

// The question of the normal distribution, mean 0, sd 1, P(X <= 1.96).
void AskNormal(TPDFMainForm& form) {
  form.SelectDistribution(Normal);
  form.SetRangeIndex(XLeA);
  SetField(form.Mean, QStringLiteral("0"));
  SetField(form.SDev, QStringLiteral("1"));
  SetField(form.A, QStringLiteral("1.96"));
}

}  // namespace

class TestCalculatorGraph : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    KyvoDataLite = new TKyvoDataLite(qApp);
    KyvoData = new TKyvoData(qApp);
    KyvoData->RepSys.PageGeometry = [] { return TPageGeometry{{8.5, 11}, 0, 0, 0, 0}; };
    SetApplicationErrorReporter([this](const QString& text) { errors.append(text); });
  }

  void init() {
    store = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store->path());
    errors.clear();
    form = std::make_unique<TPDFMainForm>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }

  void cleanup() {
    form.reset();
    QVERIFY(errors.isEmpty());
  }

  void opens_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("menu") << "menu";
    QTest::newRow("Ctrl+G") << "Ctrl+G";
    QTest::newRow("double-click on the picture") << "double-click";
  }
  void opens() {
    QFETCH(QString, how);
    TGraphWindow* graph = form->Graph();
    QVERIFY(!graph->isVisible());
    QCOMPARE(form->GraphItem->text(), QStringLiteral("Show &Graph"));
    if (how == u"menu") form->GraphItem->trigger();
    else if (how == u"Ctrl+G") QTest::keyClick(form->Mean, Qt::Key_G, Qt::ControlModifier);
    else QTest::mouseDClick(form->Image, Qt::LeftButton, {}, form->Image->rect().center());
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    QCOMPARE(graph->windowTitle(), QStringLiteral("Graph"));
    QCOMPARE(graph->parentWidget(), form.get());
    QVERIFY(graph->isWindow());
    QVERIFY(!graph->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(graph->Canvas->accessibleDescription(), QStringLiteral("No answer yet"));
    // Beside the calculator, not over it, where the screen has room.
    const QRect area = form->screen()->availableGeometry();
    QVERIFY(area.contains(graph->frameGeometry()));

    // The calculator goes on working while the graph is open.
    AskNormal(*form);
    QTest::mouseClick(form->CalcBtn, Qt::LeftButton);
    QCOMPARE(form->Answer->text(), QStringLiteral("0.9750021"));
    QVERIFY(graph->isVisible());
    QVERIFY(graph->Canvas->accessibleDescription().endsWith(QStringLiteral("a probability of 0.9750021.")));
  }

  void followsTheAnswer() {
    form->GraphItem->trigger();
    TGraphWindow* graph = form->Graph();
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    const auto description = [graph] { return graph->Canvas->accessibleDescription(); };

    AskNormal(*form);
    form->CalcBtn->click();
    QCOMPARE(description(), MakeGraphModel(*graph->Answered()).description);
    QVERIFY(graph->Answered()->question.a.asFloat == 1.96L);
    QVERIFY(description().contains(QStringLiteral("a probability of 0.9750021")));

    // Accuracy changes the graph's numbers with the answer's.
    form->Accuracy->setValue(3);
    QVERIFY2(description().contains(QStringLiteral("A = 1.960, a probability of 0.975")), qPrintable(description()));

    // Every change that clears the answer empties the graph.
    const struct {
      const char* what;
      std::function<void()> change;
    } clears[] = {
        {"classic algorithms", [this] { form->ClassicItem->trigger(); }},
        {"range", [this] { form->SetRangeIndex(XGtA); }},
        {"distribution", [this] { form->SelectDistribution(Exponential); }},
        // Typing in a field: the answer belongs to the inputs before.
        {"a field typed in", [this] {
           form->A->setFocus();
           QTest::keyClick(form->A, Qt::Key_End);
           QTest::keyClick(form->A, Qt::Key_1);
         }},
    };
    for (const auto& clear : clears) {
      form->CalcBtn->click();
      QVERIFY2(graph->Answered(), clear.what);
      clear.change();
      QCOMPARE(form->Answer->text(), QString());
      QVERIFY2(!graph->Answered(), clear.what);
      QCOMPARE(description(), QStringLiteral("The question has changed: press Calculate"));
    }

    // A rejected input empties it too; the next answer draws the new question.
    form->SelectDistribution(Binomial);
    SetField(form->Mean, QStringLiteral("0.5"));
    SetField(form->SDev, QStringLiteral("20"));
    SetField(form->A, QStringLiteral("7"));
    form->SetRangeIndex(XLeA);
    form->CalcBtn->click();
    QVERIFY(description().startsWith(QStringLiteral("The binomial distribution")));
    SetField(form->Mean, QStringLiteral("1.5"));
    WhenShown<QMessageBox>([](QMessageBox* box) { box->close(); });
    form->CalcBtn->click();
    QVERIFY(!graph->Answered());
  }

  // A signal or the session's end stores the settings without closing the
  // windows: the open graph window's place is stored with the rest.
  void openGraphsPlaceIsStoredWithTheSettings() {
    form->GraphItem->trigger();
    TGraphWindow* graph = form->Graph();
    QVERIFY(QTest::qWaitForWindowExposed(graph));
    graph->resize(430, 310);
    graph->move(graph->screen()->availableGeometry().topLeft() + QPoint(40, 50));
    QCOMPARE(form->StoreWindowSettings(), QString());
    QSettings stored(store->path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("KyvoPDF/Graph/Width")).toString(), QStringLiteral("430"));
    QCOMPARE(stored.value(QStringLiteral("KyvoPDF/Graph/Height")).toString(), QStringLiteral("310"));
    QCOMPARE(stored.value(QStringLiteral("KyvoPDF/Graph/Left")).toString(), QString::number(graph->x()));
    QVERIFY(graph->isVisible());
  }

  // The graph window is made when it is first shown; what was answered or
  // changed before is what it shows then.
  void answerBeforeOpeningIsDrawn() {
    QVERIFY(!form->GraphWindow);
    AskNormal(*form);
    form->CalcBtn->click();
    QVERIFY(!form->GraphWindow);
    QTest::keyClick(form->CalcBtn, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(form->Graph()));
    QVERIFY(form->Graph()->Canvas->accessibleDescription().startsWith(QStringLiteral("The normal distribution")));
  }
  void changeBeforeOpeningIsSaid() {
    AskNormal(*form);
    form->CalcBtn->click();
    form->SetRangeIndex(XGtA);
    QVERIFY(!form->GraphWindow);
    form->GraphItem->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(form->Graph()));
    QCOMPARE(form->Graph()->Canvas->accessibleDescription(), QStringLiteral("The question has changed: press Calculate"));
  }

  void printAnswerWithAndWithoutTheGraph_data() {
    QTest::addColumn<bool>("include");
    QTest::newRow("Include in Report ticked") << true;
    QTest::newRow("unticked") << false;
  }
  void printAnswerWithAndWithoutTheGraph() {
    QFETCH(bool, include);
    form->GraphItem->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(form->Graph()));
    QVERIFY(form->Graph()->IncludeInReportBox->isChecked());
    if (!include) QTest::mouseClick(form->Graph()->IncludeInReportBox, Qt::LeftButton);
    AskNormal(*form);
    form->Accuracy->setValue(4);

    int pages = 0, shapes = -1;
    QStringList lines, texts;
    WhenShown<TKyvoRPSetupForm>([](TKyvoRPSetupForm* setup) { setup->OKBB->click(); });
    WhenShown<TKyvoRPPreviewForm>([&](TKyvoRPPreviewForm* preview) {
      const TPageStream& stream = preview->ReportSystem->Stream;
      pages = stream.PageCount();
      shapes = CountItems(stream, 1, TPageItem::Shape);
      lines = PageLines(stream, 1);
      texts = stream.PageTexts(1);
      preview->close();
    });
    form->PrintBtn->click();
    QCOMPARE(pages, 1);
    QVERIFY(lines.contains(QStringLiteral("Probability: 0.9750")));
    // The graph is drawn into the page: its shapes, its answer and its bound.
    QCOMPARE(shapes > 5, include);
    QCOMPARE(texts.contains(QStringLiteral("P(X \u2264 A) = 0.9750")), include);
    QCOMPARE(texts.contains(QStringLiteral("A = 1.9600")), include);
  }

 private:
  std::unique_ptr<QTemporaryDir> store;
  std::unique_ptr<TPDFMainForm> form;
  QStringList errors;
};

QTEST_MAIN(TestCalculatorGraph)
#include "tst_CalculatorGraph.moc"

// The calculator and the windows it opens under a real window manager
// (openbox on a virtual X display, started by with-window-manager.sh), driven
// by real X events from xdotool as a person's mouse and keyboard would: who
// owns which window, what minimising does, where the focus stays when the
// floating toolbar is clicked, help opened from a modal dialog, and the About
// box's keys. The offscreen platform has no window manager and cannot show
// any of this.

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "calculator/PDFMain.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoDock.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoURL.h"
#include "controls/KyvoWindows.h"
#include "dialogs/AboutBox.h"
#include "engine/Types.h"
#include "help/HelpContext.h"
#include "help/KyvoHelp.h"
#include "help/KyvoHelpWindow.h"
#include "plot/GraphWindow.h"
#include "preferences/PrefForm.h"
#include "reports/KyvoDM.h"
#include "reports/KyvoRPPreview.h"
#include "reports/KyvoRPSetup.h"
#include "tables/StatList.h"

namespace {

// xdotool with its arguments; true when it succeeded.
bool XDo(const QStringList& arguments) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), arguments);
  return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// A real click of the mouse's left button at a point of a widget.
void ClickAt(QWidget* widget, QPoint local = QPoint(-1, -1)) {
  if (local.x() < 0) local = widget->rect().center();
  const QPoint at = widget->mapToGlobal(local);
  QVERIFY(XDo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())}));
  QVERIFY(XDo({"click", "1"}));
}

void Keys(const QString& keys) { QVERIFY(XDo({"key", "--delay", "60", keys})); }
void Type(const QString& text) { QVERIFY(XDo({"type", "--delay", "60", text})); }

QString Id(const QWidget* window) { return QString::number(window->winId()); }

// The X window the window manager has made the active one.
QString ActiveWindowId() {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
  xdotool.waitForFinished(10000);
  return QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
}

// Runs action on the first shown window of type W, once it is the active
// modal window or (for windows that are not modal) on screen; polls while the
// caller sits in a modal loop.
template <class W>
void WhenUp(std::function<void(W*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<W*>(w); found && found->isVisible() && found->windowHandle() &&
                                             found->windowHandle()->isExposed()) {
        timer->stop();
        timer->deleteLater();
        QTest::qWait(300);  // managed and drawn
        action(found);
        return;
      }
  });
  timer->start();
}

bool Minimised(const QWidget* window) { return window->windowState() & Qt::WindowMinimized; }

}  // namespace

class TestWindowManager : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void tablesWindowIsOwnedAndMinimisesTheProgram();
  void previewIsOwnedAndMinimisesTheProgram();
  void floatingToolbarLeavesTheFocusInTheCalculator();
  void floatingToolbarGoesAndComesWithTheCalculator();
  void helpFromAModalDialogCanBeUsed();
  void graphWindowStaysWholeOnTheScreen();
  void aboutBoxKeys();
  void windowsStayOnASmallScreen();

 private:
  void NewForm(const QByteArray& toolbarPlace = QByteArray());
  std::unique_ptr<QTemporaryDir> store;
  std::unique_ptr<TPDFMainForm> form;
  QStringList errors;
  // A message box no step of the test answers is closed after a few seconds
  // and counts as an error, rather than leave the test waiting.
  QTimer unexpectedBoxes;
  QPointer<QWidget> boxSeen;
  QElapsedTimer boxSince;
};

void TestWindowManager::initTestCase() {
  QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by with-window-manager.sh");
  KyvoDataLite = new TKyvoDataLite(qApp);
  KyvoData = new TKyvoData(qApp);
  InstallHelpKey();
  SetApplicationErrorReporter([this](const QString& text) { errors.append(text); });
  connect(&unexpectedBoxes, &QTimer::timeout, this, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != boxSeen) boxSeen = box, boxSince.start();
    if (box && boxSince.elapsed() > 4000) {
      errors.append(QStringLiteral("unanswered box: ") + box->text());
      box->reject();
    }
  });
  unexpectedBoxes.start(200);
}

void TestWindowManager::init() {
  store = std::make_unique<QTemporaryDir>();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store->path());
  SetHelpRequestHandler([](const HelpRequest& request) {
    switch (request.kind) {
      case HelpRequest::Contents: ShowHelpContents(); break;
      case HelpRequest::Index: ShowHelpIndex(); break;
      case HelpRequest::Topic: ShowHelpContext(request.context); break;
    }
  });
  errors.clear();
}

void TestWindowManager::cleanup() {
  form.reset();
  QCOMPARE(errors, QStringList());
}

void TestWindowManager::NewForm(const QByteArray& toolbarPlace) {
  if (!toolbarPlace.isEmpty()) {
    QDir().mkpath(store->path() + QStringLiteral("/Kyvo Consultancy"));
    QSettings settings(store->path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"), QSettings::IniFormat);
    for (const QByteArray& line : toolbarPlace.split('\n')) {
      const QList<QByteArray> pair = line.split('=');
      settings.setValue(QStringLiteral("KyvoPDF/ToolBars/Main/Toolbar971/") + QString::fromLatin1(pair[0]),
                        QString::fromLatin1(pair[1]));
    }
  }
  form = std::make_unique<TPDFMainForm>();
  SetHelpFile(QStringLiteral(KYVO_HELP_COLLECTION));  // the window looks beside the program
  form->move(40, 60);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  QVERIFY(XDo({"windowactivate", "--sync", Id(form.get())}));
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
  QTest::qWait(200);
}

// The tables window belongs to the calculator: minimising it (through the
// window manager) minimises the program, and both come back together.
void TestWindowManager::tablesWindowIsOwnedAndMinimisesTheProgram() {
  NewForm();
  bool owned = false, calculatorMinimised = false;
  WhenUp<QInputDialog>([](QInputDialog*) {
    Type(QStringLiteral("5"));
    Keys(QStringLiteral("Return"));
  });
  WhenUp<TStatListForm>([&](TStatListForm* tables) {
    owned = tables->windowHandle()->transientParent() == form->windowHandle();
    XDo({"windowminimize", "--sync", Id(tables)});
    calculatorMinimised = QTest::qWaitFor([&] { return Minimised(form.get()); }, 5000);
    XDo({"windowactivate", "--sync", Id(tables)});
    (void)QTest::qWaitFor([&] { return !Minimised(tables); }, 5000);
    tables->close();
  });
  form->FactItem->trigger();
  QVERIFY(owned);
  QVERIFY(calculatorMinimised);
}

// The report preview likewise.
void TestWindowManager::previewIsOwnedAndMinimisesTheProgram() {
  NewForm();
  form->SDev->SetText(QStringLiteral("1"));
  bool owned = false, calculatorMinimised = false;
  WhenUp<TKyvoRPSetupForm>([](TKyvoRPSetupForm*) { Keys(QStringLiteral("Return")); });
  WhenUp<TKyvoRPPreviewForm>([&](TKyvoRPPreviewForm* preview) {
    owned = preview->windowHandle()->transientParent() == form->windowHandle();
    XDo({"windowminimize", "--sync", Id(preview)});
    calculatorMinimised = QTest::qWaitFor([&] { return Minimised(form.get()); }, 5000);
    XDo({"windowactivate", "--sync", Id(preview)});
    (void)QTest::qWaitFor([&] { return !Minimised(preview); }, 5000);
    preview->close();
  });
  form->PrintItem->trigger();
  QVERIFY(owned);
  QVERIFY(calculatorMinimised);
}

// Clicking the floating toolbar leaves the calculator active with its field
// focused: Print Answer takes the number still being typed, Context Help the
// focused field's topic, and the confirmation box sits over the calculator.
void TestWindowManager::floatingToolbarLeavesTheFocusInTheCalculator() {
  NewForm("Rev=2\nVisible=1\nDockedTo=+\nFloatLeft=700\nFloatTop=80");
  TKyvoFloatingWindow* floating = form->Toolbar971->FloatingWindow();
  QVERIFY(floating && QTest::qWaitForWindowExposed(floating));
  QTest::qWait(300);

  // Normal, mean 0, standard deviation 1, P(X <= A): A typed as 1.5 and not
  // yet entered when Print is clicked.
  form->SetRangeIndex(XLeA);
  form->SDev->SetText(QStringLiteral("1"));
  form->SDev->CommitText();
  ClickAt(form->A);
  QTRY_VERIFY(form->A->hasFocus());
  Keys(QStringLiteral("ctrl+a"));
  Type(QStringLiteral("1.5"));
  QString aAtSetup;
  long double answerAtSetup = -1;
  WhenUp<TKyvoRPSetupForm>([&](TKyvoRPSetupForm*) {
    aAtSetup = form->A->Text();
    answerAtSetup = form->Answer->AsFloat();
    Keys(QStringLiteral("Escape"));
  });
  ClickAt(form->PrintBtn);
  QTRY_VERIFY_WITH_TIMEOUT(!aAtSetup.isEmpty(), 10000);
  QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
  QCOMPARE(aAtSetup, QStringLiteral("1.5000000"));
  QVERIFY2(qAbs(double(answerAtSetup) - 0.9331928) < 1e-7, qPrintable(QString::number(double(answerAtSetup))));

  // The calculator stays the active window; Context Help opens the topic of
  // the focused field.
  ClickAt(form->Mean);
  QTRY_VERIFY(form->Mean->hasFocus());
  QList<HelpRequest> requests;
  SetHelpRequestHandler([&](const HelpRequest& request) { requests.append(request); });
  ClickAt(form->HelpBtn);
  QTRY_COMPARE(requests.size(), 1);
  QCOMPARE(requests.first(), (HelpRequest{HelpRequest::Topic, 5040}));
  QCOMPARE(ActiveWindowId(), Id(form.get()));
  QVERIFY(form->Mean->hasFocus());

  // Use Enhanced Defaults: the question comes up over the calculator.
  // A loaded window manager may place the box a moment after it is drawn:
  // give it a few seconds to settle over the calculator.
  QRect boxAt;
  const QPoint centre = form->frameGeometry().center();
  WhenUp<QMessageBox>([&](QMessageBox* box) {
    (void)QTest::qWaitFor(
        [&] { return (box->frameGeometry().center() - centre).manhattanLength() < 60; }, 3000);
    boxAt = box->frameGeometry();
    Keys(QStringLiteral("Escape"));
  });
  ClickAt(form->Def1Btn);
  QTRY_VERIFY_WITH_TIMEOUT(boxAt.isValid(), 10000);
  QTRY_VERIFY(!QApplication::activeModalWidget());
  QVERIFY2((boxAt.center() - centre).manhattanLength() < 60,
           qPrintable(QStringLiteral("the box is centred at %1,%2, the calculator at %3,%4")
                          .arg(boxAt.center().x())
                          .arg(boxAt.center().y())
                          .arg(centre.x())
                          .arg(centre.y())));
  // The window manager gives the calculator back its activation once the box
  // has gone, which a loaded machine may take a moment to do.
  QTRY_COMPARE_WITH_TIMEOUT(ActiveWindowId(), Id(form.get()), 5000);
}

// Minimised by the window manager, the calculator takes the floating toolbar
// with it, and brings it back when it is restored.
void TestWindowManager::floatingToolbarGoesAndComesWithTheCalculator() {
  NewForm("Rev=2\nVisible=1\nDockedTo=+\nFloatLeft=700\nFloatTop=80");
  TKyvoFloatingWindow* floating = form->Toolbar971->FloatingWindow();
  QVERIFY(floating && QTest::qWaitForWindowExposed(floating));
  QVERIFY(XDo({"windowminimize", "--sync", Id(form.get())}));
  QTRY_VERIFY(Minimised(form.get()));
  QTRY_VERIFY(!floating->isVisible());
  QVERIFY(XDo({"windowactivate", "--sync", Id(form.get())}));
  QTRY_VERIFY(!Minimised(form.get()));
  QTRY_VERIFY(floating->isVisible() && floating->windowHandle()->isExposed());
  QCOMPARE(floating->pos(), QPoint(700, 80));
}

// Help asked for in the Preferences dialog can be clicked while the dialog
// is open: its Index tab answers a real click.
void TestWindowManager::helpFromAModalDialogCanBeUsed() {
  NewForm();
  int tabAfterClick = -1;
  QRect helpFrame, area;
  WhenUp<TPrefForm>([&](TPrefForm* preferences) {
    ClickAt(preferences->HelpBtn);
    THelpWindow* help = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<THelpWindow*>(w); h && h->isVisible() && h->windowHandle()->isExposed())
              help = h;
          return help != nullptr;
        },
        10000);
    if (help) {
      QTest::qWait(300);
      // Whole on the screen, its frame (drawn by the window manager) too.
      helpFrame = help->frameGeometry();
      area = help->screen()->availableGeometry();
      QTabBar* tabs = help->Tabs->tabBar();
      ClickAt(tabs, tabs->tabRect(1).center());
      (void)QTest::qWaitFor([&] { return help->Tabs->currentIndex() == 1; }, 3000);
      tabAfterClick = help->Tabs->currentIndex();
    }
    preferences->CancelBtn->click();
  });
  form->OptItem->trigger();
  QCOMPARE(tabAfterClick, 1);
  QVERIFY2(area.contains(helpFrame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                    .arg(helpFrame.x()).arg(helpFrame.y())
                                                    .arg(helpFrame.width()).arg(helpFrame.height())
                                                    .arg(area.width()).arg(area.height())));
  // The help stays open after the dialog, a window of its own.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<THelpWindow*>(w)) {
      QVERIFY(help->isVisible());
      QCOMPARE(help->parentWidget(), nullptr);
      help->close();
    }
}

// The graph window kept at the foot of the screen comes back there whole:
// its frame (with the resize border the window manager adds) on the screen.
void TestWindowManager::graphWindowStaysWholeOnTheScreen() {
  {
    QDir().mkpath(store->path() + QStringLiteral("/Kyvo Consultancy"));
    QSettings settings(store->path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"), QSettings::IniFormat);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // As text, as the program stores them.
    settings.setValue(QStringLiteral("KyvoPDF/Graph/Left"), QStringLiteral("300"));
    settings.setValue(QStringLiteral("KyvoPDF/Graph/Top"), QString::number(area.bottom() - 400));
    settings.setValue(QStringLiteral("KyvoPDF/Graph/Width"), QStringLiteral("500"));
    settings.setValue(QStringLiteral("KyvoPDF/Graph/Height"), QStringLiteral("400"));
  }
  NewForm();
  form->GraphItem->trigger();
  TGraphWindow* graph = form->Graph();
  QVERIFY(graph);
  QVERIFY(QTest::qWaitForWindowExposed(graph));
  QTest::qWait(300);
  const QRect frame = graph->frameGeometry(), area = graph->screen()->availableGeometry();
  QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                .arg(frame.height()).arg(area.width()).arg(area.height())));
  graph->close();
}

// The About box starts with the focus on OK; Tab and Enter press the button
// with the focus.
void TestWindowManager::aboutBoxKeys() {
  NewForm();
  QList<QUrl> opened;
  SetUrlOpener([&](const QUrl& url) {
    opened.append(url);
    return true;
  });
  QString focusedAtStart, focusedAfterTab;
  bool stillOpen = false;
  WhenUp<TAboutBox2>([&](TAboutBox2* box) {
    focusedAtStart = box->focusWidget() ? box->focusWidget()->objectName() : QString();
    Keys(QStringLiteral("Tab"));
    (void)QTest::qWaitFor([&] { return box->EmailBtn->hasFocus(); }, 3000);
    focusedAfterTab = box->focusWidget() ? box->focusWidget()->objectName() : QString();
    Keys(QStringLiteral("Return"));
    (void)QTest::qWaitFor([&] { return !opened.isEmpty(); }, 3000);
    stillOpen = box->isVisible();
    box->OKButton->click();
  });
  form->AboutItem->trigger();
  SetUrlOpener(nullptr);
  QCOMPARE(focusedAtStart, QStringLiteral("OKButton"));
  QCOMPARE(focusedAfterTab, QStringLiteral("EmailBtn"));
  QCOMPARE(opened.size(), 1);
  QCOMPARE(opened.value(0).scheme(), QStringLiteral("mailto"));
  QVERIFY(stillOpen);
}

// On a screen smaller than the window (QT_SCALE_FACTOR=2 on 1024 x 768) the
// calculator, placed as the program places it, and the boxes it opens keep
// their title bars and menus on the screen.
void TestWindowManager::windowsStayOnASmallScreen() {
  form = std::make_unique<TPDFMainForm>();
  const QRect area = form->screen()->availableGeometry();
  if (form->width() <= area.width() && form->height() <= area.height())
    QSKIP("the screen holds the whole window: this test is run with QT_SCALE_FACTOR=2 on 1024 x 768");
  CentreOnScreen(form.get());
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  QTest::qWait(300);
  const auto onScreen = [&area](const QWidget* window) {
    const QPoint at = window->frameGeometry().topLeft();
    return area.contains(at) && at.x() <= area.right() - 40;
  };
  QVERIFY2(onScreen(form.get()), qPrintable(QStringLiteral("at %1,%2").arg(form->frameGeometry().x()).arg(form->frameGeometry().y())));
  QVERIFY(area.contains(form->MainMenu->mapToGlobal(QPoint(2, 2))));

  QStringList offScreen;
  WhenUp<TAboutBox2>([&](TAboutBox2* box) {
    if (!onScreen(box)) offScreen << box->windowTitle();
    box->OKButton->click();
  });
  form->AboutItem->trigger();
  WhenUp<TPrefForm>([&](TPrefForm* preferences) {
    if (!onScreen(preferences)) offScreen << preferences->windowTitle();
    preferences->CancelBtn->click();
  });
  form->OptItem->trigger();
  QCOMPARE(offScreen, QStringList());
}

QTEST_MAIN(TestWindowManager)
#include "tst_WindowManager.moc"

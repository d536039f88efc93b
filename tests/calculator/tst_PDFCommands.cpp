// The calculator window's menu bar and toolbar, the commands they run, what
// the window restores at start and stores at exit, F1, the tables commands
// and the About box, driven through real events on the offscreen platform.

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "calculator/PDFMain.h"
#include "help/HelpContext.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoDock.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoSpinEdit.h"
#include "engine/Types.h"
#include "reports/KyvoDM.h"
#include "dialogs/AboutBox.h"
#include "preferences/KyvoPreferences.h"
#include "dialogs/SystemInfo.h"
#include "dialogs/WaitForm.h"
#include "tables/StatList.h"
#include "tests/support/ModalScript.h"
#include "tests/support/PlatformKeys.h"

Q_DECLARE_METATYPE(HelpRequest)

namespace {

QString ConfPath(const QTemporaryDir& dir) { return dir.path() + QStringLiteral("/Kyvo Consultancy/KyvoStats.conf"); }

// What a settings file holds, read as text.
QString Stored(const QTemporaryDir& dir, const QString& key) {
  QSettings settings(ConfPath(dir), QSettings::IniFormat);
  return settings.value(key).toString();
}

const QString ToolbarKey = QStringLiteral("KyvoPDF/ToolBars/Main/Toolbar971/");

// Presses the button with the given caption on a message box or dialog.
void Press(QWidget* window, const QString& caption) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->text().remove(u'&') == caption) {
      button->click();
      return;
    }
  QFAIL(qPrintable(QStringLiteral("no button ") + caption + QStringLiteral(" on ") + window->windowTitle()));
}

}  // namespace

class TestPDFCommands : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void menuBar();
  void toolbar();
  void toolbarPlaceAtStart_data();
  void toolbarPlaceAtStart();
  void everyWayOutStoresTheSettings_data();
  void everyWayOutStoresTheSettings();
  void toolbarMovedByTheUserComesBack();
  void anotherCopysChangesStay();
  void unwritableStoreIsToldOnceAtExit();
  void toolbarPositionAlongItsDockComesBack_data();
  void toolbarPositionAlongItsDockComesBack();
  void helpRequests_data();
  void helpRequests();
  void defaultSets_data();
  void defaultSets();
  void preferencesCancelledStillRestyles();
  void tables_data();
  void tables();
  void aboutBox();
  void systemInformationLines();
  void classicAlgorithms();

 private:
  void NewForm();
  void WriteStore(const QByteArray& contents);

  std::unique_ptr<QTemporaryDir> store;
  std::unique_ptr<TPDFMainForm> form;
  QList<HelpRequest> requested;
  QStringList reportedErrors;
};

void TestPDFCommands::initTestCase() {
  KyvoDataLite = new TKyvoDataLite(qApp);
  KyvoData = new TKyvoData(qApp);
  InstallHelpKey();
  SetHelpRequestHandler([this](const HelpRequest& request) { requested.append(request); });
  SetApplicationErrorReporter([this](const QString& text) { reportedErrors.append(text); });
}

void TestPDFCommands::init() {
  // A settings store of its own for each test.
  store = std::make_unique<QTemporaryDir>();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store->path());
  SetPreferences(EnhancedDefaults);
  requested.clear();
  reportedErrors.clear();
}

void TestPDFCommands::cleanup() {
  form.reset();
  QVERIFY(reportedErrors.isEmpty());
}

void TestPDFCommands::NewForm() {
  form = std::make_unique<TPDFMainForm>();
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TestPDFCommands::WriteStore(const QByteArray& contents) {
  QDir().mkpath(store->path() + QStringLiteral("/Kyvo Consultancy"));
  QFile file(ConfPath(*store));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(contents);
}

void TestPDFCommands::menuBar() {
  NewForm();
  QStringList menus;
  for (QAction* menu : form->MainMenu->actions()) {
    QStringList items;
    for (QAction* item : menu->menu()->actions()) items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    menus << menu->text() + QStringLiteral(": ") + items.join(QStringLiteral(" | "));
  }
  QCOMPARE(menus, (QStringList{
                      "&File: e&Xit   (Alt-F4)",
                      "C&alculate: &Calculate Answer | Show &Graph | &History | Copy &Answer | - | C&lassic Algorithms | "
                      "Answer as &You Type",
                      "&Lists: &Binomial Coefficients | &Factorials | &Permutations | - | &Distribution Table | &Statistical Tables",
                      "&Print: P&rint Answer",
                      "&Options: &Preferences | &1- Enhanced Defaults | &2- Conservative Defaults | - | "
                      "&View License Agreement",
                      "&Help: &Contents | &Index | &Tutorial | - | &View Readme File | View &What's New File | - | &About",
                  }));
  // Six items show the picture of the toolbar button that runs the same command.
  const QList<QPair<QAction*, QToolButton*>> pictured = {
      {form->ExitItem, form->ExitBtn}, {form->AboutItem, form->AboutBtn}, {form->PrintItem, form->PrintBtn},
      {form->OptItem, form->OptBtn},   {form->Def1Item, form->Def1Btn},   {form->Def2Item, form->Def2Btn}};
  for (const auto& [item, button] : pictured) {
    QVERIFY(!button->icon().isNull());
    QCOMPARE(item->icon().cacheKey(), button->icon().cacheKey());
  }
  QVERIFY(form->CalcItem->icon().isNull());
  // Items 22 pixels high.
  for (QAction* menu : form->MainMenu->actions())
    for (QAction* item : menu->menu()->actions())
      if (!item->isSeparator()) QCOMPARE(menu->menu()->actionGeometry(item).height(), 22);
}

void TestPDFCommands::toolbar() {
  NewForm();
  const struct { QToolButton* button; const char* name; int left; const char* hint; } buttons[] = {
      {form->PrintBtn, "PrintBtn", 0, "Print"},
      {form->OptBtn, "OptBtn", 29, "Preferences"},
      {form->Def1Btn, "Def1Btn", 52, "Use Enhanced Defaults"},
      {form->Def2Btn, "Def2Btn", 75, "Use Conservative Defaults"},
      {form->AboutBtn, "AboutBtn", 104, "About"},
      {form->HelpBtn, "HelpBtn", 127, "Context Help (F1)"},
      {form->ExitBtn, "ExitBtn", 156, "Exit (Alt-F4)"},
  };
  for (const auto& b : buttons) {
    QCOMPARE(b.button->objectName(), QString::fromLatin1(b.name));
    QCOMPARE(b.button->parentWidget(), form->Toolbar971);
    QCOMPARE(b.button->geometry(), QRect(TKyvoToolbar::GripWidth + b.left, 0, 23, 22));
    QCOMPARE(b.button->toolTip(), QString::fromLatin1(b.hint));
    QVERIFY(b.button->autoRaise());  // flat, as the Enhanced set says
  }
  // The designed place: under the menu bar in the top dock; the client area
  // keeps its size.
  QCOMPARE(form->Toolbar971->DockedTo(), form->TopDock);
  QCOMPARE(form->TopDock->RowOf(form->Toolbar971), 1);
  QCOMPARE(form->TopDock->height(), 40);
  QCOMPARE(form->BottomDock->height(), 9);
  QCOMPARE(form->centralWidget()->size(), QSize(571, 388));
  QCOMPARE(form->MainPanel->height(), 319);
}

void TestPDFCommands::toolbarPlaceAtStart_data() {
  QTest::addColumn<QByteArray>("stored");  // the toolbar's values under its key
  QTest::addColumn<QString>("dock");       // "+" for floating
  QTest::addColumn<QPoint>("floatAt");     // when floating; (-1, -1): anywhere on the screen

  QTest::newRow("first run") << QByteArray() << "Dock971" << QPoint();
  QTest::newRow("bottom") << QByteArray("Rev=2\nVisible=1\nDockedTo=Dock972\nDockRow=0\nDockPos=0") << "Dock972"
                          << QPoint();
  QTest::newRow("floating at 100, 100")
      << QByteArray("Rev=2\nVisible=1\nDockedTo=+\nFloatLeft=100\nFloatTop=100") << "+" << QPoint(100, 100);
  QTest::newRow("another revision is ignored") << QByteArray("Rev=1\nDockedTo=Dock972") << "Dock971" << QPoint();
  QTest::newRow("no dock named") << QByteArray("Rev=2\nDockedTo=") << "Dock971" << QPoint();
  QTest::newRow("a dock of nobody") << QByteArray("Rev=2\nDockedTo=Dock999") << "Dock971" << QPoint();
  QTest::newRow("hidden is shown") << QByteArray("Rev=2\nVisible=0\nDockedTo=Dock972") << "Dock972" << QPoint();
  QTest::newRow("off every screen comes back")
      << QByteArray("Rev=2\nDockedTo=+\nFloatLeft=-30000\nFloatTop=99999") << "+" << QPoint(-1, -1);
  QTest::newRow("at the ends of the integer range")
      << QByteArray("Rev=2\nDockedTo=+\nFloatLeft=2147483647\nFloatTop=-2147483648") << "+" << QPoint(-1, -1);
  QTest::newRow("numbers beyond reason") << QByteArray("Rev=2\nDockedTo=Dock972\nDockRow=99999999999\nDockPos=-7")
                                         << "Dock972" << QPoint();
  QTest::newRow("values that are not text")
      << QByteArray("Rev=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x2)\nDockedTo=Dock972") << "Dock971" << QPoint();
}

void TestPDFCommands::toolbarPlaceAtStart() {
  QFETCH(QByteArray, stored);
  QFETCH(QString, dock);
  QFETCH(QPoint, floatAt);
  if (!stored.isEmpty())
    WriteStore("[KyvoPDF]\n" + QByteArray("ToolBars\\Main\\Toolbar971\\") +
               stored.replace("\n", "\nToolBars\\Main\\Toolbar971\\") + "\n");
  NewForm();
  QVERIFY(form->Toolbar971->isVisibleTo(form->Toolbar971->window()));
  if (dock == QLatin1String("+")) {
    QVERIFY(form->Toolbar971->IsFloating());
    QVERIFY(form->Toolbar971->FloatingWindow()->isVisible());
    const QRect floating = form->Toolbar971->FloatingWindow()->geometry();
    if (floatAt.x() >= 0) QCOMPARE(floating.topLeft(), floatAt);
    QVERIFY(form->screen()->availableGeometry().contains(floating));
  } else {
    QVERIFY(form->Toolbar971->DockedTo());
    QCOMPARE(form->Toolbar971->DockedTo()->objectName(), dock);
    QCOMPARE(form->Toolbar971->isVisible(), true);
  }
  QCOMPARE(form->centralWidget()->size(), QSize(571, 388));
}

void TestPDFCommands::everyWayOutStoresTheSettings_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("menu") << "menu";
  QTest::newRow("Exit button") << "button";
  QTest::newRow("Alt+F4 on a field") << "alt+f4";
  QTest::newRow("close box") << "close";
}

void TestPDFCommands::everyWayOutStoresTheSettings() {
  QFETCH(QString, way);
  NewForm();
  UseConservativeDefaults();  // written only at the end
  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Defaults/Flat Tool Buttons")), QString());
  if (way == QLatin1String("menu")) form->ExitItem->trigger();
  else if (way == QLatin1String("button")) QTest::mouseClick(form->ExitBtn, Qt::LeftButton);
  else if (way == QLatin1String("alt+f4")) {
    form->Mean->setFocus();
    platform_keys::Click(form->Mean, Qt::Key_F4, Qt::AltModifier);
  } else form->close();
  QVERIFY(!form->isVisible());
  form.reset();  // the program ends

  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Defaults/Read Only Colour")), QStringLiteral("-2147483633"));
  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Defaults/Flat Tool Buttons")), QStringLiteral("0"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("Rev")), QStringLiteral("2"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("Visible")), QStringLiteral("1"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockedTo")), QStringLiteral("Dock971"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockRow")), QStringLiteral("1"));
}

// Two copies of the program: this one (B) started, then another (A) stored
// its changes and ended. At B's exit only what B changed is written over
// the file; A's changes stay.
void TestPDFCommands::anotherCopysChangesStay() {
  NewForm();
  {
    QSettings other(ConfPath(*store), QSettings::IniFormat);
    other.setValue(QStringLiteral("KyvoPDF/Defaults/Heading Colour"), QStringLiteral("255"));
    // A's toolbar, docked at the bottom: its place as a whole.
    const QStringList place = {QStringLiteral("Rev=2"),        QStringLiteral("Visible=1"),
                               QStringLiteral("DockedTo=Dock972"), QStringLiteral("DockRow=1"),
                               QStringLiteral("DockPos=1"),    QStringLiteral("FloatLeft=0"),
                               QStringLiteral("FloatTop=0")};
    for (const QString& value : place)
      other.setValue(ToolbarKey + value.section(u'=', 0, 0), value.section(u'=', 1));
    other.sync();
  }
  HintStateSetting = 0;  // B's own change
  form.reset();
  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Defaults/Heading Colour")), QStringLiteral("255"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockedTo")), QStringLiteral("Dock972"));
  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Defaults/Hint State")), QStringLiteral("0"));
  // What neither stored is filled in, as on a first run.
  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Defaults/Read Only Colour")), QStringLiteral("13417909"));
}

// A folder where the settings file should be: the window starts with the
// built-in values, and at exit one error box names the file and the reason.
void TestPDFCommands::unwritableStoreIsToldOnceAtExit() {
  QVERIFY(QDir().mkpath(ConfPath(*store)));
  NewForm();
  UseConservativeDefaults();
  QStringList boxes;
  QTimer watch;
  connect(&watch, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes.append(box->text());
      box->accept();
    }
  });
  watch.start(20);
  form.reset();
  QTest::qWait(100);
  watch.stop();
  QCOMPARE(boxes, QStringList{QStringLiteral("The settings could not be stored in '%1': it is a folder.")
                                  .arg(ConfPath(*store))});
  QVERIFY(QFileInfo(ConfPath(*store)).isDir());
}

// Dragged by its grip onto the bottom dock, the toolbar is there next time;
// floated, it floats where it was.
void TestPDFCommands::toolbarMovedByTheUserComesBack() {
  NewForm();
  TKyvoToolbar* bar = form->Toolbar971;
  const QPoint grip(3, 10);
  const QPoint bottom = form->BottomDock->mapToGlobal(QPoint(40, 4));
  QTest::mousePress(bar, Qt::LeftButton, {}, grip);
  QTest::mouseMove(bar, bar->mapFromGlobal(bar->mapToGlobal(grip) + QPoint(0, 30)));
  QTest::mouseMove(bar, bar->mapFromGlobal(bottom));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(bottom));
  QCOMPARE(bar->DockedTo(), form->BottomDock);
  QCOMPARE(form->TopDock->height(), 18);
  QCOMPARE(form->BottomDock->height(), 22);
  QCOMPARE(form->centralWidget()->size(), QSize(571, 388));
  form.reset();
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockedTo")), QStringLiteral("Dock972"));

  NewForm();
  QCOMPARE(form->Toolbar971->DockedTo(), form->BottomDock);
  form->Toolbar971->Float(QPoint(120, 80));
  form.reset();
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockedTo")), QStringLiteral("+"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("FloatLeft")), QStringLiteral("120"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("FloatTop")), QStringLiteral("80"));
  NewForm();
  QVERIFY(form->Toolbar971->IsFloating());
  QCOMPARE(form->Toolbar971->FloatingWindow()->pos(), QPoint(120, 80));
}

// A stored position along the dock is where the toolbar starts, and what the
// next exit stores again: the dock gets its width from the window's layout
// after the place is restored.
void TestPDFCommands::toolbarPositionAlongItsDockComesBack_data() {
  QTest::addColumn<QString>("dock");
  QTest::addColumn<int>("row");
  QTest::newRow("top dock") << "Dock971" << 1;
  QTest::newRow("bottom dock") << "Dock972" << 0;
}

void TestPDFCommands::toolbarPositionAlongItsDockComesBack() {
  QFETCH(QString, dock);
  QFETCH(int, row);
  WriteStore(QStringLiteral("[KyvoPDF]\nToolBars\\Main\\Toolbar971\\Rev=2\n"
                            "ToolBars\\Main\\Toolbar971\\DockedTo=%1\n"
                            "ToolBars\\Main\\Toolbar971\\DockRow=%2\n"
                            "ToolBars\\Main\\Toolbar971\\DockPos=200\n")
                 .arg(dock)
                 .arg(row)
                 .toLatin1());
  NewForm();
  TKyvoToolbar* bar = form->Toolbar971;
  QCOMPARE(bar->DockedTo()->objectName(), dock);
  QCOMPARE(bar->x(), 200);
  QCOMPARE(bar->DockedTo()->PosOf(bar), 200);
  form.reset();
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockPos")), QStringLiteral("200"));
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockedTo")), dock);
  // Further than the dock is wide: as far as it goes, stored as shown.
  WriteStore(QStringLiteral("[KyvoPDF]\nToolBars\\Main\\Toolbar971\\Rev=2\n"
                            "ToolBars\\Main\\Toolbar971\\DockedTo=%1\n"
                            "ToolBars\\Main\\Toolbar971\\DockPos=5000\n")
                 .arg(dock)
                 .toLatin1());
  NewForm();
  QCOMPARE(form->Toolbar971->x(), 571 - form->Toolbar971->width());
  form.reset();
  QCOMPARE(Stored(*store, ToolbarKey + QStringLiteral("DockPos")),
           QString::number(571 - TKyvoToolbar::GripWidth - 7 * 23 - 3 * TKyvoToolbar::SeparatorWidth - 2));
}

void TestPDFCommands::helpRequests_data() {
  QTest::addColumn<QString>("focus");  // the control with the focus
  QTest::addColumn<QString>("how");    // F1, Shift+F1, the Context Help button or a Help menu item
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("context");

  const int topic = HelpRequest::Topic, contents = HelpRequest::Contents, index = HelpRequest::Index;
  QTest::newRow("F1 on B") << "B" << "F1" << topic << 5040;
  QTest::newRow("F1 on Mean") << "Mean" << "F1" << topic << 5040;
  QTest::newRow("F1 on Calculate") << "CalcBtn" << "F1" << topic << 5050;
  QTest::newRow("F1 on the distribution list") << "PDFType" << "F1" << topic << 5010;
  QTest::newRow("F1 on a range button") << "range" << "F1" << topic << 5020;
  QTest::newRow("F1 on Accuracy") << "Accuracy" << "F1" << topic << 5030;
  QTest::newRow("F1 on Fix B") << "fix" << "F1" << topic << 5060;
  QTest::newRow("Shift+F1 is not help") << "B" << "Shift+F1" << -1 << 0;
  QTest::newRow("button with B focused") << "B" << "button" << topic << 5040;
  QTest::newRow("button with Calculate focused") << "CalcBtn" << "button" << topic << 5050;
  QTest::newRow("Contents") << "B" << "Contents" << contents << 0;
  QTest::newRow("Index") << "B" << "Index" << index << 0;
  QTest::newRow("Tutorial") << "B" << "Tutorial" << topic << 7000;
}

void TestPDFCommands::helpRequests() {
  QFETCH(QString, focus);
  QFETCH(QString, how);
  QFETCH(int, kind);
  QFETCH(int, context);
  NewForm();
  form->SelectDistribution(InverseNormal);
  form->SetRangeIndex(ALtXLtB);
  QWidget* target = focus == QLatin1String("range") ? form->PDFRangeButtons->button(XLtA)
                    : focus == QLatin1String("fix") ? form->FixTypeButtons->button(FixB)
                                                   : form->findChild<QWidget*>(focus);
  QVERIFY(target);
  target->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), target);

  if (how == QLatin1String("F1")) platform_keys::Click(target, Qt::Key_F1);
  else if (how == QLatin1String("Shift+F1")) platform_keys::Click(target, Qt::Key_F1, Qt::ShiftModifier);
  else if (how == QLatin1String("button")) QTest::mouseClick(form->HelpBtn, Qt::LeftButton);
  else if (how == QLatin1String("Contents")) form->Help1Item->trigger();
  else if (how == QLatin1String("Index")) form->Help2Item->trigger();
  else if (how == QLatin1String("Tutorial")) form->TutItem->trigger();

  if (kind < 0) {
    QVERIFY(requested.isEmpty());
  } else {
    QCOMPARE(requested.size(), 1);
    QCOMPARE(int(requested.front().kind), kind);
    QCOMPARE(requested.front().context, context);
  }
}

void TestPDFCommands::defaultSets_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("question");
  QTest::addColumn<bool>("conservative");  // the set in force afterwards

  const QString enhanced = QStringLiteral("Confirm: Set Preferences to Enhanced Defaults?");
  const QString conservative = QStringLiteral("Confirm: Set Preferences to Conservative Defaults?");
  QTest::newRow("Conservative from the menu, Yes") << "Def2Item" << "Yes" << conservative << true;
  QTest::newRow("Conservative from the toolbar, No") << "Def2Btn" << "No" << conservative << false;
  QTest::newRow("Enhanced from the menu, Yes") << "Def1Item" << "Yes" << enhanced << false;
  QTest::newRow("Enhanced from the toolbar, No") << "Def1Btn" << "No" << enhanced << true;
}

void TestPDFCommands::defaultSets() {
  QFETCH(QString, command);
  QFETCH(QString, answer);
  QFETCH(QString, question);
  QFETCH(bool, conservative);
  const bool startConservative = command.startsWith(QLatin1String("Def1"));
  SetPreferences(startConservative ? ConservativeDefaults : EnhancedDefaults);
  NewForm();

  ModalScript script;
  QString asked;
  script.Then([&](QWidget* box) {
    asked = box->windowTitle() + QStringLiteral(": ") + static_cast<QMessageBox*>(box)->text();
    Press(box, answer);
  });
  if (command == QLatin1String("Def1Item")) form->Def1Item->trigger();
  else if (command == QLatin1String("Def2Item")) form->Def2Item->trigger();
  else if (command == QLatin1String("Def1Btn")) QTest::mouseClick(form->Def1Btn, Qt::LeftButton);
  else QTest::mouseClick(form->Def2Btn, Qt::LeftButton);

  QCOMPARE(asked, question);
  QCOMPARE(CurrentPreferences(), conservative ? ConservativeDefaults : EnhancedDefaults);
  // The window shows the set in force: raised buttons and the read-only
  // colour of the conservative set, or flat ones.
  QCOMPARE(form->PrintBtn->autoRaise(), !conservative);
  QCOMPARE(form->Answer->ReadOnlyOnColour(), conservative ? clBtnFace : EnhancedReadOnlyColour);
}

void TestPDFCommands::preferencesCancelledStillRestyles() {
  NewForm();
  // A set changed behind the window's back is applied after the dialog,
  // whether it was confirmed or not.
  HeadingColourSetting = clRed;
  ModalScript script;
  script.Then([](QWidget* dialog) { Press(dialog, QStringLiteral("Cancel")); });
  form->OptItem->trigger();
  QCOMPARE(script.Left(), std::size_t(0));
  QCOMPARE(script.Seen(), QStringList{"Preferences"});
  QCOMPARE(HeadingColourSetting, clRed);
  QCOMPARE(form->LabelA->FontColour(), QColor(Qt::red));
}

void TestPDFCommands::tables_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("entry");    // "<cancel>" to cancel the input box
  QTest::addColumn<QString>("outcome");  // the window's caption, the warning, or nothing
  QTest::addColumn<int>("rows");
  QTest::addColumn<QString>("lastRow");  // "N|Value"

  const QString warning = QStringLiteral("Warning: KyvoPDF can only handles values between 0 and 1547");
  QTest::newRow("cancelled") << "Fact" << "<cancel>" << "" << 0 << "";
  QTest::newRow("empty") << "Fact" << "" << "" << 0 << "";
  QTest::newRow("012") << "Fact" << "012" << "Factorials up to N = 12" << 13 << "12|479001600";
  QTest::newRow("-1") << "Fact" << "-1" << warning << 0 << "";
  QTest::newRow("1548") << "Binom" << "1548" << warning << 0 << "";
  QTest::newRow("letters read as 0") << "Binom" << "abc" << "Binomial Coefficients for N = 0" << 1 << "0|0";
  QTest::newRow("permutations for 7") << "Perm" << "7" << "Permutations for N = 7" << 8 << "7|5040";
  QTest::newRow("factorials to 1547") << "Fact" << "1547" << "Factorials up to N = 1547" << 1548
                                      << "1547|1.91341984560442984E4264";
}

void TestPDFCommands::tables() {
  QFETCH(QString, command);
  QFETCH(QString, entry);
  QFETCH(QString, outcome);
  QFETCH(int, rows);
  QFETCH(QString, lastRow);
  NewForm();

  // The wait window comes up while the rows are computed, and is gone when
  // the table shows.
  int waitWindowsShown = 0;
  struct ShowWatch : QObject {
    int* count;
    explicit ShowWatch(int* c) : count(c) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Show && o->objectName() == QLatin1String("KyvoWaitForm")) ++*count;
      return false;
    }
  } watch(&waitWindowsShown);
  qApp->installEventFilter(&watch);

  QString inputCaption, seen;
  int shownRows = -1;
  QString shownLast, waitAtShow;
  ModalScript script;
  script.Then([&](QWidget* window) {
    inputCaption = window->windowTitle();
    auto* query = qobject_cast<QInputDialog*>(window);
    QVERIFY(query);
    QCOMPARE(query->labelText(), QStringLiteral("Up to N = "));
    QCOMPARE(query->textValue(), QString());
    if (entry == QLatin1String("<cancel>")) {
      query->reject();
      return;
    }
    query->setTextValue(entry);
    query->accept();
  });
  script.Then([&](QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      seen = box->windowTitle() + QStringLiteral(": ") + box->text();
      box->accept();
      return;
    }
    auto* list = qobject_cast<TStatListForm*>(window);
    QVERIFY(list);
    seen = list->windowTitle();
    waitAtShow = KyvoWaitForm ? QStringLiteral("still there") : QString();
    shownRows = list->Items->rowCount();
    const QModelIndex last = list->Items->index(shownRows - 1, 0);
    shownLast = last.data().toString() + u'|' + list->Items->index(shownRows - 1, 1).data().toString();
    QCOMPARE(list->LB->palette().color(QPalette::Base), ColorFromTColor(ReadOnlyColourSetting));
    list->LB->scrollToBottom();
    QTest::keyClick(list, Qt::Key_Return);  // OK is the default button
  });

  if (command == QLatin1String("Fact")) form->FactItem->trigger();
  else if (command == QLatin1String("Binom")) form->BinomItem->trigger();
  else form->PermItem->trigger();
  qApp->removeEventFilter(&watch);

  QCOMPARE(inputCaption, command == QLatin1String("Perm")   ? QStringLiteral("Permuations")
                         : command == QLatin1String("Fact") ? QStringLiteral("Factorials")
                                                            : QStringLiteral("Binomial Coefficients"));
  QCOMPARE(seen, outcome);
  if (rows > 0) {
    QCOMPARE(shownRows, rows);
    QCOMPARE(shownLast, lastRow);
    QCOMPARE(waitWindowsShown, 1);
    QCOMPARE(waitAtShow, QString());
  } else {
    QCOMPARE(waitWindowsShown, 0);
  }
  QVERIFY(!KyvoWaitForm);
}

void TestPDFCommands::aboutBox() {
  NewForm();
  QStringList texts;
  ModalScript script;
  script.Then([&](QWidget* window) {
    auto* box = qobject_cast<TAboutBox2*>(window);
    QVERIFY(box);
    texts << box->ProductName->Caption() << box->Version->text() << box->Comments->text()
          << box->Label1->text();
    const QStringList lines = box->Stats->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[2], QStringLiteral("Free Resources: \t\tN/A"));
    QVERIFY(lines[0].startsWith(QLatin1String("Physical Memory Total: \t")) && lines[0].endsWith(QLatin1String(" KB")));
    QVERIFY(lines[6].startsWith(QLatin1String("Registered Owner: \t\t")));
    // The focus starts on OK; every button shows when it has the focus.
    [&] {
      QCOMPARE(box->focusWidget(), box->OKButton);
      QApplication::setActiveWindow(box);
      QVERIFY(QTest::qWaitForWindowActive(box));
      for (QPushButton* button : {box->OKButton, box->EmailBtn, box->WebBtn}) {
        button->setFocus();
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        box->Stats->setFocus();
        QVERIFY2(button->grab().toImage() != focused, qPrintable(button->text()));
      }
    }();
    platform_keys::Click(box, Qt::Key_X);  // X alone does nothing
    QVERIFY(box->isVisible());
    platform_keys::Click(box, Qt::Key_X, Qt::AltModifier);
  });
  form->AboutItem->trigger();
  QCOMPARE(script.Left(), std::size_t(0));
  QCOMPARE(texts, (QStringList{"Kyvo PDF Analysis", "1.0.2.68",
                               "Tool to aid in using Probability Distributions, both Discrete and Continuous",
                               "Produced by Kyvo Consultancy"}));
  QCOMPARE(form->windowTitle(), QStringLiteral("Kyvo PDF Analysis (") + ProgramVersionText() + u')');
}

void TestPDFCommands::systemInformationLines() {
  SystemInfo info;
  info.totalMemory = 64ull << 20;
  info.freeMemory = 3ull << 40;  // beyond 32 bits of kilobytes
  info.processor = QStringLiteral("Test CPU");
  info.osMajor = 6;
  info.osMinor = 18;
  info.kernelName = QStringLiteral("Linux");
  info.systemName = QStringLiteral("Debian GNU/Linux 13");
  info.owner = QStringLiteral("(Unknown)");
  QCOMPARE(SystemInfoLines(info), (QStringList{
                                      "Physical Memory Total: \t65,536 KB",
                                      "Physical Memory Free: \t3,221,225,472 KB",
                                      "Free Resources: \t\tN/A",
                                      "Processor Type: \t\tTest CPU",
                                      "Operating System: \tDebian GNU/Linux 13 (Linux 6.18)",
                                      "Registered Company: \t",
                                      "Registered Owner: \t\t(Unknown)",
                                  }));
  info.systemName.clear();  // a system without a name of its own
  QCOMPARE(OperatingSystemText(info), QStringLiteral("Linux 6.18"));
}

// The precise algorithms answer by default; the classic ones are chosen from
// the Calculate menu, shown in the status bar and remembered between runs. The
// value older versions wrote for the precise algorithms carries no choice.
void TestPDFCommands::classicAlgorithms() {
  {
    QSettings old(ConfPath(*store), QSettings::IniFormat);
    old.setValue(QStringLiteral("KyvoPDF/Precise Algorithms"), QStringLiteral("1"));
    old.setValue(QStringLiteral("KyvoPDF/Classic Algorithms"), QStringLiteral("0"));
  }
  NewForm();
  QVERIFY(!form->ClassicItem->isChecked());
  QVERIFY(!form->ClassicPanel->isVisible());
  form->SelectDistribution(InverseNormal);
  form->SetRangeIndex(XLeA);
  form->Mean->SetText(QStringLiteral("0"));
  form->SDev->SetText(QStringLiteral("1"));
  form->A->SetText(QStringLiteral("0.975"));
  form->CalcItem->trigger();
  QCOMPARE(form->Answer->Text(), QStringLiteral("1.9599640"));

  // Meaningless input is refused by default, not answered with 0.
  QString message;
  {
    ModalScript script;
    script.Then([&](QWidget* box) {
      message = static_cast<QMessageBox*>(box)->text();
      static_cast<QMessageBox*>(box)->accept();
    });
    form->SDev->SetText(QStringLiteral("0"));
    form->CalcItem->trigger();
  }
  QCOMPARE(message, QStringLiteral("The standard deviation must be above 0"));
  QCOMPARE(form->Answer->Text(), QString());
  form->SDev->SetText(QStringLiteral("1"));

  form->ClassicItem->trigger();
  QVERIFY(form->ClassicItem->isChecked());
  QVERIFY(form->ClassicPanel->isVisible());
  QCOMPARE(form->ClassicPanel->text(), QStringLiteral("Classic Algorithms"));
  form->CalcItem->trigger();
  QCOMPARE(form->Answer->Text(), QStringLiteral("1.9603949"));
  form->ClassicItem->trigger();
  QCOMPARE(form->Answer->Text(), QString());  // the answer was the other algorithms'
  QVERIFY(!form->ClassicPanel->isVisible());
  form->ClassicItem->trigger();

  form.reset();
  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Classic Algorithms")), QStringLiteral("1"));
  QVERIFY(!QSettings(ConfPath(*store), QSettings::IniFormat).contains(QStringLiteral("KyvoPDF/Precise Algorithms")));
  NewForm();
  QVERIFY(form->ClassicItem->isChecked());
  QVERIFY(form->ClassicPanel->isVisible());
  form->ClassicItem->trigger();
  form.reset();
  QCOMPARE(Stored(*store, QStringLiteral("KyvoPDF/Classic Algorithms")), QStringLiteral("0"));
}

QTEST_MAIN(TestPDFCommands)
#include "tst_PDFCommands.moc"

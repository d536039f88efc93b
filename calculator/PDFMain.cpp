// The calculator window's frame: the docks, the menu bar, the toolbar and the
// status bar; what it restores at start and stores at exit; and the commands
// of its menus and buttons. The question panel is QuestionPanel.cpp.

#include "calculator/PDFMain.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <cstdio>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "calculator/AnswerReport.h"
#include "calculator/PDFBitmaps.h"
#include "calculator/PrintAnswer.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoButton.h"
#include "controls/KyvoColours.h"
#include "controls/KyvoDock.h"
#include "controls/KyvoEdit.h"
#include "controls/KyvoEffectLabel.h"
#include "controls/KyvoErrors.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoHints.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoMathLabel.h"
#include "controls/KyvoMessages.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoProgram.h"
#include "controls/KyvoSpinEdit.h"
#include "controls/KyvoStatusBar.h"
#include "controls/KyvoStyle.h"
#include "controls/KyvoWindows.h"
#include "controls/PictureBox.h"
#include "controls/PreferenceRules.h"
#include "controls/PreferenceValues.h"
#include "dialogs/AboutBox.h"
#include "engine/Kinds.h"
#include "engine/Question.h"
#include "help/HelpContext.h"
#include "help/KyvoHelp.h"
#include "plot/GraphWindow.h"
#include "history/HistoryStore.h"
#include "history/HistoryWindow.h"
#include "preferences/KyvoPreferences.h"
#include "preferences/KyvoSettings.h"
#include "preferences/PrefForm.h"
#include "preferences/ToolbarPlace.h"
#include "reports/KyvoDM.h"
#include "reports/PageFrame.h"
#include "reports/TFView.h"
#include "tables/StatList.h"
#include "tables/TableForm.h"
#include "tables/TableRows.h"

TPDFMainForm* PDFMainForm = nullptr;

namespace {

constexpr int ClientHeight = 388;
constexpr int MenuBarHeight = 18;

const QString ClassicAlgorithmsName = QStringLiteral("/Classic Algorithms");
const QString AnswerAsYouTypeName = QStringLiteral("/Answer As You Type");
const QString PdfFolderName = QStringLiteral("/PDF Folder");

}  // namespace

TPDFMainForm::TPDFMainForm(QWidget* owner) : QMainWindow(owner) {
  // The pictures the window shows first are drawn while it is being made.
  TPictureList::DrawInBackground({CalcButtonBitmap, PDFBitmapIndex(Normal, XEqA)});
  if (KyvoData)
    KyvoData->Bmps.DrawInBackground({TKyvoData::PrintPicture, TKyvoData::PreferencesPicture,
                                     TKyvoData::EnhancedDefaultsPicture, TKyvoData::ConservativeDefaultsPicture});
  if (KyvoDataLite)
    KyvoDataLite->Bmps.DrawInBackground(
        {TKyvoDataLite::AboutPicture, TKyvoDataLite::HelpPicture, TKyvoDataLite::ExitPicture});
  setObjectName(QStringLiteral("PDFMainForm"));
  SetMainWindow(this);
  InstallFontSubstitutions();
  setWindowTitle(QStringLiteral("Kyvo PDF Analysis"));
  // A fixed border: no maximise button, no resizing.
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setFont(WindowFont());
  client->setFixedSize(ClientWidth, ClientHeight);
  setCentralWidget(client);
  // Toolbars live in the window's own docks; no toolbar menu on right clicks.
  setContextMenuPolicy(Qt::NoContextMenu);


  CreateDocks();
  CreateMenu();
  CreateToolbar();
  CreatePanelControls();
  CreateStatusBar();
  SetTabOrder();
  CreateGraphWindow();

  // From the top: the top dock, the main panel (taking what the docks leave),
  // the status bar and the bottom dock.
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TopDock);
  layout->addWidget(MainPanel, 1);
  layout->addWidget(StatusBar);
  layout->addWidget(BottomDock);
  setFixedSize(sizeHint());

  FormCreate();
}

TPDFMainForm::~TPDFMainForm() {
  FormDestroy();
  if (PDFMainForm == this) PDFMainForm = nullptr;
}

void TPDFMainForm::CreateDocks() {
  QWidget* client = centralWidget();
  TopDock = new TKyvoDock(QStringLiteral("Dock971"), 0, client);
  SetHelpContext(TopDock, 5000);
  BottomDock = new TKyvoDock(QStringLiteral("Dock972"), 9, client);
  SetHelpContext(BottomDock, 5000);
}

void TPDFMainForm::CreateMenu() {
  MainMenu = new QMenuBar(TopDock);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  MainMenu->setNativeMenuBar(false);
  MainMenu->setFixedHeight(MenuBarHeight);
  MainMenu->setAccessibleName(QStringLiteral("KyvoPDF Menu Bar"));
  SetHelpContext(MainMenu, 5100);
  TopDock->SetFixedRow(MainMenu);

  const auto item = [this](QMenu* menu, const char* caption, void (TPDFMainForm::*handler)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    connect(action, &QAction::triggered, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    return action;
  };
  const auto menu = [this](const char* caption) {
    QMenu* m = MainMenu->addMenu(QString::fromUtf8(caption));
    m->setStyle(KyvoStyle());  // items 22 pixels high
    SetHelpContext(m, 5100);
    return m;
  };
  FileMenu = menu("&File");
  ExitItem = item(FileMenu, "e&Xit   (Alt-F4)", &TPDFMainForm::ExitBtnClick);
  CalculateMenu = menu("C&alculate");
  CalcItem = item(CalculateMenu, "&Calculate Answer", &TPDFMainForm::CalcBtnClick);
  // From anywhere in the window, a field too (where Enter moves on).
  CalcItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  addAction(CalcItem);
  GraphItem = item(CalculateMenu, "Show &Graph", &TPDFMainForm::GraphItemClick);
  GraphItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  addAction(GraphItem);
  HistoryItem = item(CalculateMenu, "&History", &TPDFMainForm::HistoryItemClick);
  HistoryItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  addAction(HistoryItem);
  CopyAnswerItem = item(CalculateMenu, "Copy &Answer", &TPDFMainForm::CopyAnswerItemClick);
  CopyAnswerItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  addAction(CopyAnswerItem);
  CalculateMenu->addSeparator();
  ClassicItem = CalculateMenu->addAction(QStringLiteral("C&lassic Algorithms"));
  ClassicItem->setCheckable(true);
  connect(ClassicItem, &QAction::toggled, this, [this] { ClassicItemClick(); });
  AnswerAsYouTypeItem = CalculateMenu->addAction(QStringLiteral("Answer as &You Type"));
  AnswerAsYouTypeItem->setCheckable(true);
  connect(AnswerAsYouTypeItem, &QAction::toggled, this, [this] { AnswerAsYouTypeItemClick(); });
  ListsMenu = menu("&Lists");
  BinomItem = item(ListsMenu, "&Binomial Coefficients", &TPDFMainForm::BinomItemClick);
  FactItem = item(ListsMenu, "&Factorials", &TPDFMainForm::FactItemClick);
  PermItem = item(ListsMenu, "&Permutations", &TPDFMainForm::PermItemClick);
  ListsMenu->addSeparator();
  DistTableItem = item(ListsMenu, "&Distribution Table", &TPDFMainForm::DistTableItemClick);
  // From anywhere in the window, a field too.
  DistTableItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  addAction(DistTableItem);
  StatTablesItem = item(ListsMenu, "&Statistical Tables", &TPDFMainForm::StatTablesItemClick);
  PrintMenu = menu("&Print");
  PrintItem = item(PrintMenu, "P&rint Answer", &TPDFMainForm::PrintBtnClick);
  OptionsMenu = menu("&Options");
  OptItem = item(OptionsMenu, "&Preferences", &TPDFMainForm::OptBtnClick);
  Def1Item = item(OptionsMenu, "&1- Enhanced Defaults", &TPDFMainForm::Def1BtnClick);
  Def2Item = item(OptionsMenu, "&2- Conservative Defaults", &TPDFMainForm::Def2BtnClick);
  OptionsMenu->addSeparator();
  ViewLicItem = item(OptionsMenu, "&View License Agreement", &TPDFMainForm::ViewLicItemClick);
  HelpMenu = menu("&Help");
  Help1Item = item(HelpMenu, "&Contents", &TPDFMainForm::Help1ItemClick);
  Help2Item = item(HelpMenu, "&Index", &TPDFMainForm::Help2ItemClick);
  TutItem = item(HelpMenu, "&Tutorial", &TPDFMainForm::TutItemClick);
  HelpMenu->addSeparator();
  ViewReadmeItem = item(HelpMenu, "&View Readme File", &TPDFMainForm::ViewReadmeItemClick);
  WhatsNewItem = item(HelpMenu, "View &What's New File", &TPDFMainForm::WhatsNewItemClick);
  HelpMenu->addSeparator();
  AboutItem = item(HelpMenu, "&About", &TPDFMainForm::AboutBtnClick);
}

void TPDFMainForm::CreateToolbar() {
  Toolbar971 = new TKyvoToolbar(QStringLiteral("Kyvo PDF Toolbar"), TopDock);
  Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
  SetHelpContext(Toolbar971, 5200);
  Toolbar971->SetDocks({TopDock, BottomDock});
  const auto button = [this](const char* name, const QIcon& icon, const char* hint, void (TPDFMainForm::*handler)()) {
    QToolButton* b = Toolbar971->AddButton(QString::fromLatin1(name), icon, QString::fromLatin1(hint));
    SetHint(b, QString::fromLatin1(hint));
    connect(b, &QToolButton::clicked, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    return b;
  };
  PrintBtn = button("PrintBtn", DataPicture(TKyvoData::PrintPicture), "Print", &TPDFMainForm::PrintBtnClick);
  Toolbar971->AddSeparator();
  OptBtn = button("OptBtn", DataPicture(TKyvoData::PreferencesPicture), "Preferences", &TPDFMainForm::OptBtnClick);
  Def1Btn = button("Def1Btn", DataPicture(TKyvoData::EnhancedDefaultsPicture), "Use Enhanced Defaults",
                   &TPDFMainForm::Def1BtnClick);
  Def2Btn = button("Def2Btn", DataPicture(TKyvoData::ConservativeDefaultsPicture), "Use Conservative Defaults",
                   &TPDFMainForm::Def2BtnClick);
  Toolbar971->AddSeparator();
  AboutBtn = button("AboutBtn", LitePicture(TKyvoDataLite::AboutPicture), "About",
                    &TPDFMainForm::AboutBtnClick);
  HelpBtn = button("HelpBtn", LitePicture(TKyvoDataLite::HelpPicture), "Context Help (F1)",
                   &TPDFMainForm::HelpBtnClick);
  Toolbar971->AddSeparator();
  ExitBtn = button("ExitBtn", LitePicture(TKyvoDataLite::ExitPicture), "Exit (Alt-F4)",
                   &TPDFMainForm::ExitBtnClick);
  // The designed place: the top dock, the row under the menu bar, at the left.
  Toolbar971->DockIn(TopDock, 1, 0);
}

void TPDFMainForm::CreateStatusBar() {
  StatusBar = new TKyvoStatusBar(centralWidget());
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setFixedSize(ClientWidth, 20);
  StatusBar->AddKeyPanel(LockKey::Caps, QStringLiteral("Caps:"), 59);
  StatusBar->AddKeyPanel(LockKey::Scroll, QStringLiteral("Scroll:"), 60);
  StatusBar->AddKeyPanel(LockKey::Num, QStringLiteral("Num:"), 59);
  StatusBar->AddDateTimePanel(144);
  ClassicPanel = StatusBar->AddTextPanel(110);
  ClassicPanel->setText(QStringLiteral("Classic Algorithms"));
  ClassicPanel->setAccessibleName(ClassicPanel->text());
  ClassicPanel->hide();
  // Answer as You Type: why the question as it stands has no answer.
  WhyNoAnswerPanel = StatusBar->AddTextPanel(139);
  WhyNoAnswerPanel->setAccessibleName(QStringLiteral("Why there is no answer"));
  WhyNoAnswerPanel->hide();
  HistoryPanel = StatusBar->AddTextPanel(160);
  HistoryPanel->setAccessibleName(QStringLiteral("History"));
  HistoryPanel->hide();
  BoundPanel = StatusBar->AddTextPanel(139);
  BoundPanel->setAccessibleName(QStringLiteral("Probability at the bound"));
  BoundPanel->hide();
  SetHelpContext(StatusBar, 5300);
}

// The graph window follows the answer: emptied with it, its numbers shown with
// its decimals; Calculate gives it each new answer.
void TPDFMainForm::CreateGraphWindow() {
  connect(Answer, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty()) graphAnswer_.reset();
    else if (graphAnswer_) graphAnswer_->decimals = Answer->Decimals();
    if (!GraphWindow) return;
    if (text.isEmpty()) GraphWindow->ClearAnswer();
    else GraphWindow->SetDecimals(Answer->Decimals());
  });
  // The probability at a bound goes with the answer it belongs to.
  connect(Answer, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.isEmpty()) {
      boundProbabilityText_.clear();
      BoundPanel->hide();
    }
  });
}

// --- Start-up and exit --------------------------------------------------------

void TPDFMainForm::FormCreate() {
  RestoreWindowSettings();
  SelectDistribution(Normal);
  PDFTypeChange();
  PDFRangeClick();
  CompleteStartup();
}

// At exit the settings are stored once; a store that cannot be written is
// told in one error box naming the file and the reason.
void TPDFMainForm::FormDestroy() {
  if (settingsStored_) return;
  settingsStored_ = true;
  if (const QString problem = StoreWindowSettings(); !problem.isEmpty()) ErrorMessage(problem);
}

void TPDFMainForm::RestoreWindowSettings() {
  LoadPreferences(KyvoPDFKey);
  ApplyPreferences();
  RestoreToolbarPlace();
  if (const auto settings = OpenKyvoSettings()) {
    ClassicItem->setChecked(ReadSettingInteger(*settings, KyvoPDFKey + ClassicAlgorithmsName).value_or(0) != 0);
    AnswerAsYouTypeItem->setChecked(ReadSettingInteger(*settings, KyvoPDFKey + AnswerAsYouTypeName).value_or(0) != 0);
    if (KyvoData) KyvoData->PdfFolder = ReadSettingText(*settings, KyvoPDFKey + PdfFolderName).value_or(QString());
  }
  Toolbar971->show();
  // What this copy started with: at exit only what it changed since is
  // written over what another copy may have stored meanwhile.
  startSettings_ = SettingsRecords();
}

void TPDFMainForm::CompleteStartup() {
  OwnerName = ReadOwnerName();
  // The menu items show the pictures of the toolbar buttons that run the
  // same commands.
  ExitItem->setIcon(ExitBtn->icon());
  AboutItem->setIcon(AboutBtn->icon());
  PrintItem->setIcon(PrintBtn->icon());
  OptItem->setIcon(OptBtn->icon());
  Def1Item->setIcon(Def1Btn->icon());
  Def2Item->setIcon(Def2Btn->icon());
  ProgramFolder = ReadProgramFolder();
  SetHelpFile(ProgramFolder + QString::fromLatin1(HelpFileName));
  // The window works without its help; where the help was looked for is told
  // once, on standard error.
  if (!QFileInfo::exists(HelpFile()))
    qWarning("kyvopdf: no help file %s: the help cannot be shown", qPrintable(QDir::toNativeSeparators(HelpFile())));
  setWindowTitle(windowTitle() + QStringLiteral(" (") + ProgramVersionText() + QStringLiteral(")"));
}

QList<TSettingsRecord> TPDFMainForm::SettingsRecords() const {
  QList<TSettingsRecord> records{ToolbarPlaceRecord(Toolbar971)};
  records += PreferenceRecords(KyvoPDFKey);
  records.append({{KyvoPDFKey + ClassicAlgorithmsName, QString::number(ClassicItem->isChecked() ? 1 : 0)}});
  records.append({{KyvoPDFKey + AnswerAsYouTypeName, QString::number(AnswerAsYouTypeItem->isChecked() ? 1 : 0)}});
  // The folder reports were last saved to as PDF files.
  if (KyvoData && !KyvoData->PdfFolder.isEmpty()) records.append({{KyvoPDFKey + PdfFolderName, KyvoData->PdfFolder}});
  return records;
}

QString TPDFMainForm::StoreWindowSettings() {
  // An open graph window stores its place when it is hidden; a signal or the
  // session's end hides nothing.
  if (GraphWindow && GraphWindow->isVisible()) GraphWindow->StorePlace();
  const QList<TSettingsRecord> now = SettingsRecords();
  // "Precise Algorithms" was written as 0 by every first run of older
  // versions, so it carries no choice.
  const QString problem =
      WriteSettingsRecords(now, startSettings_, {KyvoPDFKey + QStringLiteral("/Precise Algorithms")});
  if (!problem.isEmpty())
    return QStringLiteral("The settings could not be stored in '%1': %2.")
        .arg(QDir::toNativeSeparators(KyvoSettingsFileName()), problem);
  // Stored: from now on this copy's changes count from here.
  startSettings_ = now;
  return QString();
}

void TPDFMainForm::RestoreToolbarPlace() { ::RestoreToolbarPlace(Toolbar971, {TopDock, BottomDock}); }

void TPDFMainForm::ApplyPreferences() {
  ApplyToolbarPreferences(Toolbar971);
  ApplyPanelPreferences(MainPanel);
  SetHintStyle(HintStateSetting);
  SetCaptionColour(FixType, ColorFromTColor(HeadingColourSetting));
  QFont bold = FixType->font();
  bold.setBold(true);
  FixType->setFont(bold);
  if (GraphWindow) GraphWindow->ApplyPreferences();
}

// The precise algorithms answer by default; the classic ones reproduce the
// digits of old printed tables. Shown in the status bar while they answer.
void TPDFMainForm::ClassicItemClick() {
  ApplyAlgorithmChoice();
  Answer->SetText(QString());
  AnswerAsTyped();
}

// Answer as You Type: every edit that leaves the question answerable answers
// it at once, without a message box; what makes it unanswerable is said in
// the status bar.
void TPDFMainForm::AnswerAsYouTypeItemClick() {
  if (AnswerAsYouTypeItem->isChecked()) AnswerAsTyped();
  else WhyNoAnswerPanel->hide();
}

void TPDFMainForm::QuestionChanged() {
  Answer->SetText(QString());
  AnswerAsTyped();
}

void TPDFMainForm::AnswerAsTyped() {
  if (!AnswerAsYouTypeItem || !AnswerAsYouTypeItem->isChecked()) return;
  const Question question = QuestionTyped();
  const Evaluation evaluation = EvaluateQuestion(question);
  QString why;
  switch (evaluation.outcome) {
    case Evaluation::Outcome::Answered: ShowAnswer(question, evaluation); break;
    case Evaluation::Outcome::Rejected:
    case Evaluation::Outcome::ArithmeticError: why = QString::fromStdString(evaluation.message); break;
    case Evaluation::Outcome::NothingComputed: why = QStringLiteral("No answer for this question"); break;
  }
  if (!why.isEmpty()) Answer->SetText(QString());
  WhyNoAnswerPanel->setText(why);
  WhyNoAnswerPanel->setToolTip(why);
  WhyNoAnswerPanel->setVisible(!why.isEmpty());
}

// --- Commands ---------------------------------------------------------------

void TPDFMainForm::CalcBtnClick() {
  RunCommand([this] { Calculate(); });
}

void TPDFMainForm::Calculate() {
  // A number still being typed counts as entered: the window's focused field,
  // also when the command comes from the floating toolbar.
  if (auto* editing = qobject_cast<TKyvoEdit3*>(focusWidget()); editing && editing != Answer)
    editing->CommitText();

  const Question question = QuestionShown();
  const Evaluation evaluation = EvaluateQuestion(question);
  switch (evaluation.outcome) {
    case Evaluation::Outcome::Rejected:
      ErrorMessage(QString::fromStdString(evaluation.message));
      Answer->SetText(QString());
      return;
    case Evaluation::Outcome::ArithmeticError:
      throw ArithmeticError(evaluation.errorKind);
    case Evaluation::Outcome::Answered:
      ShowAnswer(question, evaluation);
      RecordAnswer();
      break;
    case Evaluation::Outcome::NothingComputed:
      Answer->RefreshText();
      break;
  }
}

void TPDFMainForm::ShowAnswer(const Question& question, const Evaluation& evaluation) {
  WhyNoAnswerPanel->hide();
  Answer->SetAsFloat(evaluation.value);
  Answer->RefreshText();
  graphAnswer_ = AnsweredQuestion{question, evaluation, Answer->Decimals()};
  graphAnswered_ = true;
  if (GraphWindow) GraphWindow->ShowAnswer(*graphAnswer_);
  if (evaluation.hasBoundProbability) {
    // A whole bound, and what it gives beside it.
    Answer->SetText(WholeToText(static_cast<std::int64_t>(evaluation.value)));
    boundProbabilityText_ = DisplayNumberText(evaluation.boundProbability, Answer->Decimals());
    BoundPanel->setText(QStringLiteral("P = ") + boundProbabilityText_);
    BoundPanel->setToolTip(QStringLiteral("The probability of the range at the bound found"));
    BoundPanel->show();
  }
}

void TPDFMainForm::GraphItemClick() { Graph()->Open(); }

TGraphWindow* TPDFMainForm::Graph() {
  if (!GraphWindow) {
    GraphWindow = new TGraphWindow(this);
    // What it would have been told so far.
    if (graphAnswer_) GraphWindow->ShowAnswer(*graphAnswer_);
    else if (graphAnswered_) GraphWindow->ShowQuestionChanged();
  }
  return GraphWindow;
}

// --- History ------------------------------------------------------------------

THistoryStore& TPDFMainForm::History() {
  if (!history_) history_ = std::make_unique<THistoryStore>();
  return *history_;
}

void TPDFMainForm::ShowHistoryProblem(const QString& reason) {
  if (historyProblemShown_) return;
  historyProblemShown_ = true;
  const QString text = QStringLiteral("History for this session only");
  HistoryPanel->setText(text);
  HistoryPanel->setToolTip(QStringLiteral("The history file cannot be written: ") + reason);
  HistoryPanel->show();
  if (HistoryWindow) HistoryWindow->SetNote(QStringLiteral("The history is kept for this session only: ") + reason);
}

void TPDFMainForm::RecordAnswer() {
  const std::optional<HistoryEntry> entry = HistoryEntryShown();
  if (!entry) return;
  if (!History().Record(*entry)) ShowHistoryProblem(History().SessionOnlyReason());
}

void TPDFMainForm::HistoryItemClick() {
  if (!HistoryWindow) {
    THistoryStore& store = History();
    // A file that could not be read was moved aside: said once, where a
    // crash report would go.
    if (const QString problem = store.TakeProblem(); !problem.isEmpty())
      std::fprintf(stderr, "kyvopdf: %s\n", problem.toLocal8Bit().constData());
    HistoryWindow = new THistoryWindow(store, this);
    connect(HistoryWindow, &THistoryWindow::RestoreRequested, this,
            [this](const HistoryEntry& entry) { RunCommand([this, &entry] { RestoreQuestion(entry); }); });
    if (!store.SessionOnlyReason().isEmpty())
      HistoryWindow->SetNote(QStringLiteral("The history is kept for this session only: ") +
                             store.SessionOnlyReason());
  }
  HistoryWindow->Open();
}

void TPDFMainForm::CopyAnswerItemClick() {
  const std::optional<HistoryEntry> entry = HistoryEntryShown();
  if (!entry) {
    QApplication::beep();
    return;
  }
  QApplication::clipboard()->setText(AnswerSentence(*entry));
}

void TPDFMainForm::RestoreQuestion(const HistoryEntry& entry) {
  if (!IsDistributionKind(entry.distribution) || !IsRangeType(entry.range)) return;
  ClassicItem->setChecked(entry.classic);
  SelectDistribution(entry.distribution);
  PDFTypeChange();
  if (FindBound->isChecked() != entry.findBound && FindBound->isEnabled() && !IsInverseKind(entry.distribution)) {
    FindBound->setChecked(entry.findBound);
    FindBoundClick();
  }
  SetRangeIndex(entry.range);
  if (QAbstractButton* fix = FixTypeButtons->button(entry.fixType)) fix->setChecked(true);
  Accuracy->setValue(entry.decimals);
  AccuracyChange();
  TKyvoEdit3* const parameters[] = {Mean, SDev, Third};
  for (int i = 0; i < entry.parameters.size() && i < static_cast<int>(std::size(parameters)); ++i)
    parameters[i]->SetText(entry.parameters[i]);
  A->SetText(entry.a);
  B->SetText(entry.b);
  // The answer as the question gives it now: the same numbers give the same
  // answer, and the graph and the report follow it.
  const Question question = QuestionShown();
  const Evaluation evaluation = EvaluateQuestion(question);
  if (evaluation.outcome == Evaluation::Outcome::Answered) ShowAnswer(question, evaluation);
  else Answer->SetText(QString());
}

std::optional<HistoryEntry> TPDFMainForm::HistoryEntryShown() const {
  if (Answer->text().isEmpty()) return std::nullopt;
  const AnswerReportData data = AnswerReportDataShown();
  HistoryEntry entry;
  entry.time = QDateTime::currentDateTimeUtc();
  entry.distribution = data.distribution;
  entry.range = data.range;
  entry.fixType = data.fixType;
  entry.findBound = data.findBound;
  entry.classic = ClassicItem->isChecked();
  entry.parameters = data.parameters;
  entry.a = data.a;
  entry.b = data.b;
  entry.decimals = Answer->Decimals();
  entry.answer = data.answer;
  entry.boundProbability = data.boundProbability;
  return entry;
}

void TPDFMainForm::ExitBtnClick() { close(); }

// The three tables: ask for N, then list the table up to it.
void TPDFMainForm::AskForTable(const QString& caption, void (*showTable)(int)) {
  std::int32_t n = 0;
  if (!InputInteger(caption, QStringLiteral("Up to N = "), n)) return;
  if (!IsTableSize(n)) {
    WarningMessage(QString::fromLatin1(TableLimitWarning));
    return;
  }
  showTable(n);
}

void TPDFMainForm::BinomItemClick() { AskForTable(QStringLiteral("Binomial Coefficients"), ShowCoefficientList); }
void TPDFMainForm::FactItemClick() { AskForTable(QStringLiteral("Factorials"), ShowFactorialList); }
void TPDFMainForm::PermItemClick() { AskForTable(QStringLiteral("Permuations"), ShowPermutationList); }

// The table of the distribution and parameters in the window, the rows of
// the range highlighted beside the answer to the question as it stands.
void TPDFMainForm::DistTableItemClick() {
  // A number still being typed counts as entered.
  if (auto* editing = qobject_cast<TKyvoEdit3*>(focusWidget()); editing && editing != Answer)
    editing->CommitText();
  CalculatorQuestion calculator;
  calculator.question = QuestionShown();
  calculator.answer = EvaluateQuestion(calculator.question);
  calculator.decimals = Answer->Decimals();
  ShowDistributionTable(calculator);
}

void TPDFMainForm::StatTablesItemClick() { ShowStatisticalTables(); }

// Print Answer: calculate afresh, then the report of what the window shows,
// with the graph when the graph window's "Include in Report" is ticked. An
// arithmetic error ends it before the report; a rejected input leaves the
// answer empty and the report prints without it (and without a graph).
void TPDFMainForm::PrintBtnClick() {
  Calculate();
  std::optional<AnswerGraph> graph;
  const bool include = GraphWindow ? GraphWindow->IncludeInReport() : TGraphWindow::StoredIncludeInReport();
  if (include && graphAnswer_) graph = AnswerGraph{*graphAnswer_, ColorFromTColor(HeadingColourSetting)};
  RunAnswerReport(AnswerReportDataShown(), graph ? &*graph : nullptr);
}

void TPDFMainForm::ViewLicItemClick() {
  ViewTextFile(ProgramFolder + QStringLiteral("License.Txt"), QStringLiteral("License Agreement"), KyvoData->RepSys,
               PrintPageHeading);
}

void TPDFMainForm::ViewReadmeItemClick() {
  ViewTextFile(ProgramFolder + QStringLiteral("Readme.Txt"), QStringLiteral("README File"), KyvoData->RepSys,
               PrintPageHeading);
}

void TPDFMainForm::WhatsNewItemClick() {
  ViewTextFile(ProgramFolder + QStringLiteral("PDFNew.Txt"), QStringLiteral("What's New File"), KyvoData->RepSys,
               PrintPageHeading);
}

void TPDFMainForm::OptBtnClick() {
  EditPreferences();
  ApplyPreferences();
}

void TPDFMainForm::Def1BtnClick() {
  if (!ConfirmMessage(QStringLiteral("Set Preferences to Enhanced Defaults?"))) return;
  UseEnhancedDefaults();
  ApplyPreferences();
}

void TPDFMainForm::Def2BtnClick() {
  if (!ConfirmMessage(QStringLiteral("Set Preferences to Conservative Defaults?"))) return;
  UseConservativeDefaults();
  ApplyPreferences();
}

void TPDFMainForm::Help1ItemClick() { RequestHelpContents(); }
void TPDFMainForm::Help2ItemClick() { RequestHelpIndex(); }
void TPDFMainForm::TutItemClick() { RequestHelpTopic(7000); }

// The topic of the focused control of this window, else the contents. The
// window keeps its focused control while the floating toolbar is clicked.
void TPDFMainForm::HelpBtnClick() {
  QWidget* focus = focusWidget();
  RequestHelpFor(focus && focus != this && focus->window() == this ? focus : nullptr);
}

void TPDFMainForm::AboutBtnClick() { ShowAboutBox(windowIcon()); }

void TPDFMainForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
    ExitBtn->click();
    return;
  }
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    HelpBtn->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// A floating toolbar comes and goes with the window: hidden, closed or
// minimised (by the program or by the window manager) the window takes it
// along, and brings it back when it is shown again.
void TPDFMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!isMinimized()) Toolbar971->ShowFloatingWindow(true);
}

void TPDFMainForm::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (!event->spontaneous() || isMinimized()) Toolbar971->ShowFloatingWindow(false);
}

void TPDFMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isVisible())
    Toolbar971->ShowFloatingWindow(!isMinimized());
}

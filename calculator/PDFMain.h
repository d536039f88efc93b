#pragma once

#include <optional>

#include "plot/GraphModel.h"

// The calculator window: the inputs of one probability question (distribution,
// range type, parameters, bounds and, for the inverse normal, the fixed end)
// and its answer. The frame and the commands are in PDFMain.cpp, the question
// panel in QuestionPanel.cpp.

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <memory>
#include <optional>

#include "calculator/AnswerReport.h"
#include "engine/Question.h"
#include "history/HistoryEntry.h"
#include "preferences/KyvoSettings.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class TPictureBox;
class QMenu;
class QMenuBar;
class QAction;
class QRadioButton;
class QToolButton;
class TKyvoButton;
class TKyvoDock;
class TKyvoToolbar;
class TKyvoEdit3;
class TKyvoEffectLabel;
class TKyvoLabel;
class TKyvoLabel2;
class TKyvoMathLabel;
class TKyvoSpinEdit;
class TKyvoStatusBar;
class TPopupBox;
class TGraphWindow;
class THistoryStore;
class THistoryWindow;

class TPDFMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TPDFMainForm(QWidget* owner = nullptr);
  ~TPDFMainForm() override;

  // The picture list of the window (continuous ranges, the Calculate button,
  // discrete ranges, skewed and flat continuous ranges), each drawn when it
  // is first shown.
  class TPictureList {
   public:
    int size() const;
    QPixmap value(int index) const;
    // Draws the pictures on a thread of their own; value() takes them.
    static void DrawInBackground(const QList<int>& indices);

   private:
    static QString PictureName(int index);
    mutable QList<QPixmap> drawn_;
  };
  TPictureList Bitmaps;
  // The index of the picture Image shows.
  int ImageIndex() const { return imageIndex_; }

  // Event handlers.
  void FormCreate();
  void FormDestroy();
  void PDFTypeChange();
  void PDFRangeClick();
  void KyvoLabel8Click(TKyvoMathLabel* sender);
  void FixTypeClick();
  // Find the Bound: the question turned around. On a kind with an inverse
  // entry it selects that entry (and unticked, the kind it inverts).
  void FindBoundClick();
  void AccuracyChange();
  void ClassicItemClick();
  void AnswerAsYouTypeItemClick();
  // Shows the status bar's panel while a classic algorithm answers the kind
  // chosen, and gives Student t's degrees of freedom the field the
  // algorithms read: whole with the classic ones, decimal with the precise.
  void ApplyAlgorithmChoice();
  void CalcBtnClick();
  // Show Graph: the graph window, opened beside the calculator or raised.
  void GraphItemClick();
  // History: the history window, opened beside the calculator or raised.
  void HistoryItemClick();
  // Copy Answer: the answer shown as one sentence on the clipboard.
  void CopyAnswerItemClick();
  // Puts a question of the history back into the fields and shows its
  // answer, with no message and no new row; the graph follows.
  void RestoreQuestion(const HistoryEntry& entry);
  // The question and answer shown, as the history keeps them; nothing while
  // no answer is shown.
  std::optional<HistoryEntry> HistoryEntryShown() const;
  // The history (read from its file when first asked for).
  THistoryStore& History();
  // Calculate itself: a rejected input is reported and empties Answer; an
  // arithmetic error raises.
  void Calculate();
  // Menu and toolbar commands.
  void ExitBtnClick();
  void BinomItemClick();
  void FactItemClick();
  void PermItemClick();
  // The table of the question's distribution (Ctrl+T), and the statistical
  // tables.
  void DistTableItemClick();
  void StatTablesItemClick();
  void PrintBtnClick();
  void OptBtnClick();
  void Def1BtnClick();
  void Def2BtnClick();
  void ViewLicItemClick();
  void ViewReadmeItemClick();
  void WhatsNewItemClick();
  void Help1ItemClick();
  void Help2ItemClick();
  void TutItemClick();
  void HelpBtnClick();
  void AboutBtnClick();

  // Start-up and exit: preferences and the toolbar's place from the settings
  // store, then the owner name, menu pictures, program folder, help file and
  // the version in the caption; at exit the toolbar's place and the
  // preferences go back to the store.
  void RestoreWindowSettings();
  void CompleteStartup();
  // Stores the toolbar's place, the preferences and the algorithms' choice;
  // what this copy did not change since its start (or its last store) stays
  // as another copy may have stored it. Empty when stored, else a one-line
  // message naming the settings file and the reason.
  QString StoreWindowSettings();
  // Applies the preference set to the window: toolbar buttons, colours of the
  // panel's controls, the hint style, the colours of the fixed-end group.
  void ApplyPreferences();

  // Controls, named as the handlers know them.
  TKyvoDock* TopDock = nullptr;     // Dock971: the menu bar and, at first, the toolbar
  TKyvoDock* BottomDock = nullptr;  // Dock972
  QMenuBar* MainMenu = nullptr;
  QMenu* FileMenu = nullptr;
  QAction* ExitItem = nullptr;
  QMenu* CalculateMenu = nullptr;
  QAction* CalcItem = nullptr;
  QAction* GraphItem = nullptr;
  QAction* HistoryItem = nullptr;
  QAction* CopyAnswerItem = nullptr;
  QAction* ClassicItem = nullptr;  // the classic algorithms instead of the precise ones
  QAction* AnswerAsYouTypeItem = nullptr;  // every edit answered at once
  QMenu* ListsMenu = nullptr;
  QAction* BinomItem = nullptr;
  QAction* FactItem = nullptr;
  QAction* PermItem = nullptr;
  QAction* DistTableItem = nullptr;
  QAction* StatTablesItem = nullptr;
  QMenu* PrintMenu = nullptr;
  QAction* PrintItem = nullptr;
  QMenu* OptionsMenu = nullptr;
  QAction* OptItem = nullptr;
  QAction* Def1Item = nullptr;
  QAction* Def2Item = nullptr;
  QAction* ViewLicItem = nullptr;
  QMenu* HelpMenu = nullptr;
  QAction* Help1Item = nullptr;
  QAction* Help2Item = nullptr;
  QAction* TutItem = nullptr;
  QAction* ViewReadmeItem = nullptr;
  QAction* WhatsNewItem = nullptr;
  QAction* AboutItem = nullptr;
  TKyvoToolbar* Toolbar971 = nullptr;
  QToolButton* PrintBtn = nullptr;
  QToolButton* OptBtn = nullptr;
  QToolButton* Def1Btn = nullptr;
  QToolButton* Def2Btn = nullptr;
  QToolButton* AboutBtn = nullptr;
  QToolButton* HelpBtn = nullptr;
  QToolButton* ExitBtn = nullptr;
  QFrame* MainPanel = nullptr;
  TKyvoStatusBar* StatusBar = nullptr;
  QLabel* ClassicPanel = nullptr;
  QLabel* BoundPanel = nullptr;  // the probability at a whole bound found
  QLabel* WhyNoAnswerPanel = nullptr;
  QLabel* HistoryPanel = nullptr;  // the history is kept for this session only  // Answer as You Type: why there is no answer

  TKyvoLabel2* KyvoLabel1 = nullptr;
  TPopupBox* PDFType = nullptr;
  QCheckBox* FindBound = nullptr;  // "Find the Bound"
  QGroupBox* FixType = nullptr;
  QButtonGroup* FixTypeButtons = nullptr;
  QGroupBox* PDFRange = nullptr;
  QButtonGroup* PDFRangeButtons = nullptr;
  QList<TKyvoMathLabel*> RangeLabels;  // KyvoLabel5, KyvoLabel8 .. KyvoLabel19, by range type
  TKyvoMathLabel* MeanLabel = nullptr;
  TKyvoMathLabel* SigmaLabel = nullptr;
  TKyvoLabel2* PLabel = nullptr;
  TKyvoLabel2* NLabel = nullptr;
  TKyvoLabel2* LabelA = nullptr;
  TKyvoLabel2* LabelB = nullptr;
  TKyvoLabel2* ResultLabel = nullptr;
  TKyvoEdit3* Mean = nullptr;
  TKyvoEdit3* SDev = nullptr;
  TKyvoEdit3* Third = nullptr;      // a kind's third parameter, in the left column
  TKyvoLabel2* ThirdLabel = nullptr;
  TKyvoEdit3* A = nullptr;
  TKyvoEdit3* B = nullptr;
  TKyvoEdit3* Answer = nullptr;
  TKyvoButton* CalcBtn = nullptr;
  TPictureBox* Image = nullptr;
  QFrame* LogoPanel = nullptr;
  TKyvoEffectLabel* LogoLabel = nullptr;
  TKyvoLabel2* KyvoLabel2 = nullptr;
  TKyvoSpinEdit* Accuracy = nullptr;
  // The graph of the answer, owned by this window: made when it is first
  // shown (Show Graph), then told every answer and every clear. Before that
  // this window keeps the answer for it.
  TGraphWindow* GraphWindow = nullptr;
  TGraphWindow* Graph();
  // The history of answers: made when first shown.
  THistoryWindow* HistoryWindow = nullptr;

  // The question the window holds, its fields read as Calculate reads them.
  Question QuestionShown() const;
  // The same with the texts as they stand in the fields, also while one is
  // being typed in (Answer as You Type).
  Question QuestionTyped() const;
  // The window's distribution, range, fixed end and field texts as they stand,
  // as Print Answer prints them.
  AnswerReportData AnswerReportDataShown() const;

  // Selections: the kind's number, range type and fixed end (-1: none).
  int DistributionIndex() const;
  // Selects the list's entry of a kind's number.
  void SelectDistribution(int kind);
  // Whether the question asks for a bound: an inverse kind, or Find the Bound.
  bool AsksForBoundShown() const;
  int RangeIndex() const;
  int FixTypeIndex() const;
  void SetRangeIndex(int range);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static constexpr int ClientWidth = 571;

  void CreateDocks();
  void CreateMenu();
  void CreateToolbar();
  void CreatePanelControls();
  void CreateStatusBar();
  void CreateGraphWindow();
  // The answer the graph draws: the last one, with the decimals shown, or
  // none after a clear (graphAnswered_ says whether there was one).
  std::optional<AnsweredQuestion> graphAnswer_;
  bool graphAnswered_ = false;
  void SetTabOrder();
  void SetImageIndex(int index);
  void PlaceRightAligned(QLabel* label, int right);
  void ApplyBoundChoice();
  // An input changed: the answer belongs to other inputs now.
  void QuestionChanged();
  void AnswerAsTyped();
  void ShowAnswer(const Question& question, const Evaluation& evaluation);
  void UpdateAccessibleNames();
  void UpdateBoundHints();
  void SetHint(QWidget* control, const QString& hint);
  void RestoreToolbarPlace();
  QList<TSettingsRecord> SettingsRecords() const;
  void AskForTable(const QString& caption, void (*showTable)(int));

  // Calculate's answer goes into the history.
  void RecordAnswer();
  void ShowHistoryProblem(const QString& reason);

  std::unique_ptr<THistoryStore> history_;
  bool historyProblemShown_ = false;
  int imageIndex_ = -1;
  QString boundProbabilityText_;  // of the answer shown, for the report
  bool settingsStored_ = false;
  QList<TSettingsRecord> startSettings_;
};

extern TPDFMainForm* PDFMainForm;

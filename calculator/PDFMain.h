#pragma once

// The calculator window: the inputs of one probability question (distribution,
// range type, parameters, bounds and, for the inverse normal, the fixed end)
// and its answer.

#include <QList>
#include <QMainWindow>
#include <QPixmap>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QAction;
class QRadioButton;
class TKyvoButton;
class TKyvoEdit3;
class TKyvoEffectLabel;
class TKyvoLabel;
class TKyvoLabel2;
class TKyvoMathLabel;
class TKyvoSpinEdit;
class TKyvoStatusBar;
class TPopupBox;

class TPDFMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TPDFMainForm(QWidget* owner = nullptr);
  ~TPDFMainForm() override;

  // The picture list of the window: 19 pictures (continuous ranges, the
  // Calculate button, discrete ranges).
  QList<QPixmap> Bitmaps;
  // The index of the picture Image shows.
  int ImageIndex() const { return imageIndex_; }

  // Event handlers.
  void FormCreate();
  void PDFTypeChange();
  void PDFRangeClick();
  void KyvoLabel8Click(TKyvoMathLabel* sender);
  void FixTypeClick();
  void AccuracyChange();
  void CalcBtnClick();
  void ExitBtnClick();

  // The last step of start-up: the version in the caption.
  void CompleteStartup();
  // Applies the preference set to the window: colours of the panel's
  // controls, hints on or off, the colours of the fixed-end group.
  void ApplyPreferences();

  // Controls, named as the handlers know them.
  QWidget* TopDock = nullptr;
  QMenuBar* MainMenu = nullptr;
  QMenu* FileMenu = nullptr;
  QAction* ExitItem = nullptr;
  QMenu* CalculateMenu = nullptr;
  QAction* CalcItem = nullptr;
  QFrame* MainPanel = nullptr;
  TKyvoStatusBar* StatusBar = nullptr;
  QWidget* BottomDock = nullptr;

  TKyvoLabel2* KyvoLabel1 = nullptr;
  TPopupBox* PDFType = nullptr;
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
  TKyvoEdit3* A = nullptr;
  TKyvoEdit3* B = nullptr;
  TKyvoEdit3* Answer = nullptr;
  TKyvoButton* CalcBtn = nullptr;
  QLabel* Image = nullptr;
  QFrame* LogoPanel = nullptr;
  TKyvoEffectLabel* LogoLabel = nullptr;
  TKyvoLabel2* KyvoLabel2 = nullptr;
  TKyvoSpinEdit* Accuracy = nullptr;

  // Selections, as item indexes (-1: none).
  int DistributionIndex() const;
  int RangeIndex() const;
  int FixTypeIndex() const;
  void SetRangeIndex(int range);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateDocksAndMenu();
  void CreatePanelControls();
  void CreateStatusBar();
  void SetTabOrder();
  void SetImageIndex(int index);
  void PlaceRightAligned(QLabel* label, int right);
  void UpdateAccessibleNames();
  void SetHint(QWidget* control, const QString& hint);

  int imageIndex_ = -1;
};

extern TPDFMainForm* PDFMainForm;

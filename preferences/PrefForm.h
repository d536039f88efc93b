#pragma once

// The Preferences dialog: the five colours, a pick list to try the list
// colours on, the hint style and flat toolbar buttons.

#include <QDialog>

#include "controls/PreferenceValues.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TKyvoButton;
class TKyvoColourCombo;
class TKyvoLabel;
class TPopupBox;

class TPrefForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPrefForm(QWidget* owner = nullptr);

  TKyvoColourCombo* ROCB = nullptr;
  TKyvoColourCombo* HeadingCB = nullptr;
  TKyvoColourCombo* ListCB = nullptr;
  TKyvoColourCombo* SelCB = nullptr;
  TKyvoColourCombo* SelBGCB = nullptr;
  TPopupBox* TestBox = nullptr;
  QGroupBox* ToolTipRG = nullptr;
  QButtonGroup* ToolTipButtons = nullptr;
  QCheckBox* FlatCB = nullptr;
  QLabel* LMDLabel1 = nullptr;
  TKyvoButton* Def1Btn = nullptr;
  TKyvoButton* Def2Btn = nullptr;
  QToolButton* HelpBtn = nullptr;
  TKyvoButton* OKBtn = nullptr;
  TKyvoButton* CancelBtn = nullptr;
  // The captions of the colour combos and of the test box.
  TKyvoLabel* ROLabel = nullptr;
  TKyvoLabel* HeadingLabel = nullptr;
  TKyvoLabel* ListLabel = nullptr;
  TKyvoLabel* SelLabel = nullptr;
  TKyvoLabel* SelBGLabel = nullptr;
  TKyvoLabel* TestLabel = nullptr;

  void FormCreate();
  void RecolourCaptions();
  void HeadingCBChange();
  void TestBoxEnter();
  void Def1BtnClick();
  void Def2BtnClick();
  void HelpBtnClick();

  // The values the controls hold.
  PreferenceSet Selected() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSet(const PreferenceSet& set);
};

// Runs the dialog; on OK the preference set takes its values, otherwise the
// set stays as it was (the heading colour, changed live, is put back).
// True when confirmed.
bool EditPreferences();

/*
 * Builds and runs the modal dialog in which the preference set is edited. EditPreferences makes
 * the form, whose constructor places every control by hand and then calls FormCreate to fill them
 * from the settings in force. Edits stay in the controls until OK, when Selected gathers them into
 * one set and EditPreferences applies it. The heading colour is the exception: HeadingCBChange
 * puts it into the global setting at once to recolour the captions, so a cancelled dialog has to
 * put the old one back. Nothing here writes the settings store.
 */
#include "preferences/PrefForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

#include "controls/KyvoButton.h"
#include "controls/KyvoColourCombo.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoPopupBox.h"
#include "controls/KyvoWindows.h"
#include "controls/PreferenceRules.h"
#include "help/HelpContext.h"
#include "reports/KyvoDM.h"

// Every control is a child of the form and is deleted with it. The order matters at the end:
// FormCreate uses nearly all of the controls, so it comes last.
TPrefForm::TPrefForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PrefForm"));
  setWindowTitle(QStringLiteral("Preferences"));
  QFont font(InstalledFace(QStringLiteral("MS Sans Serif")));
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(479, 278);
  SetHelpContext(this, 6000);

  // The colours: a right-aligned caption and its combo on each row, then the
  // list to try them on.
  const auto caption = [this](const char* name, const char* text, int top) {
    auto* label = new TKyvoLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->SetCaption(QString::fromLatin1(text));
    label->SetLabelStyle(lsRecessed);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(6, top + 4, 170, 16);
    return label;
  };
  // The label must exist first: its caption without the final colon becomes the accessible name,
  // so "Heading Colour:" is read out as "Heading Colour".
  const auto combo = [this](const char* name, TKyvoLabel* label, int top) {
    auto* box = new TKyvoColourCombo(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(182, top, 140, 22);
    box->setAccessibleName(label->Caption().chopped(1));
    SetHelpContext(box, 6030);
    label->setBuddy(box);
    return box;
  };
  ROLabel = caption("ROLabel", "Read Only Colour:", 10);
  ROCB = combo("ROCB", ROLabel, 10);
  HeadingLabel = caption("HeadingLabel", "Heading Colour:", 38);
  HeadingCB = combo("HeadingCB", HeadingLabel, 38);
  ListLabel = caption("ListLabel", "PDF List Colour:", 66);
  ListCB = combo("ListCB", ListLabel, 66);
  SelLabel = caption("SelLabel", "PDF List Selected Colour:", 94);
  SelCB = combo("SelCB", SelLabel, 94);
  SelBGLabel = caption("SelBGLabel", "PDF List Selected BG Colour:", 122);
  SelBGCB = combo("SelBGCB", SelBGLabel, 122);

  TestLabel = caption("TestLabel", "Test Here =>", 152);
  TestBox = new TPopupBox(this);
  TestBox->setObjectName(QStringLiteral("TestBox"));
  TestBox->setGeometry(182, 152, 140, 21);
  for (int i = 1; i <= 10; ++i) TestBox->addItem(QStringLiteral("Item %1").arg(i));
  TestBox->SetItemHeight(18);
  TestBox->SetListSize(121, 100);
  TestBox->setAccessibleName(QStringLiteral("Test Here"));
  SetHelpContext(TestBox, 6030);
  TestLabel->setBuddy(TestBox);
  // Lets eventFilter see the focus reach the box, which is when the list takes on the chosen
  // colours.
  TestBox->installEventFilter(this);

  ToolTipRG = new QGroupBox(QStringLiteral("Tool Tips "), this);
  ToolTipRG->setObjectName(QStringLiteral("ToolTipRG"));
  ToolTipRG->setGeometry(336, 6, 135, 86);
  SetHelpContext(ToolTipRG, 6010);
  ToolTipButtons = new QButtonGroup(this);
  const char* const hintStyles[] = {"Do not show", "Use Standard", "Use Balloons"};
  // The button's id is the hint state itself, 0 to 2; ShowSet and Selected rely on that, so the
  // texts must keep this order. The tops are 20, 41 and 62, and the last button ends at 81 inside
  // the 86 pixel high group.
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(QString::fromLatin1(hintStyles[i]), ToolTipRG);
    button->setGeometry(10, 20 + 21 * i, 120, 19);
    SetHelpContext(button, 6010);
    ToolTipButtons->addButton(button, i);
  }

  FlatCB = new QCheckBox(QStringLiteral("Flat Toolbat Buttons?"), this);
  FlatCB->setObjectName(QStringLiteral("FlatCB"));
  FlatCB->setGeometry(336, 100, 140, 20);
  SetHelpContext(FlatCB, 6020);

  LMDLabel1 = new QLabel(QStringLiteral("Combo Boxes will show Standard and System Colours.\n"
                                        "Right Click to get Advanced Colour Selecting Options"),
                         this);
  LMDLabel1->setObjectName(QStringLiteral("LMDLabel1"));
  LMDLabel1->setGeometry(8, 188, 463, 36);
  LMDLabel1->setAlignment(Qt::AlignCenter);
  LMDLabel1->setFrameStyle(QFrame::Box | QFrame::Plain);
  // The label paints the Window colour set below only when it fills its own background.
  LMDLabel1->setAutoFillBackground(true);
  QPalette info = LMDLabel1->palette();
  info.setColor(QPalette::Window, ColorFromTColor(clInfoBk));
  info.setColor(QPalette::WindowText, ColorFromTColor(clInfoText));
  LMDLabel1->setPalette(info);

  // The ampersand marks the shortcut key and is dropped from the accessible name: "Default &1" is
  // read out as "Default 1".
  const auto button = [this](const char* name, const char* text, const QIcon& picture, const QRect& geometry,
                             int helpContext) {
    auto* b = new TKyvoButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(text));
    b->setIcon(picture);
    b->setIconSize({16, 16});
    b->setGeometry(geometry);
    b->setAccessibleName(QString::fromLatin1(text).remove(u'&'));
    SetHelpContext(b, helpContext);
    return b;
  };
  Def1Btn = button("Def1Btn", "Default &1", DataPicture(TKyvoData::EnhancedDefaultsPicture), {8, 238, 96, 30},
                   6040);
  Def1Btn->setToolTip(QStringLiteral("Use the Enhanced Defaults.\nMay not appear good on some Monitors."));
  Def2Btn = button("Def2Btn", "Default &2", DataPicture(TKyvoData::ConservativeDefaultsPicture),
                   {110, 238, 96, 30}, 6050);
  Def2Btn->setToolTip(QStringLiteral("Use Conservative defaults."));
  HelpBtn = new QToolButton(this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setIcon(LitePicture(TKyvoDataLite::HelpPicture));
  HelpBtn->setGeometry(222, 242, 23, 22);
  HelpBtn->setAutoRaise(true);
  // Clicking the button must not take the focus, since HelpBtnClick picks the topic from the
  // control that has it.
  HelpBtn->setFocusPolicy(Qt::NoFocus);
  HelpBtn->setToolTip(QStringLiteral("Context Help (F1)"));
  HelpBtn->setAccessibleName(QStringLiteral("Context Help"));
  OKBtn = button("OKBtn", "&OK", LitePicture(TKyvoDataLite::OKPicture), {287, 238, 88, 30}, 6000);
  OKBtn->setDefault(true);
  CancelBtn = button("CancelBtn", "&Cancel", LitePicture(TKyvoDataLite::CancelPicture), {383, 238, 88, 30},
                     6000);

  // Only the heading combo is followed as it changes. The other four colours are read from their
  // combos when the test box gets the focus or when OK is pressed.
  connect(HeadingCB, &TKyvoColourCombo::ColourChanged, this, &TPrefForm::HeadingCBChange);
  connect(Def1Btn, &QPushButton::clicked, this, &TPrefForm::Def1BtnClick);
  connect(Def2Btn, &QPushButton::clicked, this, &TPrefForm::Def2BtnClick);
  connect(HelpBtn, &QToolButton::clicked, this, &TPrefForm::HelpBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  // HelpBtn is left out because it takes no focus.
  QWidget* order[] = {ROCB, HeadingCB, ListCB, SelCB, SelBGCB, TestBox, ToolTipButtons->button(0),
                      ToolTipButtons->button(1), ToolTipButtons->button(2), FlatCB, Def1Btn, Def2Btn, OKBtn, CancelBtn};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  FormCreate();
}

// Starts the test list in the colours in force; later changes reach it through TestBoxEnter or the
// two default buttons.
void TPrefForm::FormCreate() {
  ShowSet(CurrentPreferences());
  TestBox->SetListColours(ColorFromTColor(PickListColourSetting), ColorFromTColor(PickListSelectionColourSetting),
                          ColorFromTColor(PickListSelectionBGColourSetting));
  RecolourCaptions();
}

// Fills the controls only; the test list's colours are set separately by the callers. Selected is
// the reverse of this, so a new preference needs a line in both.
void TPrefForm::ShowSet(const PreferenceSet& set) {
  ROCB->SetSelectedColour(set.readOnlyColour);
  HeadingCB->SetSelectedColour(set.headingColour);
  ListCB->SetSelectedColour(set.pickListColour);
  SelCB->SetSelectedColour(set.pickListSelectionColour);
  SelBGCB->SetSelectedColour(set.pickListSelectionBGColour);
  // A hint state with no button of that id gives null here and leaves the choice as it was.
  if (QAbstractButton* button = ToolTipButtons->button(set.hintState)) button->setChecked(true);
  FlatCB->setChecked(set.flatToolButtons);
}

// The values are matched to the members of PreferenceSet by position, so their order must follow
// its declaration.
PreferenceSet TPrefForm::Selected() const {
  return {ROCB->SelectedColour(),  HeadingCB->SelectedColour(), ListCB->SelectedColour(),
          SelCB->SelectedColour(), SelBGCB->SelectedColour(),   ToolTipButtons->checkedId(),
          FlatCB->isChecked()};
}

// Takes the colour from the global setting and not from the combo, so a caller must store a new
// colour first. The group box and the check box are no TKyvoLabel and are coloured through
// SetCaptionColour instead.
void TPrefForm::RecolourCaptions() {
  const QColor heading = ColorFromTColor(HeadingColourSetting);
  for (TKyvoLabel* label : {ROLabel, ListLabel, SelLabel, SelBGLabel, TestLabel, HeadingLabel})
    label->SetFontColour(heading);
  for (QWidget* control : std::initializer_list<QWidget*>{ToolTipRG, FlatCB}) SetCaptionColour(control, heading);
}

// Changes the setting in force before OK is pressed; EditPreferences undoes it on cancel.
void TPrefForm::HeadingCBChange() {
  HeadingColourSetting = HeadingCB->SelectedColour();
  RecolourCaptions();
}

// Reads the combos and not the settings, so the list can be tried in colours that have not been
// accepted yet.
void TPrefForm::TestBoxEnter() {
  TestBox->SetListColours(ColorFromTColor(ListCB->SelectedColour()), ColorFromTColor(SelCB->SelectedColour()),
                          ColorFromTColor(SelBGCB->SelectedColour()));
}

// The test list is given the set's colours here, as it would otherwise keep the old ones until it
// next got the focus.
void TPrefForm::Def1BtnClick() {
  ShowSet(EnhancedDefaults);
  TestBox->SetListColours(ColorFromTColor(EnhancedDefaults.pickListColour),
                          ColorFromTColor(EnhancedDefaults.pickListSelectionColour),
                          ColorFromTColor(EnhancedDefaults.pickListSelectionBGColour));
  // Lets pending repaints through now, while keys and clicks wait, so no second click is handled
  // inside this one.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPrefForm::Def2BtnClick() {
  ShowSet(ConservativeDefaults);
  TestBox->SetListColours(ColorFromTColor(ConservativeDefaults.pickListColour),
                          ColorFromTColor(ConservativeDefaults.pickListSelectionColour),
                          ColorFromTColor(ConservativeDefaults.pickListSelectionBGColour));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The topic of the focused control, or the dialog's own.
void TPrefForm::HelpBtnClick() {
  // The focus may be nowhere or in another window of the program; both cases fall back to the
  // dialog's own topic.
  QWidget* focus = QApplication::focusWidget();
  RequestHelpTopic(focus && focus->window() == this ? HelpContextOf(focus) : 6000);
}

// Only watches: the event is passed on, so the box still handles its focus as usual.
bool TPrefForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TestBox && event->type() == QEvent::FocusIn) TestBoxEnter();
  return QDialog::eventFilter(watched, event);
}

// True means the new set is in force, and storing it is left to the caller.
bool EditPreferences() {
  // Must be read before the dialog runs, because HeadingCBChange overwrites it.
  const TColor heading = HeadingColourSetting;
  // The dialog has an owner but is deleted on return, so closed dialogs do not pile up until the
  // owner goes.
  const auto dialog = std::make_unique<TPrefForm>(CommandWindow());
  CentreOnScreen(dialog.get());
  if (dialog->exec() == QDialog::Accepted) {
    SetPreferences(dialog->Selected());
    return true;
  }
  // Reached by Cancel, Escape and the close button alike. The heading colour is the only setting
  // the form's own handlers assign directly, so it is the one put back.
  HeadingColourSetting = heading;
  return false;
}

/*
 * Pushes the current preference values into controls that already exist. The two container rules
 * pick a treatment by the runtime type of each direct child and share the helpers for speed
 * buttons and pick lists; children of other types stay as they are. Nothing here listens for
 * changes, so a rule has to be run again after the values change. Caption colouring is separate:
 * it works on one control and the colour it is given.
 */
#include "controls/PreferenceRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QToolButton>
#include <QWidget>

#include "controls/KyvoEdit.h"
#include "controls/KyvoLabel.h"
#include "controls/KyvoMathLabel.h"
#include "controls/KyvoPopupBox.h"
#include "controls/PreferenceValues.h"

namespace {

void ApplyToSpeedButton(QToolButton* button) { button->setAutoRaise(FlatToolButtonsSetting); }

void ApplyToPickList(TPopupBox* box) {
  box->SetListColours(ColorFromTColor(PickListColourSetting), ColorFromTColor(PickListSelectionColourSetting),
                      ColorFromTColor(PickListSelectionBGColourSetting));
  // The box itself takes the read-only colour; only its drop-down list has pick list colours.
  box->SetBoxColour(ColorFromTColor(ReadOnlyColourSetting));
}

}  // namespace

void ApplyToolbarPreferences(QWidget* container) {
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* button = qobject_cast<QToolButton*>(child)) ApplyToSpeedButton(button);
    else if (auto* box = qobject_cast<TPopupBox*>(child)) ApplyToPickList(box);
  }
}

void ApplyPanelPreferences(QWidget* container) {
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* button = qobject_cast<QToolButton*>(child)) {
      ApplyToSpeedButton(button);
    } else if (auto* edit = qobject_cast<TKyvoEdit3*>(child)) {
      edit->SetReadOnlyOnColour(ReadOnlyColourSetting);
    } else if (qobject_cast<TKyvoLabel2*>(child) ||
               (qobject_cast<TKyvoMathLabel*>(child) &&
                static_cast<TKyvoLabel*>(child)->LabelStyle() == lsRecessed)) {
      // A math label counts as a heading only while it is recessed, so its style must be set
      // before this rule runs.
      static_cast<TKyvoLabel*>(child)->SetFontColour(ColorFromTColor(HeadingColourSetting));
    } else if (auto* box = qobject_cast<TPopupBox*>(child)) {
      ApplyToPickList(box);
    }
  }
}

void SetCaptionColour(QWidget* control, const QColor& colour) {
  const auto recolour = [&colour](QWidget* w, bool caption) {
    // The default palette for this kind of widget, not the widget's own, so the marks get the
    // plain text colour back even after an earlier recolouring.
    const QPalette desktop = QApplication::palette(w);
    QPalette palette = w->palette();
    // The disabled group is left out, so disabled captions keep their usual look.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      const QColor readable = ReadableOn(colour, palette.color(group, QPalette::Window));
      palette.setColor(group, QPalette::WindowText, readable);
      palette.setColor(group, QPalette::ButtonText, readable);
      // A group box writes its caption in the text colour; buttons draw
      // their marks in it.
      palette.setColor(group, QPalette::Text, caption ? readable : desktop.color(group, QPalette::Text));
    }
    w->setPalette(palette);
  };
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    recolour(group, true);
    // Children inherit the group box's palette, whose text role now holds the caption colour; each
    // button needs its own text colour set again.
    for (QAbstractButton* button : group->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
      recolour(button, false);
  } else {
    recolour(control, false);
  }
}

#pragma once

// The rules by which windows apply the preference set to their controls.

class QWidget;

// Applies the preferences to the direct children of a container (children of
// children are not visited). The toolbar rule restyles speed buttons and pick
// lists; the panel rule also gives number fields the read-only colour and
// heading labels (and recessed math labels) the heading colour.
void ApplyToolbarPreferences(QWidget* container);
void ApplyPanelPreferences(QWidget* container);

class QColor;

// Captions in a colour of their own (the heading colour): a group box's
// caption and its buttons' captions, or a check box's or radio button's
// caption. The check marks and radio dots keep the text colour, and the
// colour is made lighter or darker where it would not read on the control's
// background.
void SetCaptionColour(QWidget* control, const QColor& colour);

#pragma once

// The rules by which windows apply the preference set to their controls.

class QWidget;

// Applies the preferences to the direct children of a container (children of
// children are not visited). The toolbar rule restyles speed buttons and pick
// lists; the panel rule also gives number fields the read-only colour and
// heading labels (and recessed math labels) the heading colour.
void ApplyToolbarPreferences(QWidget* container);
void ApplyPanelPreferences(QWidget* container);

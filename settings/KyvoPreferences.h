#pragma once

// The preference set and the rules by which windows apply it.

#include "settings/PreferenceValues.h"

class QString;
class QWidget;

// Reads the seven values from the subkey "Defaults" of key (KyvoPDFKey), in
// the order of the set. A missing value, or one that is not a readable whole
// number, keeps the current value; so does a hint state outside 0..2.
void LoadPreferences(const QString& key);
// Writes the seven values as text; false when the store could not be written.
bool SavePreferences(const QString& key);
void UseEnhancedDefaults();
void UseConservativeDefaults();

// Applies the preferences to the direct children of a container (children of
// children are not visited). The toolbar rule restyles speed buttons and pick
// lists; the panel rule also gives number fields the read-only colour and
// heading labels (and recessed math labels) the heading colour.
void ApplyToolbarPreferences(QWidget* container);
void ApplyPanelPreferences(QWidget* container);

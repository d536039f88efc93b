#pragma once

// The preference set in the settings store, and its two default sets. The
// rules by which windows apply it are controls/PreferenceRules.h.

#include "controls/PreferenceValues.h"
#include "preferences/KyvoSettings.h"

// Reads the seven values from the subkey "Defaults" of key (KyvoPDFKey), in
// the order of the set. A missing value, or one that is not a readable whole
// number, keeps the current value; so does a hint state outside 0..2.
void LoadPreferences(const QString& key);
// Writes the seven values as text; false when the store could not be written.
bool SavePreferences(const QString& key);
// The seven values as the store keeps them, one record each, under key.
QList<TSettingsRecord> PreferenceRecords(const QString& key);
void UseEnhancedDefaults();
void UseConservativeDefaults();

/*
 * Holds the preferences as plain globals and copies them out to, or in from, a PreferenceSet;
 * changing them here repaints no control.
 */
#include "controls/PreferenceValues.h"

// These starting values must match EnhancedDefaults field by field.
TColor ReadOnlyColourSetting = EnhancedReadOnlyColour;
TColor HeadingColourSetting = clNavy;
TColor PickListColourSetting = EnhancedPickListColour;
TColor PickListSelectionColourSetting = clNavy;
TColor PickListSelectionBGColourSetting = EnhancedPickListSelectionBGColour;
int HintStateSetting = 2;
bool FlatToolButtonsSetting = true;

PreferenceSet CurrentPreferences() {
  // Filled by position, in the order PreferenceSet declares its fields. Five of them are TColor,
  // so two swapped colours would still compile.
  return {ReadOnlyColourSetting,          HeadingColourSetting, PickListColourSetting,  PickListSelectionColourSetting,
          PickListSelectionBGColourSetting, HintStateSetting,   FlatToolButtonsSetting};
}

void SetPreferences(const PreferenceSet& set) {
  ReadOnlyColourSetting = set.readOnlyColour;
  HeadingColourSetting = set.headingColour;
  PickListColourSetting = set.pickListColour;
  PickListSelectionColourSetting = set.pickListSelectionColour;
  PickListSelectionBGColourSetting = set.pickListSelectionBGColour;
  HintStateSetting = set.hintState;
  FlatToolButtonsSetting = set.flatToolButtons;
}

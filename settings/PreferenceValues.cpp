/*
 * Defines the preference values as writable globals, each with a starting value that holds until
 * something assigns another.
 */
#include "settings/PreferenceValues.h"

TColor ReadOnlyColourSetting = EnhancedReadOnlyColour;
TColor HeadingColourSetting = clNavy;
TColor PickListColourSetting = EnhancedPickListColour;
TColor PickListSelectionColourSetting = clNavy;
TColor PickListSelectionBGColourSetting = EnhancedPickListSelectionBGColour;
int HintStateSetting = 2;
bool FlatToolButtonsSetting = true;

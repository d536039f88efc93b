#pragma once

// The program's seven display preferences: one set for the whole run, read by
// the controls and windows. They start with the Enhanced set.

#include "controls/KyvoColours.h"

extern TColor ReadOnlyColourSetting;             // background of read-only number fields
extern TColor HeadingColourSetting;              // font colour of heading labels
extern TColor PickListColourSetting;             // drop-down list background
extern TColor PickListSelectionColourSetting;    // drop-down list: selected item text
extern TColor PickListSelectionBGColourSetting;  // drop-down list: selected item background
extern int HintStateSetting;                     // 0 no hints, 1 standard hints, 2 balloon hints
extern bool FlatToolButtonsSetting;

inline constexpr TColor EnhancedReadOnlyColour = 0x00CCBDB5;
inline constexpr TColor EnhancedPickListColour = 0x00C0DCC0;
inline constexpr TColor EnhancedPickListSelectionBGColour = 0x00F0CAA6;

// The seven values together, as the two default sets and the dialog hold them.
struct PreferenceSet {
  TColor readOnlyColour;
  TColor headingColour;
  TColor pickListColour;
  TColor pickListSelectionColour;
  TColor pickListSelectionBGColour;
  int hintState;
  bool flatToolButtons;

  bool operator==(const PreferenceSet&) const = default;
};

inline constexpr PreferenceSet EnhancedDefaults{EnhancedReadOnlyColour, clNavy, EnhancedPickListColour, clNavy,
                                                EnhancedPickListSelectionBGColour, 2, true};
inline constexpr PreferenceSet ConservativeDefaults{clBtnFace, clNavy, clWindow, clHighlightText, clHighlight, 1, false};

PreferenceSet CurrentPreferences();
void SetPreferences(const PreferenceSet& set);

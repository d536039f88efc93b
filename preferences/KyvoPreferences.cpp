#include "preferences/KyvoPreferences.h"

#include "preferences/KyvoSettings.h"

namespace {

// The stored names, in the order they are read and written.
const char* const ReadOnlyColourName = "Read Only Colour";
const char* const HeadingColourName = "Heading Colour";
const char* const PickListColourName = "Pick List Colour";
const char* const PickListSelectionColourName = "Pick List Selection Colour";
const char* const PickListSelectionBGColourName = "Pick List Selection BG Colour";
const char* const HintStateName = "Hint State";
const char* const FlatToolButtonsName = "Flat Tool Buttons";

QString DefaultsGroup(const QString& key) { return key + QStringLiteral("/Defaults"); }

}  // namespace

void LoadPreferences(const QString& key) {
  const auto settings = OpenKyvoSettings();
  settings->beginGroup(DefaultsGroup(key));
  const auto read = [&](const char* name, auto& setting) {
    if (const auto value = ReadSettingInteger(*settings, QLatin1String(name))) setting = *value;
  };
  read(ReadOnlyColourName, ReadOnlyColourSetting);
  read(HeadingColourName, HeadingColourSetting);
  read(PickListColourName, PickListColourSetting);
  read(PickListSelectionColourName, PickListSelectionColourSetting);
  read(PickListSelectionBGColourName, PickListSelectionBGColourSetting);
  if (const auto hint = ReadSettingInteger(*settings, QLatin1String(HintStateName)); hint && *hint >= 0 && *hint <= 2)
    HintStateSetting = *hint;
  if (const auto flat = ReadSettingInteger(*settings, QLatin1String(FlatToolButtonsName)))
    FlatToolButtonsSetting = *flat != 0;
}

bool SavePreferences(const QString& key) {
  const auto settings = OpenKyvoSettings();
  settings->beginGroup(DefaultsGroup(key));
  WriteSettingInteger(*settings, QLatin1String(ReadOnlyColourName), ReadOnlyColourSetting);
  WriteSettingInteger(*settings, QLatin1String(HeadingColourName), HeadingColourSetting);
  WriteSettingInteger(*settings, QLatin1String(PickListColourName), PickListColourSetting);
  WriteSettingInteger(*settings, QLatin1String(PickListSelectionColourName), PickListSelectionColourSetting);
  WriteSettingInteger(*settings, QLatin1String(PickListSelectionBGColourName), PickListSelectionBGColourSetting);
  WriteSettingInteger(*settings, QLatin1String(HintStateName), HintStateSetting);
  WriteSettingInteger(*settings, QLatin1String(FlatToolButtonsName), FlatToolButtonsSetting ? 1 : 0);
  settings->endGroup();
  return SyncSettings(*settings);
}

void UseEnhancedDefaults() { SetPreferences(EnhancedDefaults); }
void UseConservativeDefaults() { SetPreferences(ConservativeDefaults); }

/*
 * Carries the seven preference values between the global setting variables and the "Defaults"
 * group under a key of the settings store. Loading and saving share one set of name constants, so
 * changing a name cuts off the values users have already stored under it. Saving goes through a
 * list of records, which WriteSettingsRecords writes and syncs. The two default functions replace
 * the set in force and leave storing it to SavePreferences.
 */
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

// Without a store nothing is touched, so every setting keeps the value it had before the call.
void LoadPreferences(const QString& key) {
  const auto settings = OpenKyvoSettings();
  if (!settings) return;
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
  // Whatever is not 0 counts as flat: a stored "2" loads as true and is saved again as "1".
  if (const auto flat = ReadSettingInteger(*settings, QLatin1String(FlatToolButtonsName)))
    FlatToolButtonsSetting = *flat != 0;
}

// The names are full paths, such as "KyvoPDF/Defaults/Hint State", because WriteSettingsRecords
// opens no group. Each value is a record of its own, so one can be compared and written without
// the others.
QList<TSettingsRecord> PreferenceRecords(const QString& key) {
  const QString group = DefaultsGroup(key) + u'/';
  QList<TSettingsRecord> records;
  const auto add = [&](const char* name, std::int32_t value) {
    records.append({{group + QLatin1String(name), QString::number(value)}});
  };
  add(ReadOnlyColourName, ReadOnlyColourSetting);
  add(HeadingColourName, HeadingColourSetting);
  add(PickListColourName, PickListColourSetting);
  add(PickListSelectionColourName, PickListSelectionColourSetting);
  add(PickListSelectionBGColourName, PickListSelectionBGColourSetting);
  add(HintStateName, HintStateSetting);
  add(FlatToolButtonsName, FlatToolButtonsSetting ? 1 : 0);
  return records;
}

// No starting records are passed, so all seven values are written even if unchanged, over whatever
// another copy stored.
bool SavePreferences(const QString& key) { return WriteSettingsRecords(PreferenceRecords(key)).isEmpty(); }

void UseEnhancedDefaults() { SetPreferences(EnhancedDefaults); }
void UseConservativeDefaults() { SetPreferences(ConservativeDefaults); }

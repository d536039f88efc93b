#pragma once

// The program's part of the current user's settings store: organisation
// "Kyvo Consultancy", application "KyvoStats" (on Linux the file
// ~/.config/Kyvo Consultancy/KyvoStats.conf). Every value is kept as text.

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

// The key of this program's values, and of the calculator window's toolbars.
inline const QString KyvoPDFKey = QStringLiteral("KyvoPDF");
inline const QString KyvoPDFToolBarsKey = QStringLiteral("KyvoPDF/ToolBars/Main");

// The settings file of the store.
QString KyvoSettingsFileName();

// Opens the store. Null when the settings file exists but is not a regular
// file (a FIFO would block the start, a device is no place for settings):
// it is left alone, the built-in values stay in force, and this is told once
// on standard error.
std::unique_ptr<QSettings> OpenKyvoSettings();

// A stored integer: decimal with an optional sign, or hexadecimal after "0x"
// (or "$") with at most eight digits, read as a 32-bit pattern. Anything else,
// a value that is not text and a number beyond 32 bits give nothing.
std::optional<std::int32_t> ReadSettingInteger(const QSettings& settings, const QString& name);
std::optional<std::int32_t> SettingTextToInteger(const QString& text);
// What ReadSettingInteger reads back.
void WriteSettingInteger(QSettings& settings, const QString& name, std::int32_t value);
// A stored text value; nothing for a missing value or one that is not text.
std::optional<QString> ReadSettingText(const QSettings& settings, const QString& name);

// Writes the store out; false when it could not be written.
bool SyncSettings(QSettings& settings);

// One value, or values that belong together (a toolbar's place): full names
// in the store and their texts.
using TSettingsRecord = QList<QPair<QString, QString>>;

// Writes the records into the store, as a copy of the program does at its
// exit; atStart holds the records as this copy had them after its start.
// Another copy may have stored its own changes since, so a record this copy
// did not change is written only where the store lacks one of its values; a
// changed record is written whole. The names in removed go. Empty when the
// store was written (or is a file left alone, see OpenKyvoSettings); else
// why it could not be.
QString WriteSettingsRecords(const QList<TSettingsRecord>& now, const QList<TSettingsRecord>& atStart = {},
                             const QStringList& removed = {});

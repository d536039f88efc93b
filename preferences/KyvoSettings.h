#pragma once

// The program's part of the current user's settings store: organisation
// "Kyvo Consultancy", application "KyvoStats" (on Linux the file
// ~/.config/Kyvo Consultancy/KyvoStats.conf). Every value is kept as text.

#include <QSettings>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

// The key of this program's values, and of the calculator window's toolbars.
inline const QString KyvoPDFKey = QStringLiteral("KyvoPDF");
inline const QString KyvoPDFToolBarsKey = QStringLiteral("KyvoPDF/ToolBars/Main");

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

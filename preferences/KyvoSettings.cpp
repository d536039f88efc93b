#include "preferences/KyvoSettings.h"

#include <QVariant>

std::unique_ptr<QSettings> OpenKyvoSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kyvo Consultancy"),
                                     QStringLiteral("KyvoStats"));
}

std::optional<QString> ReadSettingText(const QSettings& settings, const QString& name) {
  const QVariant value = settings.value(name);
  // Only text: a value stored as a number, a list or a binary blob by some
  // other program is not ours to interpret.
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  return value.toString();
}

namespace {

int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int digit = -1;
  if (u >= u'0' && u <= u'9') digit = u - u'0';
  else if (u >= u'a' && u <= u'f') digit = u - u'a' + 10;
  else if (u >= u'A' && u <= u'F') digit = u - u'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

std::optional<std::int32_t> SettingTextToInteger(const QString& text) {
  const QString t = text.trimmed();
  const bool hex0x = t.size() > 2 && (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X")));
  if (hex0x || (t.size() > 1 && t.startsWith(u'$'))) {
    // A 32-bit pattern: 0x80000005 is the system colour -2147483643.
    std::uint64_t pattern = 0;
    for (qsizetype i = hex0x ? 2 : 1; i < t.size(); ++i) {
      const int digit = DigitValue(t[i], 16);
      if (digit < 0) return std::nullopt;
      pattern = pattern * 16 + static_cast<unsigned>(digit);
      if (pattern > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
  }
  qsizetype i = 0;
  const bool negative = i < t.size() && t[i] == u'-';
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  if (i == t.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < t.size(); ++i) {
    const int digit = DigitValue(t[i], 10);
    if (digit < 0) return std::nullopt;
    value = value * 10 + digit;
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadSettingInteger(const QSettings& settings, const QString& name) {
  const std::optional<QString> text = ReadSettingText(settings, name);
  if (!text) return std::nullopt;
  return SettingTextToInteger(*text);
}

void WriteSettingInteger(QSettings& settings, const QString& name, std::int32_t value) {
  settings.setValue(name, QString::number(value));
}

bool SyncSettings(QSettings& settings) {
  settings.sync();
  return settings.status() != QSettings::AccessError;
}

#pragma once

// The fuzz targets' helpers for the toolkit's text: input as QString, and
// regional settings as users have them.

#include <QString>

#include "controls/KyvoConvert.h"
#include "fuzz/FuzzInput.h"

inline std::string Shown(const QString& text) { return text.toStdString(); }

// The rest of an input as UTF-8, or as UTF-16 (every QChar reachable).
inline QString RestText(FuzzInput& input, bool utf16) {
  const std::string bytes = input.RestBytes();
  if (!utf16) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return QString(reinterpret_cast<const QChar*>(bytes.data()), static_cast<qsizetype>(bytes.size() / 2));
}

// Regional settings as users have them: the decimal and thousands separator
// pairs of real locales, date and time separators and orders, a currency.
inline FormatSettings PickFormatSettings(std::uint8_t choice) {
  static const char16_t* const separators[][2] = {{u".", u","}, {u",", u"."}, {u",", u"\u00A0"}, {u"\u066B", u"\u066C"}};
  static const char16_t* const dates[][2] = {
      {u"/", u"d/mm/yyyy"}, {u"-", u"yyyy/mm/dd"}, {u".", u"dd/mm/yyyy"}, {u"/", u"m/d/yy"}};
  static const char16_t* const currencies[] = {u"$", u"\u20AC", u"kr", u"\u00A3"};
  FormatSettings s;
  s.decimalSeparator = QChar(separators[choice & 3][0][0]);
  s.thousandSeparator = QChar(separators[choice & 3][1][0]);
  s.dateSeparator = QChar(dates[(choice >> 2) & 3][0][0]);
  s.shortDateFormat = QString::fromUtf16(dates[(choice >> 2) & 3][1]);
  s.timeSeparator = (choice >> 4) & 1 ? u'.' : u':';
  s.currencyString = QString::fromUtf16(currencies[(choice >> 5) & 3]);
  return s;
}


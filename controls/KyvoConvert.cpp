/*
 * Converts numbers to text and back in the regional format, and holds that format in global
 * settings. SetFormatSettings fills them, for instance from SystemFormatSettings, and the float
 * and grouping routines read them at each call, so a change shows in the next conversion.
 * StrToIntOrZero and StrToFloatOrZero scan character by character and answer 0 as soon as the text
 * breaks their grammar. Floats are rendered by the engine's routines with '.', and the regional
 * separator is put in afterwards. EnteredNumberText measures how a number was written before it
 * picks the fixed or the scientific form.
 */
#include "controls/KyvoConvert.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/ExtendedText.h"
#include "engine/NumberText.h"

QChar DecimalSeparator = u'.';
QChar ThousandSeparator = u',';
QChar DateSeparator = u'/';
QChar TimeSeparator = u':';
QString ShortDateFormat = QStringLiteral("d/mm/yyyy");
QString CurrencyString = QStringLiteral("$");

FormatSettings CurrentFormatSettings() {
  // The values go in by position, so this order must match the fields of FormatSettings; the four
  // separators are all QChar, and two swapped ones would still compile.
  return {DecimalSeparator, ThousandSeparator, DateSeparator, TimeSeparator, ShortDateFormat, CurrencyString};
}

void SetFormatSettings(const FormatSettings& s) {
  DecimalSeparator = s.decimalSeparator;
  ThousandSeparator = s.thousandSeparator;
  DateSeparator = s.dateSeparator;
  TimeSeparator = s.timeSeparator;
  ShortDateFormat = s.shortDateFormat;
  CurrencyString = s.currencyString;
}

namespace {

// The first character of a pattern that is not a field letter or a blank.
QChar FirstSeparatorIn(const QString& pattern, const QString& fieldLetters) {
  // Quoted stretches are skipped, since they are literal text. "dd.MM.yy" with the letters "dMy"
  // gives '.'; a pattern of field letters only gives a null QChar, which the caller tests with
  // isNull.
  bool quoted = false;
  for (QChar c : pattern) {
    if (c == u'\'') quoted = !quoted;
    else if (!quoted && !fieldLetters.contains(c) && c != u' ') return c;
  }
  return QChar();
}

// Qt's date pattern (d, M, y; literal separators) in the program's own form.
QString DatePatternFromQt(const QString& qtPattern, QChar separator) {
  QString pattern;
  bool quoted = false;
  for (QChar c : qtPattern) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) pattern += c;
    else if (c == u'M') pattern += u'm';
    else if (c == separator) pattern += u'/';
    else pattern += c;
  }
  return pattern;
}

}  // namespace

FormatSettings SystemFormatSettings() {
  FormatSettings s;
  const QLocale locale = QLocale::system();
  if (locale.language() == QLocale::C) return s;
  // Only a one-character separator fits the QChar field; a longer or empty one leaves the default.
  // The decimal separator comes first because the next step tests it: with ',' for decimals and no
  // usable group separator, the thousands take '.', so that the two do not coincide.
  if (const QString d = locale.decimalPoint(); d.size() == 1) s.decimalSeparator = d.front();
  if (const QString g = locale.groupSeparator(); g.size() == 1) s.thousandSeparator = g.front();
  else if (s.decimalSeparator == u',') s.thousandSeparator = u'.';
  const QString datePattern = locale.dateFormat(QLocale::ShortFormat);
  if (const QChar ds = FirstSeparatorIn(datePattern, QStringLiteral("dMy")); !ds.isNull()) {
    s.dateSeparator = ds;
    if (datePattern.contains(u'd') && datePattern.contains(u'M') && datePattern.contains(u'y'))
      s.shortDateFormat = DatePatternFromQt(datePattern, ds);
  }
  if (const QChar ts = FirstSeparatorIn(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("hHmsaApAP"));
      !ts.isNull())
    s.timeSeparator = ts;
  if (const QString currency = locale.currencySymbol(); !currency.isEmpty()) s.currencyString = currency;
  return s;
}

std::int32_t StrToIntOrZero(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') ++i;
  bool negative = false, sign = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    sign = true;
    ++i;
  }
  if (i < n && text[i] == u'$') {
    if (sign) return 0;
    ++i;
    if (i == n) return 0;
    std::uint64_t value = 0;
    // Leading zeros do not count towards the eight digits, so "$0000000FF" is 255, while nine
    // significant digits give 0. Eight digits fill 32 bits, and the top bit becomes the sign:
    // "$FFFFFFFF" is -1.
    int significant = 0;
    for (; i < n; ++i) {
      const int digit = u'0' <= text[i] && text[i] <= u'9' ? text[i].unicode() - u'0'
                        : u'A' <= text[i] && text[i] <= u'F'                ? text[i].unicode() - u'A' + 10
                        : u'a' <= text[i] && text[i] <= u'f'                ? text[i].unicode() - u'a' + 10
                                                                             : -1;
      if (digit < 0) return 0;
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) return 0;
      value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  if (i == n) return 0;
  std::int64_t value = 0;
  for (; i < n; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return 0;
    value = value * 10 + (text[i].unicode() - u'0');
    // 2147483648 passes here because it is the magnitude of the smallest 32-bit integer; the sign
    // decides after the loop, where "-2147483648" is kept and "2147483648" gives 0. Checking at
    // each digit also keeps a long run of digits from overflowing the 64-bit value.
    if (value > 2147483648LL) return 0;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return 0;
  return static_cast<std::int32_t>(value);
}

QString IntToText(std::int32_t value) { return QString::number(value); }

QString WholeToText(std::int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

long double StrToFloatOrZero(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;

  // The text in the form std::from_chars reads: '-', digits, '.', exponent.
  std::string number;
  qsizetype i = begin;
  if (i < end && (text[i] == u'+' || text[i] == u'-')) {
    // A '+' is read but not passed on, since std::from_chars takes no leading plus sign.
    if (text[i] == u'-') number += '-';
    ++i;
  }
  bool digits = false, separator = false;
  for (; i < end; ++i) {
    const QChar c = text[i];
    if (c >= u'0' && c <= u'9') {
      number += static_cast<char>(c.unicode());
      digits = true;
    } else if (c == DecimalSeparator && !separator) {
      number += '.';
      separator = true;
    } else {
      break;
    }
  }
  if (!digits && !separator) return 0;
  if (i < end && (text[i] == u'e' || text[i] == u'E')) {
    number += 'e';
    ++i;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) number += static_cast<char>(text[i++].unicode());
    bool exponentDigits = false;
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      number += static_cast<char>(text[i].unicode());
      exponentDigits = true;
    }
    if (!exponentDigits) return 0;
  }
  if (i != end) return 0;
  if (!digits) return 0;  // a lone separator is the number 0

  long double value = 0;
  if (ReadExtended(number, value) != ExtendedReadStatus::Ok) return 0;
  return value;
}

QString FloatToFixedText(long double value, int decimals) {
  QString text = QString::fromLatin1(FloatToFixedString(value, decimals));
  if (DecimalSeparator != u'.') text.replace(u'.', DecimalSeparator);
  return text;
}

QString DisplayNumberText(long double value, int decimals, int shownDigits) {
  QString text = QString::fromLatin1(DisplayNumberString(value, decimals, shownDigits));
  if (DecimalSeparator != u'.') text.replace(u'.', DecimalSeparator);
  return text;
}

QString ScientificText(long double value, int decimals) {
  QString text = QString::fromLatin1(ScientificString(value, decimals));
  if (DecimalSeparator != u'.') text.replace(u'.', DecimalSeparator);
  return text;
}

// Counts digits instead of converting them. 2.50 gives the digits 250 with two in the fraction;
// one zero is stripped, leaving 1 fixed decimal and 1 digit after the first. 1e-3 gives one digit
// and the exponent -3, so 0 - 0 + 3 = 3 decimals.
TEnteredShape EnteredShapeOf(const QString& text) {
  // The digits as a whole number M times 10^scale, M without trailing zeros.
  QString digits;
  int fraction = 0;
  bool inFraction = false;
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'+' || text[i] == u'-')) ++i;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isDigit()) {
      digits += c;
      if (inFraction) ++fraction;
    } else if (c == DecimalSeparator || c == u'.') {
      // '.' counts next to the regional separator because the overload for a value passes
      // std::to_chars output, which has '.' in every locale.
      inFraction = true;
    } else {
      break;
    }
  }
  int exponent = 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) exponent = text.mid(i + 1).trimmed().toInt();
  qsizetype first = 0;
  while (first < digits.size() && digits[first] == u'0') ++first;
  qsizetype last = digits.size();
  while (last > first && digits[last - 1] == u'0') --last;
  if (first == last) return {};  // zero
  const int stripped = static_cast<int>(digits.size() - last);
  TEnteredShape shape;
  shape.fixedDecimals = std::clamp(fraction - stripped - exponent, 0, 18);
  shape.digitsAfterFirst = std::clamp(static_cast<int>(last - first) - 1, 0, 30);
  return shape;
}

TEnteredShape EnteredShapeOf(long double value) {
  if (!std::isfinite(value) || value == 0) return {};
  char buffer[64];
  // Without a precision std::to_chars writes the fewest digits that read back as the same value,
  // so 0.1L measures as one decimal. It adds no terminating null, hence the explicit length.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return EnteredShapeOf(QString::fromLatin1(buffer, r.ptr - buffer));
}

QString EnteredNumberText(long double value, int decimals, TEnteredShape shape, bool fixedOnly) {
  if (value == 0 || !std::isfinite(value)) return FloatToFixedText(value, decimals);
  // The fixed form where the accuracy's own shows a digit, or where what was
  // written needs no more decimals than an accuracy can have (0.001 stays
  // 0.001 at no decimals); else the scientific form.
  constexpr int MostDecimals = 10;
  // 0.001 at no decimals has a shape of 3, which is within MostDecimals, so it stays fixed.
  // 1.23e-20 would need 22, cut to 18 by the shape, and goes on to the scientific form unless
  // fixedOnly is set or FixedFormReads accepts it.
  const bool fixed = fixedOnly || (std::fabs(value) < 1e15L && (FixedFormReads(value, decimals) ||
                                                                 shape.fixedDecimals <= MostDecimals));
  if (fixed) return FloatToFixedText(value, std::min(std::max(decimals, shape.fixedDecimals), 18));
  return ScientificText(value, std::max(decimals, shape.digitsAfterFirst));
}

QString LeftChars(const QString& text, int count) { return count <= 0 ? QString() : text.left(count); }

QString ReplaceChar(const QString& text, QChar from, QChar to) {
  QString result = text;
  result.replace(from, to);
  return result;
}

QString CharString(QChar c, int count) { return count <= 0 ? QString() : QString(count, c); }

QString PadLeftTo(const QString& text, QChar c, int width) {
  return text.size() >= width ? text : CharString(c, width - static_cast<int>(text.size())) + text;
}

QString IntToSpacePadded(std::int32_t value, int width) {
  // PadLeftTo only lengthens, so LeftChars first cuts the text to the width: 42 at width 5 gets
  // three blanks, 12345 at width 3 becomes 123.
  return PadLeftTo(LeftChars(IntToText(value), width), u' ', width);
}

QString IntToZeroPadded(std::int32_t value, int width) {
  return PadLeftTo(LeftChars(IntToText(value), width), u'0', width);
}

QString IntToGroupedText(std::int32_t value) {
  // Widened before the negation, as the magnitude of -2147483648 does not fit in a signed 32-bit
  // integer.
  const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  const QString digits = QString::number(magnitude);
  QString text;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5. The test on i keeps 123456 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ThousandSeparator;
    text += digits[i];
  }
  return value < 0 ? u'-' + text : text;
}

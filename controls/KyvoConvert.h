#pragma once

// The one way numbers become text and back. A conversion never raises for
// bad input: a parse that fails gives 0, a rendering that fails gives empty
// text. The routines read the regional settings below at the moment of the
// call; they never use the C library's locale-dependent functions.

#include <QChar>
#include <QString>
#include <cstdint>

// Regional settings, taken once at start from the system locale
// (SetFormatSettings(SystemFormatSettings())) and read by every routine.
extern QChar DecimalSeparator;   // default '.'
extern QChar ThousandSeparator;  // default ','
extern QChar DateSeparator;      // default '/'
extern QChar TimeSeparator;      // default ':'
// Date pattern: d, dd, ddd, dddd; m, mm, mmm, mmmm; yy, yyyy; '/' stands for
// DateSeparator; any other character is copied. Default "d/mm/yyyy".
extern QString ShortDateFormat;
extern QString CurrencyString;   // default "$"

struct FormatSettings {
  QChar decimalSeparator = u'.';
  QChar thousandSeparator = u',';
  QChar dateSeparator = u'/';
  QChar timeSeparator = u':';
  QString shortDateFormat = QStringLiteral("d/mm/yyyy");
  QString currencyString = QStringLiteral("$");
};

FormatSettings CurrentFormatSettings();
void SetFormatSettings(const FormatSettings& settings);
// The settings of the user's locale (QLocale::system()); the defaults above
// where the locale has none (the C locale).
FormatSettings SystemFormatSettings();

// Leading spaces, an optional sign, then decimal digits to the end, or '$'
// (without a sign) and one to eight significant hexadecimal digits to the end.
std::int32_t StrToIntOrZero(const QString& text);
QString IntToText(std::int32_t value);
// A 64-bit whole number in decimal digits.
QString WholeToText(std::int64_t value);
// Fixed point with `decimals` places (at most 18), from the value rounded to
// 18 significant digits and then rounded half up at the last place shown;
// 19 or more integer digits give the scientific form (2.43290200817664E18).
QString FloatToFixedText(long double value, int decimals);
// The display rule (engine/NumberText.h): the fixed form where it shows a
// significant digit below 1e15, else the scientific form (7.6198530E-24),
// with the regional decimal separator.
QString DisplayNumberText(long double value, int decimals, int shownDigits = 0);
QString ScientificText(long double value, int decimals);

// The shape of a number as written: the decimals its fixed form needs to show
// every digit written (1e-3 needs 3, 2.50 needs 1), and its significant digits
// after the first (for the scientific form). Of a value: of its shortest
// writing that reads back as the same value.
struct TEnteredShape {
  int fixedDecimals = 0;
  int digitsAfterFirst = 0;
};
TEnteredShape EnteredShapeOf(const QString& text);
TEnteredShape EnteredShapeOf(long double value);
// A number entered, as a field shows it: padded to the decimals but never
// cut, in the display rule (or the fixed form only): 1.5 as 1.5000000,
// 0.123456789 whole at 7 decimals, 0.5 and 0.001 as themselves at none;
// 1.23e-20 as 1.2300000E-20, where the fixed form would need more decimals
// than an accuracy can have and shows no digit at the accuracy's.
QString EnteredNumberText(long double value, int decimals, TEnteredShape shape, bool fixedOnly = false);
inline QString EnteredNumberText(long double value, int decimals, bool fixedOnly = false) {
  return EnteredNumberText(value, decimals, EnteredShapeOf(value), fixedOnly);
}
// Spaces around, an optional sign, digits with at most one DecimalSeparator,
// an optional exponent; the extended value nearest the text, else 0.
long double StrToFloatOrZero(const QString& text);

QString IntToSpacePadded(std::int32_t value, int width);
QString IntToZeroPadded(std::int32_t value, int width);
QString IntToGroupedText(std::int32_t value);

QString LeftChars(const QString& text, int count);
QString ReplaceChar(const QString& text, QChar from, QChar to);
QString CharString(QChar c, int count);
QString PadLeftTo(const QString& text, QChar c, int width);

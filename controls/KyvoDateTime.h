#pragma once

// Dates and times as text, in the regional formats of KyvoConvert.h.

#include <QString>

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// The date in ShortDateFormat; empty text for values below 1.0.
QString DateToText(TDateTime value);
// Hours (no leading zero), TimeSeparator, minutes as two digits: 9:05.
QString TimeToText(TDateTime value);
// '-' and '/' count as DateSeparator; the numbers in the order of
// ShortDateFormat (the year may be left out: this year). Whole days, or 0.
TDateTime TextToDate(const QString& text);
// '.' and ':' count as TimeSeparator; h[:mm[:ss]] with an optional AM or PM.
// The time of day (0 <= t < 1), or 0.
TDateTime TextToTime(const QString& text);

// The conversions between calendar dates and day numbers.
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime value, int& year, int& month, int& day);

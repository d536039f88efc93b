/*
 * Turns dates and times into text and back, with TDateTime as a count of days plus a fraction for
 * the time. DateToText walks ShortDateFormat, and TextToDate takes the order of its numbers from
 * the same pattern, so both follow the user's order. The separators come from the KyvoConvert
 * settings at each call. EncodeDate and DecodeDate do the calendar work through std::chrono. Text
 * that cannot be read gives 0, which is also the value of day zero and of midnight.
 */
#include "controls/KyvoDateTime.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "controls/KyvoConvert.h"

namespace {

using namespace std::chrono;

constexpr sys_days DayZero = sys_days{year{1899} / December / 30};

// Indexed by weekday::c_encoding, in which Sunday is 0, so the order must stay. The names are
// English in every locale.
const char* const ShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const LongDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const ShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const LongMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// A run of digits (blanks around allowed); -1 when there is none.
int ParseNumber(const QString& part) {
  const QString t = part.trimmed();
  // Nine digits at most, so the largest value, 999999999, fits an int without an overflow test.
  if (t.isEmpty() || t.size() > 9) return -1;
  int value = 0;
  for (QChar c : t) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

int CurrentYear() {
  const year_month_day today{floor<days>(system_clock::now())};
  return static_cast<int>(today.year());
}

// Two-digit years fall within fifty years either side of this year.
int ExpandYear(int yy) {
  const int now = CurrentYear();
  // The century of this year is tried first. In 2060, 10 becomes 2010, which is 50 years back and
  // so moves to 2110, while 11 stays 2011; a two-digit year thus has one reading, from 49 years
  // back to 50 ahead.
  int y = now / 100 * 100 + yy;
  if (y > now + 50) y -= 100;
  else if (y <= now - 50) y += 100;
  return y;
}

}  // namespace

TDateTime EncodeDate(int y, int m, int d) {
  // Checked before the calendar types narrow them: year 65536 must not wrap
  // to 0, nor day 257 to 1.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return 0;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return 0;
  return static_cast<double>((sys_days{ymd} - DayZero).count());
}

void DecodeDate(TDateTime value, int& y, int& m, int& d) {
  // Floor, not truncation, takes a negative value to the day below: -0.5 is day -1, 29 December
  // 1899.
  const year_month_day ymd{DayZero + days{static_cast<long>(std::floor(value))}};
  y = static_cast<int>(ymd.year());
  m = static_cast<int>(static_cast<unsigned>(ymd.month()));
  d = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

QString DateToText(TDateTime value) {
  // Written as a negated comparison so that NaN fails it too; the range also keeps the casts below
  // within the calendar.
  if (!(value >= 1.0) || value > 2958465.0) return QString();  // 31 December 9999 at most
  int y = 0, m = 0, d = 0;
  DecodeDate(value, y, m, d);
  const int dow = static_cast<int>(weekday{DayZero + days{static_cast<long>(value)}}.c_encoding());
  QString text;
  const QString& f = ShortDateFormat;
  // Takes one run of equal letters at a time, ignoring case, and the length of the run picks the
  // form: "d/mm/yyyy" splits into d, /, mm, /, yyyy and gives 5/03/2024 for 5 March 2024.
  for (qsizetype i = 0; i < f.size();) {
    const QChar c = f[i].toLower();
    qsizetype run = 1;
    while (i + run < f.size() && f[i + run].toLower() == c) ++run;
    if (c == u'd') {
      if (run == 1) text += QString::number(d);
      else if (run == 2) text += QStringLiteral("%1").arg(d, 2, 10, QChar(u'0'));
      else if (run == 3) text += QLatin1String(ShortDayNames[dow]);
      else text += QLatin1String(LongDayNames[dow]);
    } else if (c == u'm') {
      if (run == 1) text += QString::number(m);
      else if (run == 2) text += QStringLiteral("%1").arg(m, 2, 10, QChar(u'0'));
      else if (run == 3) text += QLatin1String(ShortMonthNames[m - 1]);
      else text += QLatin1String(LongMonthNames[m - 1]);
    } else if (c == u'y') {
      if (run <= 2) text += QStringLiteral("%1").arg(y % 100, 2, 10, QChar(u'0'));
      else text += QStringLiteral("%1").arg(y, 4, 10, QChar(u'0'));
    } else if (c == u'/') {
      text += QString(run, DateSeparator);
    } else {
      text += f.mid(i, run);
    }
    i += run;
  }
  return text;
}

QString TimeToText(TDateTime value) {
  if (!std::isfinite(value)) return QString();
  // Seconds are not shown: the minute is cut, not rounded (9:59:45 is 9:59).
  // The fraction is taken to the millisecond first, so that 10:00 stored as
  // 0.41666... does not fall back to 9:59.
  const double fraction = std::fabs(value - std::trunc(value));
  const long long milliseconds = std::llround(fraction * 86400000.0);
  // Just before midnight the rounding to milliseconds can reach 86400000, that is minute 1440; the
  // limit keeps it at 23:59 instead of 24:00.
  const long long minutes = std::min(milliseconds / 60000, 24LL * 60 - 1);
  return QString::number(minutes / 60) + TimeSeparator + QStringLiteral("%1").arg(minutes % 60, 2, 10, QChar(u'0'));
}

TDateTime TextToDate(const QString& text) {
  const QString normal = ReplaceChar(ReplaceChar(text, u'-', DateSeparator), u'/', DateSeparator);
  const QStringList parts = normal.split(DateSeparator);
  if (parts.size() < 2 || parts.size() > 3) return 0;
  std::vector<int> numbers;
  for (const QString& p : parts) {
    const int n = ParseNumber(p);
    if (n < 0) return 0;
    numbers.push_back(n);
  }
  // The order of day, month and year in the date pattern.
  QString order;
  for (QChar c : ShortDateFormat) {
    const QChar l = c.toLower();
    if ((l == u'd' || l == u'm' || l == u'y') && !order.contains(l)) order += l;
  }
  if (order.size() != 3) order = QStringLiteral("dmy");
  int d = 0, m = 0, y = CurrentYear();
  bool yearGiven = false;
  qsizetype next = 0;
  for (QChar field : order) {
    // Two numbers are day and month in the pattern's order, and the year stays this year: "3/5" is
    // 5 March under "mdy".
    if (field == u'y' && numbers.size() == 2) continue;
    if (next >= static_cast<qsizetype>(numbers.size())) return 0;
    const int value = numbers[next++];
    if (field == u'd') d = value;
    else if (field == u'm') m = value;
    else {
      y = value;
      yearGiven = true;
    }
  }
  // Goes by the digits typed, not by the value: 24 is expanded, 0024 stays the year 24. With three
  // numbers the place of 'y' in the order is also the index of its part.
  if (yearGiven && parts[order.indexOf(u'y')].trimmed().size() <= 2) y = ExpandYear(y);
  return EncodeDate(y, m, d);
}

TDateTime TextToTime(const QString& text) {
  QString t = ReplaceChar(ReplaceChar(text, u'.', TimeSeparator), u':', TimeSeparator).trimmed();
  int half = 0;  // 1 AM, 2 PM
  const QString upper = t.toUpper();
  if (upper.endsWith(QLatin1String("AM")) || upper.endsWith(QLatin1String("PM"))) {
    half = upper.endsWith(QLatin1String("AM")) ? 1 : 2;
    t.chop(2);
  }
  const QStringList parts = t.split(TimeSeparator);
  if (parts.isEmpty() || parts.size() > 3) return 0;
  int fields[3] = {0, 0, 0};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    fields[i] = ParseNumber(parts[i]);
    if (fields[i] < 0) return 0;
  }
  int h = fields[0];
  if (half != 0) {
    if (h < 1 || h > 12) return 0;
    // The remainder makes 12 AM hour 0 and 12 PM hour 12; 9 PM becomes 21.
    h = h % 12 + (half == 2 ? 12 : 0);
  }
  if (h > 23 || fields[1] > 59 || fields[2] > 59) return 0;
  return (h * 3600.0 + fields[1] * 60.0 + fields[2]) / 86400.0;
}

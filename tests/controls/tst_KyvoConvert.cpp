// The conversion routines under two regional settings: '.' decimals with ','
// groups, and ',' decimals with '.' groups. Expected texts are written with
// '.' and ',' and mapped to the locale under test.

#include <gtest/gtest.h>

#include <climits>

#include "controls/KyvoConvert.h"
#include "controls/KyvoDateTime.h"
#include "controls/KyvoFinancials.h"
#include "engine/Arithmetic.h"
#include "engine/Maths.h"
#include "engine/classic/Statistics.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// One pair of separators to run the tests under. The name becomes part of each test's name, so it
// may hold only letters, digits and underscores and must differ from the others.
struct Locale {
  const char* name;
  char decimal, thousand;
};

// Runs every test once per Locale. The conversions read the format settings from shared state
// rather than from an argument, so each test sets them beforehand and puts the former ones back
// afterwards.
class Conversions : public ::testing::TestWithParam<Locale> {
 protected:
  void SetUp() override {
    // Saved before anything is set; the other way round, TearDown would restore the test's own
    // separators and they would leak into later tests.
    saved_ = CurrentFormatSettings();
    // Starts from a default FormatSettings, not from the saved one, so the results don't depend on
    // what was set before the test.
    FormatSettings s;
    s.decimalSeparator = QChar::fromLatin1(GetParam().decimal);
    s.thousandSeparator = QChar::fromLatin1(GetParam().thousand);
    SetFormatSettings(s);
  }
  void TearDown() override { SetFormatSettings(saved_); }

  // A text written with '.' as decimal and ',' as group separator, in the
  // locale under test.
  static QString L(const char* text) {
    QString t = QString::fromUtf8(text);
    // Each character is mapped once, in a single pass. With ',' decimals "1,234.5" becomes
    // "1.234,5"; replacing all of one separator and then all of the other would turn the first
    // ones back again.
    for (QChar& c : t) {
      if (c == u'.') c = QChar::fromLatin1(GetParam().decimal);
      else if (c == u',') c = QChar::fromLatin1(GetParam().thousand);
    }
    return t;
  }

 private:
  FormatSettings saved_;
};

}  // namespace

TEST_P(Conversions, StrToIntOrZero) {
  // Blanks are accepted in front but not behind. Leading zeros don't count towards the length of a
  // hexadecimal number, so $000000001F is 31 while $123456789 is too long; $FFFFFFFF fills all 32
  // bits and reads as -1. A decimal number one past either end of the range gives 0 instead of
  // wrapping.
  const struct { const char* text; std::int32_t expected; } cases[] = {
      {"  42", 42},          {"42 ", 0},         {"+7", 7},       {"-7", -7},      {"$1F", 31},
      {"$ff", 255},          {"$FFFFFFFF", -1},  {"$000000001F", 31}, {"$123456789", 0}, {"-$1F", 0},
      {"$", 0},              {"2147483647", INT_MAX}, {"2147483648", 0}, {"-2147483648", INT_MIN},
      {"-2147483649", 0},    {"", 0},            {"-", 0},        {"1.5", 0},      {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntOrZero(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_P(Conversions, StrToFloatOrZero) {
  // Blanks are accepted at both ends here, but not inside. An exponent without digits and a value
  // too large to hold both give 0, not a partial number or infinity.
  const struct { const char* text; long double expected; } cases[] = {
      {" 1.5e3 ", 1500}, {"1.5.2", 0},   {"-", 0},       {"+2.25", 2.25L}, {"-.5", -0.5L}, {"7.", 7},
      {"1e", 0},         {"1e-2", 0.01L}, {"1e99999", 0}, {"", 0},          {"abc", 0},     {"1 5", 0},
      {"0.1", 0.1L},     {"12345678901234567890", 12345678901234567890.0L},
  };
  // The comparison is exact, so the expected fractions need their L suffix: 0.1 as a double
  // differs from 0.1L wherever long double is wider.
  for (const auto& c : cases) EXPECT_EQ(StrToFloatOrZero(L(c.text)), c.expected) << c.text;
  // Only the locale's decimal separator is a decimal point.
  EXPECT_EQ(StrToFloatOrZero(QStringLiteral("1,5")), GetParam().decimal == ',' ? 1.5L : 0);
  EXPECT_EQ(StrToFloatOrZero(QStringLiteral("1.5")), GetParam().decimal == '.' ? 1.5L : 0);
  // The nearest extended value: the text 0.00001 counts as near zero.
  EXPECT_TRUE(IsNearZero(StrToFloatOrZero(L("0.00001"))));
  EXPECT_EQ(StrToFloatOrZero(L("0.00001")), 0.00001L);
}

TEST_P(Conversions, FloatToFixedText) {
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The fixed form lasts up to 18
  // digits before the decimal point: 121645100408832000 has 18 and stays, 2432902008176640000 has
  // 19 and turns scientific. There the decimals asked for are dropped, as -1E20 with 3 decimals
  // shows.
  const struct { long double value; int decimals; const char* expected; } cases[] = {
      {0, 7, "0.0000000"},
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {0.125L, 2, "0.13"},
      {123.456L, 2, "123.46"},
      {1e17L, 2, "100000000000000000.00"},
      {0.9331927712800L, 7, "0.9331928"},
      {0.5L, 7, "0.5000000"},
      {-1.5L, 4, "-1.5000"},
      {0.995L, 2, "1.00"},      // 0.99499999...98 at 18 digits is 0.995000000000000000
      {0.0004L, 2, "0.00"},
      {0.005L, 2, "0.01"},
      {-0.001L, 2, "0.00"},     // no sign on a value shown as zero
      {999.9996L, 3, "1000.000"},
      {1.5L, 25, "1.500000000000000000"},  // at most 18 decimals
      {2432902008176640000.0L, 0, "2.43290200817664E18"},
      {121645100408832000.0L, 0, "121645100408832000"},
      {1e20L, 0, "1E20"},
      {-1e20L, 3, "-1E20"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToFixedText(c.value, c.decimals), L(c.expected)) << c.expected;
  // Far beyond the range of a double, so the value must stay a long double all the way; the text
  // carries 18 significant digits.
  EXPECT_EQ(FloatToFixedText(Factorial(1547), 0), L("1.91341984560442984E4264"));
  EXPECT_EQ(FloatToFixedText(std::numeric_limits<long double>::quiet_NaN(), 2), QStringLiteral("NAN"));
  EXPECT_EQ(FloatToFixedText(std::numeric_limits<long double>::infinity(), 2), QStringLiteral("INF"));
}

// The display rule: the fixed form where it shows a significant digit below
// 1e15, else the scientific form with the decimals; and a number entered,
// padded to the decimals but never cut.
TEST_P(Conversions, DisplayRuleAndNumbersAsEntered) {
  // 4e-8 at 7 decimals would show as 0.0000000, so it turns scientific, and so does 0.4 at 0
  // decimals. Zero itself has no significant digit to lose and stays fixed. 999999999999999 and
  // 1e15 stand on either side of the upper limit.
  const struct { long double value; int decimals; const char* shown; } shown[] = {
      {7.61985302416052608621e-24L, 7, "7.6198530E-24"}, {7.61985302416052608621e-24L, 0, "8E-24"},
      {0, 7, "0.0000000"},        {0.6123046875L, 10, "0.6123046875"}, {0.6123046875L, 7, "0.6123047"},
      {4e-8L, 7, "4.0000000E-8"}, {0.00012345L, 7, "0.0001235"},       {1e15L, 2, "1.00E15"},
      {-3e-9L, 3, "-3.000E-9"},   {999999999999999.0L, 0, "999999999999999"}, {0.4L, 0, "4E-1"},
  };
  for (const auto& c : shown)
    EXPECT_EQ(DisplayNumberText(c.value, c.decimals), L(c.shown)) << c.shown;

  // The decimals are a minimum: 0.5 at 0 decimals keeps its 5, and 1.23456789e-20 at 2 keeps all
  // its digits. Zeros typed at the end are not kept beyond that minimum, so 1.50 at 0 decimals
  // shows 1.5.
  const struct { const char* typed; int decimals; const char* shown; } entered[] = {
      {"1.5", 7, "1.5000000"},       {"0.123456789", 7, "0.123456789"}, {"0.5", 0, "0.5"},
      {"1.50", 0, "1.5"},            {"1e-3", 7, "0.0010000"},          {"2.5E6", 7, "2500000.0000000"},
      {"-1.2e+5", 2, "-120000.00"},  {"1.23e-20", 7, "1.2300000E-20"},  {"1.23456789e-20", 2, "1.23456789E-20"},
      {"3e20", 7, "3.0000000E20"},   {"0", 3, "0.000"},                 {"100", 0, "100"},
  };
  for (const auto& c : entered) {
    const long double value = StrToFloatOrZero(L(c.typed));
    EXPECT_EQ(EnteredNumberText(value, c.decimals, EnteredShapeOf(L(c.typed))), L(c.shown)) << c.typed;
    // A value given rather than typed shows its shortest exact writing.
    EXPECT_EQ(EnteredNumberText(value, c.decimals), L(c.shown)) << c.typed;
  }
  // The classic display keeps the fixed form.
  EXPECT_EQ(EnteredNumberText(1.23e-20L, 7, true), L("0.000000000000000000"));
}

TEST_P(Conversions, IntegerTexts) {
  EXPECT_EQ(IntToText(-42), QStringLiteral("-42"));
  // The sign must not count as a digit, or -123 would get a separator right after it. INT_MIN has
  // no positive counterpart in 32 bits, so it can't simply be negated first.
  const struct { std::int32_t value; const char* expected; } grouped[] = {
      {999, "999"}, {1000, "1,000"}, {-1000, "-1,000"}, {0, "0"}, {1234567, "1,234,567"},
      {-123, "-123"}, {-123456, "-123,456"}, {INT_MIN, "-2,147,483,648"},
  };
  for (const auto& c : grouped) EXPECT_EQ(IntToGroupedText(c.value), L(c.expected)) << c.expected;
  EXPECT_EQ(IntToZeroPadded(42, 5), QStringLiteral("00042"));
  // A number too long for the width loses its last digits, unlike in PadLeftTo below; a width of 0
  // therefore leaves an empty text.
  EXPECT_EQ(IntToZeroPadded(12345, 3), QStringLiteral("123"));
  EXPECT_EQ(IntToZeroPadded(7, 0), QString());
  EXPECT_EQ(IntToSpacePadded(-7, 4), QStringLiteral("  -7"));
  EXPECT_EQ(LeftChars(QStringLiteral("abc"), 5), QStringLiteral("abc"));
  EXPECT_EQ(LeftChars(QStringLiteral("abc"), -1), QString());
  EXPECT_EQ(ReplaceChar(QStringLiteral("a-b-c"), u'-', u'/'), QStringLiteral("a/b/c"));
  EXPECT_EQ(CharString(u'x', 3), QStringLiteral("xxx"));
  EXPECT_EQ(PadLeftTo(QStringLiteral("abcd"), u'0', 2), QStringLiteral("abcd"));  // never cut
}

TEST_P(Conversions, Cents) {
  // The minus goes before the dollar sign. For -5 it has to come from the whole amount, since the
  // dollars part is 0 and has no sign of its own.
  const struct { std::int32_t cents; const char* plain; const char* money; } rendered[] = {
      {0, "0.00", "$0.00"},        {5, "0.05", "$0.05"},           {100, "1.00", "$1.00"},
      {-150, "-1.50", "-$1.50"},   {-5, "-0.05", "-$0.05"},        {123456789, "1234567.89", "$1234567.89"},
  };
  for (const auto& c : rendered) {
    EXPECT_EQ(CentsToText(c.cents), L(c.plain));
    EXPECT_EQ(CentsToMoneyText(c.cents), L(c.money));
  }
  EXPECT_EQ(CentsToGroupedMoneyText(123456789), L("$1,234,567.89"));
  EXPECT_EQ(CentsToGroupedText(-123456789), L("-1,234,567.89"));
  // The one amount whose size doesn't fit in 32 bits throws, whereas IntToGroupedText writes the
  // same value out.
  EXPECT_THROW(CentsToText(INT_MIN), ArithmeticError);

  const struct { const char* text; std::int32_t cents; } parsed[] = {
      {"", 0},          {"abc", 0},       {".5", 50},        {"7", 700},         {"-12.34", -1234},
      {"(12.34)", -1234}, {"$-12.34", -1234}, {"12.00-", -1200}, {"12.50-", 1250}, {"1,234.5", 123450},
      {" 3.999 ", 399},  // digits after the second decimal are ignored
  };
  for (const auto& c : parsed) EXPECT_EQ(TextToCents(L(c.text)), c.cents) << c.text;
  // Caught by hand because the kind of error matters, not just its type. 21474837.00 is 2147483700
  // cents, just past INT_MAX (2147483647).
  try {
    TextToCents(L("21474837.00"));
    ADD_FAILURE() << "no overflow";
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticErrorKind::IntegerOverflow);
  }
  EXPECT_EQ(TextToCents(L("21474836.47")), INT_MAX);
  try {
    // An overlong text is reported as a range error, distinct from the overflow of a readable
    // amount above.
    TextToCents(QString(256, u'1'));
    ADD_FAILURE() << "no range error";
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticErrorKind::RangeCheck);
  }
}

// Without this line the TEST_P bodies would not run at all. The last argument names the runs after
// the locale instead of by index.
INSTANTIATE_TEST_SUITE_P(Locales, Conversions,
                         ::testing::Values(Locale{"PointDecimals", '.', ','}, Locale{"CommaDecimals", ',', '.'}),
                         [](const auto& info) { return std::string(info.param.name); });

class DatesAndTimes : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentFormatSettings();
    FormatSettings s;
    s.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    SetFormatSettings(s);
  }
  void TearDown() override { SetFormatSettings(saved_); }
  FormatSettings saved_;
};

TEST_F(DatesAndTimes, Dates) {
  // Day 0 has no text, and neither has a time of day without a date, such as 0.9.
  EXPECT_EQ(DateToText(0), QString());
  EXPECT_EQ(DateToText(0.9), QString());
  EXPECT_EQ(DateToText(1.0), QStringLiteral("31/12/1899"));
  // The fraction is the time of day and is dropped, not rounded up to the next day.
  EXPECT_EQ(DateToText(36526.75), QStringLiteral("01/01/2000"));  // day 36526 is 1 January 2000
  EXPECT_EQ(TextToDate(QStringLiteral("31-12-1999")), TextToDate(QStringLiteral("31/12/1999")));
  EXPECT_EQ(TextToDate(QStringLiteral("31/12/1999")), 36525.0);
  // Failure gives 0, the same number that DateToText shows as an empty text.
  EXPECT_EQ(TextToDate(QStringLiteral("31/02/1999")), 0);  // no such day
  EXPECT_EQ(TextToDate(QStringLiteral("abc")), 0);
  // Numbers outside the calendar fail instead of wrapping into it.
  for (const char* outside : {"257/1/2000", "1/257/2000", "1/1/65536", "0/1/2000", "1/13/2000", "1/1/10000",
                              "4294967297/1/2000", "1/1/0000"})
    EXPECT_EQ(TextToDate(QString::fromLatin1(outside)), 0) << outside;
  EXPECT_EQ(TextToDate(QStringLiteral("31/12/9999")), 2958465.0);
  // Days before day 0 are negative, so a caller must test for 0 and not for a value below 1 to
  // detect failure.
  EXPECT_EQ(TextToDate(QStringLiteral("1/1/0001")), -693593.0);

  FormatSettings s = CurrentFormatSettings();
  s.dateSeparator = u'.';
  // The '/' in the format stands for the date separator, so dates are written with '.' here, and a
  // single d writes the day without a leading zero. Reading follows the format's order, year
  // first, and still accepts '-'.
  s.shortDateFormat = QStringLiteral("yyyy/mm/d");
  SetFormatSettings(s);
  EXPECT_EQ(DateToText(36527), QStringLiteral("2000.01.2"));
  EXPECT_EQ(TextToDate(QStringLiteral("2000-01-02")), 36527.0);
}

TEST_F(DatesAndTimes, Times) {
  EXPECT_EQ(TimeToText(0.5), QStringLiteral("12:00"));
  EXPECT_EQ(TimeToText(0), QStringLiteral("0:00"));
  // The whole days are ignored. Adding them costs the fraction some low bits, so it may fall
  // slightly short of 9:05, and the cut to minutes must not turn that into 9:04.
  EXPECT_EQ(TimeToText(36525 + 9.0 / 24 + 5.0 / 1440), QStringLiteral("9:05"));
  // Seconds are cut, not rounded into the next minute.
  EXPECT_EQ(TimeToText((9 * 3600 + 59 * 60 + 45) / 86400.0), QStringLiteral("9:59"));
  EXPECT_EQ(TimeToText((23 * 3600 + 59 * 60 + 45) / 86400.0), QStringLiteral("23:59"));
  // A tenth of a millisecond before midnight must show neither 24:00 nor 0:00.
  EXPECT_EQ(TimeToText((86400 - 0.0001) / 86400.0), QStringLiteral("23:59"));
  EXPECT_EQ(TimeToText(10.0 / 24), QStringLiteral("10:00"));
  EXPECT_EQ(TimeToText(TextToTime(QStringLiteral("23:59:45"))), QStringLiteral("23:59"));
  // This alone would also hold if both texts failed and gave 0; the next check pins the value.
  EXPECT_EQ(TextToTime(QStringLiteral("9.30")), TextToTime(QStringLiteral("9:30")));
  EXPECT_DOUBLE_EQ(TextToTime(QStringLiteral("9:30")), 9.5 / 24);
  EXPECT_DOUBLE_EQ(TextToTime(QStringLiteral("2:15 PM")), 14.25 / 24);
  // Failure gives 0, which is also midnight, so the result alone can't tell the two apart.
  EXPECT_EQ(TextToTime(QStringLiteral("25:00")), 0);
  EXPECT_EQ(TextToTime(QStringLiteral("x")), 0);
}

/*
 * Converts between 32-bit cent counts and text. The four formatters share AmountText and differ
 * only in grouping and currency symbol; TextToCents parses in one pass, with overflow checked at
 * each step that scales the whole part.
 */
#include "controls/KyvoFinancials.h"

#include "controls/KyvoConvert.h"
#include "engine/Arithmetic.h"

namespace {

QString AmountText(std::int32_t cents, bool grouped, bool money) {
  if (cents == INT32_MIN) RaiseArithmeticError(ArithmeticErrorKind::RangeCheck);
  const bool negative = cents < 0;
  const std::int32_t m = negative ? -cents : cents;
  // -123456 gives m 123456, whole 1234 and c 56.
  const std::int32_t whole = m / 100, c = m % 100;
  QString text = grouped ? IntToGroupedText(whole) : IntToText(whole);
  text += DecimalSeparator;
  if (c < 10) text += u'0';
  text += IntToText(c);
  if (money) text = CurrencyString + text;
  if (negative) text = u'-' + text;
  return text;
}

std::int32_t CheckedMulAdd(std::int32_t value, std::int32_t factor, std::int32_t addend) {
  std::int32_t r = 0;
  // The builtins detect overflow without performing undefined signed arithmetic.
  if (__builtin_mul_overflow(value, factor, &r) || __builtin_add_overflow(r, addend, &r))
    RaiseArithmeticError(ArithmeticErrorKind::IntegerOverflow);
  return r;
}

}  // namespace

QString CentsToText(std::int32_t cents) { return AmountText(cents, false, false); }
QString CentsToGroupedText(std::int32_t cents) { return AmountText(cents, true, false); }
QString CentsToMoneyText(std::int32_t cents) { return AmountText(cents, false, true); }
QString CentsToGroupedMoneyText(std::int32_t cents) { return AmountText(cents, true, true); }

std::int32_t TextToCents(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  // Surrounding blanks and control characters do not count towards the limit.
  if (end - begin > 255) RaiseArithmeticError(ArithmeticErrorKind::RangeCheck);

  std::int32_t whole = 0, cents = 0;
  int centDigits = 0;
  bool negative = false, afterPoint = false;
  for (qsizetype i = begin; i < end; ++i) {
    const QChar c = text[i];
    if (c == DecimalSeparator) {
      afterPoint = true;
    } else if (c >= u'0' && c <= u'9') {
      const int d = c.unicode() - u'0';
      if (!afterPoint) whole = CheckedMulAdd(whole, 10, d);
      else if (centDigits == 0) cents = d * 10, centDigits = 1;
      else if (centDigits == 1) cents += d, centDigits = 2;
    } else if ((c == u'(' || c == u'-') && cents == 0) {
      negative = true;
    }
  }
  const std::int32_t amount = CheckedMulAdd(whole, 100, cents);
  // The amount is built from digits alone and is never negative, so negating it cannot overflow.
  return negative ? -amount : amount;
}

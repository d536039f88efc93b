// The number renderers: FloatToFixedText with any 80-bit pattern (unnormals,
// pseudo-denormals and NaN payloads included) and any decimals, and the
// integer and amount renderers with any value and width. What is written
// reads back as the value it was written from, to the digits shown.
//
// Input: one byte of regional settings, ten bytes of a long double, one byte
// of decimals, four bytes of an integer, one byte of a width.

#include <QRegularExpression>
#include <cmath>

#include "controls/KyvoFinancials.h"
#include "engine/Arithmetic.h"
#include "fuzz/FuzzText.h"

namespace {

bool IsDigits(const QString& text) {
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return !text.isEmpty();
}

void CheckFixedText(long double value, int decimals) {
  const QString text = FloatToFixedText(value, decimals);
  if (std::isnan(value)) {
    FUZZ_CHECK(text == QLatin1String("NAN"), text);
    return;
  }
  if (std::isinf(value)) {
    FUZZ_CHECK(text == (value < 0 ? QLatin1String("-INF") : QLatin1String("INF")), text);
    return;
  }
  const int shown = decimals < 0 ? 0 : decimals > 18 ? 18 : decimals;
  FUZZ_CHECK(!text.isEmpty(), text);
  const bool negative = text.startsWith(u'-');
  const QString magnitude = negative ? text.mid(1) : text;
  const qsizetype exponentAt = magnitude.indexOf(u'E');
  if (exponentAt < 0) {
    // [-]digits[<separator>exactly `shown` digits], at most 18 integer
    // digits, no leading zero, no minus on a zero.
    const qsizetype point = magnitude.indexOf(DecimalSeparator);
    const QString whole = point < 0 ? magnitude : magnitude.left(point);
    FUZZ_CHECK(IsDigits(whole) && whole.size() <= 18 && (whole.size() == 1 || whole[0] != u'0'), text);
    FUZZ_CHECK(shown == 0 ? point < 0 : point >= 0 && magnitude.size() - point - 1 == shown, text);
    if (point >= 0) FUZZ_CHECK(IsDigits(magnitude.mid(point + 1)), text);
  } else {
    FUZZ_CHECK(std::fabs(value) >= 999999999999999999.5L, text);  // 1E18 from 18 digits on
  }
  FUZZ_CHECK(negative == (value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")))), text);
  // Within half a unit of the last place shown, after 18 significant digits.
  // (The largest values round up past the extended range: not readable.)
  const long double back = StrToFloatOrZero(text);
  if (back == 0 && std::fabs(value) > 1e4931L) return;
  const long double unit = std::pow(10.0L, -shown);
  FUZZ_CHECK(std::fabs(back - value) <= (exponentAt < 0 ? unit * 0.5000001L : 0) + std::fabs(value) * 1.0001e-17L, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  SetFormatSettings(PickFormatSettings(input.Byte()));
  // The 80-bit pattern in the ten low bytes of the long double.
  unsigned char bits[sizeof(long double)] = {};
  for (int i = 0; i < 10; ++i) bits[i] = input.Byte();
  long double value = 0;
  std::memcpy(&value, bits, sizeof value);
  const int decimals = input.Byte();
  const auto integer = input.Raw<std::int32_t>();
  const int width = input.Byte();

  CheckFixedText(value, decimals);

  const QString text = IntToText(integer);
  FUZZ_CHECK(StrToIntOrZero(text) == integer, text);
  QString grouped = IntToGroupedText(integer);
  FUZZ_CHECK(grouped.remove(ThousandSeparator) == text, grouped);
  for (const QString& padded : {IntToSpacePadded(integer, width), IntToZeroPadded(integer, width)}) {
    FUZZ_CHECK(padded.size() == width, padded);
    FUZZ_CHECK(padded.endsWith(LeftChars(text, width)), padded);
  }
  FUZZ_CHECK(PadLeftTo(text, u'*', width).size() == std::max<qsizetype>(width, text.size()), text);

  try {
    const QString amount = CentsToGroupedMoneyText(integer);
    FUZZ_CHECK(integer != INT32_MIN, amount);
    FUZZ_CHECK(TextToCents(amount) == integer && TextToCents(CentsToText(integer)) == integer, amount);
  } catch (const ArithmeticError& error) {
    FUZZ_CHECK(integer == INT32_MIN && error.kind() == ArithmeticErrorKind::RangeCheck, text);
  }
  return 0;
}

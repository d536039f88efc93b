// The lenient number parsers: StrToIntOrZero, StrToFloatOrZero and
// TextToCents take any text without crashing, and what they read is what
// their renderers write back.
//
// Input: one byte of regional settings and text form, then the text.

#include <charconv>
#include <cmath>

#include "controls/KyvoFinancials.h"
#include "engine/Arithmetic.h"
#include "fuzz/FuzzText.h"

namespace {

// StrToIntOrZero's grammar read by the standard library instead: leading
// spaces, then [+-]digits within 32 bits, or '$' and at most eight
// significant hexadecimal digits as a 32-bit pattern; else 0.
std::int32_t ReferenceInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  const QString rest = text.mid(i);
  for (QChar c : rest)
    if (c.unicode() > 0x7F) return 0;
  const std::string s = rest.toStdString();
  if (s.size() > 1 && s[0] == '$') {
    const std::string digits = s.substr(1);
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return 0;
    const auto first = digits.find_first_not_of('0');
    if (first != std::string::npos && digits.size() - first > 8) return 0;
    std::uint64_t pattern = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern));
  }
  std::size_t start = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
  if (start == s.size() || s.find_first_not_of("0123456789", start) != std::string::npos) return 0;
  std::int32_t value = 0;
  const std::string number = s[0] == '+' ? s.substr(1) : s;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end == number.data() + number.size() ? value : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  SetFormatSettings(PickFormatSettings(choice));
  const QString text = RestText(input, choice & 0x80);

  const std::int32_t integer = StrToIntOrZero(text);
  FUZZ_CHECK(integer == ReferenceInteger(text), text);
  FUZZ_CHECK(StrToIntOrZero(IntToText(integer)) == integer, text);

  const long double real = StrToFloatOrZero(text);
  FUZZ_CHECK(std::isfinite(real), text);
  // What is read is written back and read again to the same value, within
  // the 18 significant digits written.
  const long double again = StrToFloatOrZero(FloatToFixedText(real, 18));
  FUZZ_CHECK(std::fabs(again - real) <= std::fabs(real) * 1e-17L + 0.5e-18L, text);

  try {
    const std::int32_t cents = TextToCents(text);
    FUZZ_CHECK(cents != INT32_MIN, text);
    FUZZ_CHECK(TextToCents(CentsToText(cents)) == cents, text);
    FUZZ_CHECK(TextToCents(CentsToGroupedMoneyText(cents)) == cents, text);
  } catch (const ArithmeticError& error) {
    // Only what the amount parser is documented to raise.
    FUZZ_CHECK(error.kind() == ArithmeticErrorKind::IntegerOverflow || error.kind() == ArithmeticErrorKind::RangeCheck,
               text);
  }
  return 0;
}

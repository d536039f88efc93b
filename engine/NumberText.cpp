#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string FloatToFixedString(long double value, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  constexpr int Precision = 18;

  // 18 significant digits of the magnitude, rounded to nearest (ties to even).
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, Precision - 1);
  if (result.ec != std::errc()) return std::string();
  const std::string sci(buffer, result.ptr);  // d.ddddddddddddddddde[+-]xx
  std::string digits = sci.substr(0, 1) + sci.substr(2, Precision - 1);
  const int exponent = std::stoi(sci.substr(sci.find('e') + 1));
  const bool zero = value == 0;
  const int integerDigits = zero ? 1 : exponent + 1;

  // Scientific form from 19 integer digits on: the 18 digits need no rounding
  // at the decimals place, which lies beyond them.
  if (!zero && integerDigits >= 19) {
    std::string rest = digits.substr(1);
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    std::string text = value < 0 ? "-" : "";
    text += digits[0];
    if (!rest.empty()) text += '.' + rest;
    text += 'E';
    text += std::to_string(exponent);
    return text;
  }

  // The magnitude times 10^decimals as a whole number, rounded half up at
  // the first digit dropped.
  std::string units;
  if (!zero) {
    const int cut = integerDigits + decimals;  // digits kept
    if (cut >= Precision) {
      units = digits + std::string(cut - Precision, '0');
    } else if (cut >= 0) {
      units = digits.substr(0, cut);
      if (digits[cut] >= '5') {
        int k = static_cast<int>(units.size()) - 1;
        while (k >= 0 && units[k] == '9') units[k--] = '0';
        if (k >= 0) ++units[k];
        else units.insert(units.begin(), '1');
      }
    }
  }
  const auto nonZero = units.find_first_not_of('0');
  units = nonZero == std::string::npos ? std::string() : units.substr(nonZero);
  const bool negative = value < 0 && !units.empty();
  if (units.size() < static_cast<std::size_t>(decimals) + 1)
    units.insert(units.begin(), decimals + 1 - units.size(), '0');

  // At most 18 integer digits here: a carry into a 19th would need 18
  // integer digits, and those leave no digit to round at.
  const std::size_t whole = units.size() - decimals;
  std::string text = negative ? "-" : "";
  text += units.substr(0, whole);
  if (decimals > 0) text += '.' + units.substr(whole);
  return text;
}

std::string ScientificString(long double value, int decimals) {
  if (!std::isfinite(value)) return FloatToFixedString(value, 0);
  decimals = std::max(0, std::min(decimals, 30));
  char buffer[96];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  if (result.ec != std::errc()) return std::string();
  const std::string text(buffer, result.ptr);  // -d.ddde+xx
  const auto e = text.find('e');
  const int exponent = std::stoi(text.substr(e + 1));
  return text.substr(0, e) + 'E' + std::to_string(exponent);
}

bool FixedFormReads(long double value, int decimals) {
  if (!(std::fabs(value) < 1e15L)) return false;
  const std::string fixed = FloatToFixedString(value, decimals);
  return fixed.find_first_of("123456789") != std::string::npos;
}

std::string DisplayNumberString(long double value, int decimals, int shownDigits) {
  if (value == 0 || !std::isfinite(value)) return FloatToFixedString(value, decimals);
  if (FixedFormReads(value, decimals)) return FloatToFixedString(value, decimals);
  return ScientificString(value, std::max(decimals, shownDigits));
}

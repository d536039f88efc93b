#include "engine/ExtendedText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// The "C" locale as a handle of its own: the conversion never depends on the
// process locale, which a GUI toolkit may change.
locale_t ClassicLocale() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool WellFormed(const std::string& t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false;
  while (i < t.size() && IsDigit(t[i])) ++i, digits = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, digits = true;
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool exponentDigits = false;
    while (i < t.size() && IsDigit(t[i])) ++i, exponentDigits = true;
    if (!exponentDigits) return false;
  }
  return i == t.size();
}

}  // namespace

ExtendedReadStatus ReadExtended(const std::string& text, long double& value) {
  if (!WellFormed(text)) return ExtendedReadStatus::Malformed;
  // strtold rounds correctly to the nearest value, subnormals included. It
  // sets ERANGE both for overflow and for results in the subnormal range;
  // only an infinite result is out of range here.
  errno = 0;
  char* end = nullptr;
  const long double v = strtold_l(text.c_str(), &end, ClassicLocale());
  if (end != text.c_str() + text.size()) return ExtendedReadStatus::Malformed;
  if (std::isinf(v)) return ExtendedReadStatus::Overflow;
  value = v;
  return ExtendedReadStatus::Ok;
}

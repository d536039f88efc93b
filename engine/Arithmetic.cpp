/*
 * Wraps the long double maths routines so that a failed computation throws ArithmeticError instead
 * of returning an infinity or a NaN. Arguments outside a function's domain are refused before the
 * call; results that can leave the range go through CheckedResult.
 */
#include "engine/Arithmetic.h"

const char* ArithmeticErrorText(ArithmeticErrorKind kind) {
  switch (kind) {
    case ArithmeticErrorKind::Overflow: return "Floating point overflow";
    case ArithmeticErrorKind::DivisionByZero: return "Floating point division by zero";
    case ArithmeticErrorKind::InvalidOperation: return "Invalid floating point operation";
    case ArithmeticErrorKind::IntegerOverflow: return "Integer overflow";
    case ArithmeticErrorKind::RangeCheck: return "Range check error";
  }
  // Reached only by a value outside the enumeration.
  return "Invalid floating point operation";
}

ArithmeticError::ArithmeticError(ArithmeticErrorKind kind)
    : std::runtime_error(ArithmeticErrorText(kind)), kind_(kind) {}

void RaiseArithmeticError(ArithmeticErrorKind kind) { throw ArithmeticError(kind); }

void RaiseForNonFinite(long double result) {
  RaiseArithmeticError(std::isnan(result) ? ArithmeticErrorKind::InvalidOperation
                                          : ArithmeticErrorKind::Overflow);
}

namespace {
Extended CheckedResult(long double r) {
  if (!std::isfinite(r)) RaiseForNonFinite(r);
  return r;
}
}  // namespace

Extended Exp(Extended x) { return CheckedResult(std::exp(x.value())); }

Extended Ln(Extended x) {
  // Zero is tested by itself, because log(0) gives minus infinity, which CheckedResult would
  // report as an overflow. Negative zero compares equal and is caught too.
  if (x.value() == 0) RaiseArithmeticError(ArithmeticErrorKind::DivisionByZero);
  if (x.value() < 0) RaiseArithmeticError(ArithmeticErrorKind::InvalidOperation);
  return CheckedResult(std::log(x.value()));
}

Extended Sqrt(Extended x) {
  if (x.value() < 0) RaiseArithmeticError(ArithmeticErrorKind::InvalidOperation);
  // Needs no check for overflow: the root of a finite number is finite.
  return std::sqrt(x.value());
}

Extended ArcTan2(Extended y, Extended x) { return std::atan2(y.value(), x.value()); }

void SinCos(Extended theta, Extended& sine, Extended& cosine) {
  long double s = 0, c = 0;
  ::sincosl(theta.value(), &s, &c);
  sine = s;
  cosine = c;
}

Extended Trunc(Extended x) { return std::trunc(x.value()); }

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t r = 0;
  // The builtin returns true when the exact sum does not fit, so 2147483647 + 1 raises instead of
  // wrapping.
  if (__builtin_add_overflow(a, b, &r)) RaiseArithmeticError(ArithmeticErrorKind::IntegerOverflow);
  return r;
}

#pragma once

// Extended (80-bit) arithmetic that raises errors the way a trapping x87 FPU
// does: overflow, division by zero and invalid operations stop the computation
// at the operation that met them, while underflow quietly goes to zero.
//
// Every engine computation runs on `Extended` values. Each operation checks its
// own result, so the error reported is always the first one the computation
// met, and no flag state is carried between computations.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the engine needs the 80-bit extended type (64-bit mantissa)");

enum class ArithmeticErrorKind {
  Overflow,          // "Floating point overflow"
  DivisionByZero,    // "Floating point division by zero"
  InvalidOperation,  // "Invalid floating point operation"
  IntegerOverflow,   // "Integer overflow"
  RangeCheck,        // "Range check error"
};

const char* ArithmeticErrorText(ArithmeticErrorKind kind);

class ArithmeticError : public std::runtime_error {
 public:
  explicit ArithmeticError(ArithmeticErrorKind kind);
  ArithmeticErrorKind kind() const { return kind_; }

 private:
  ArithmeticErrorKind kind_;
};

[[noreturn]] void RaiseArithmeticError(ArithmeticErrorKind kind);

// Raises for a non-finite result of an operation on finite operands: an
// infinity is an overflow, a NaN an invalid operation.
[[noreturn]] void RaiseForNonFinite(long double result);

class Extended {
 public:
  constexpr Extended() = default;
  constexpr Extended(long double v) : v_(v) {}  // NOLINT: implicit by design
  constexpr long double value() const { return v_; }

  friend Extended operator+(Extended a, Extended b) { return Checked(a.v_ + b.v_); }
  friend Extended operator-(Extended a, Extended b) { return Checked(a.v_ - b.v_); }
  friend Extended operator*(Extended a, Extended b) { return Checked(a.v_ * b.v_); }
  friend Extended operator/(Extended a, Extended b) {
    if (b.v_ == 0) [[unlikely]]
      RaiseArithmeticError(a.v_ == 0 ? ArithmeticErrorKind::InvalidOperation
                                     : ArithmeticErrorKind::DivisionByZero);
    return Checked(a.v_ / b.v_);
  }
  Extended operator-() const { return Extended(-v_); }

  friend constexpr bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend constexpr auto operator<=>(Extended a, Extended b) { return a.v_ <=> b.v_; }

 private:
  static Extended Checked(long double r) {
    if (!std::isfinite(r)) [[unlikely]]
      RaiseForNonFinite(r);
    return Extended(r);
  }
  long double v_ = 0;
};

// For the engine's long product loops: the loop runs on plain long double and
// its result is checked once at the end. Only for loops in which no step can
// bring an infinity or a NaN back to a finite value (multiplications by and
// divisions by finite numbers of at least 1 in magnitude): there the end check
// raises exactly the error that checking every step would, and the values are
// the same bits, without a test and a branch on each step's critical path.
inline Extended CheckedLoopResult(long double r) {
  if (!std::isfinite(r)) [[unlikely]]
    RaiseForNonFinite(r);
  return Extended(r);
}

// The run-time library's routines, with the errors the platform raises.
Extended Exp(Extended x);            // overflow when the result leaves the range
Extended Ln(Extended x);             // 0: division by zero; negative: invalid
Extended Sqrt(Extended x);           // negative: invalid
Extended ArcTan2(Extended y, Extended x);
void SinCos(Extended theta, Extended& sine, Extended& cosine);
Extended Trunc(Extended x);          // integer part, as an extended value

// 32-bit integer arithmetic with overflow checking ("Integer overflow").
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);

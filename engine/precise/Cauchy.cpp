// The Cauchy distribution with location x0 and scale gamma: P(X > x) =
// atan(1 / z) / pi for z = (x - x0) / gamma >= 0 (atan2, so that a far tail
// keeps its digits), and the other side by symmetry; its quantiles
// x0 + gamma cot(pi p), through tan(pi (1/2 - p)) near the centre. It has
// neither a mean nor a variance.

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/precise/Families.h"

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

class PreciseCauchy {
 public:
  PreciseCauchy(long double location, long double scale) : x0_(location), gamma_(scale) {}
  long double Below(long double x) const {
    const long double z = Standardised(x);
    return z <= 0 ? Tail(-z) : 1 - Tail(z);
  }
  long double Above(long double x) const {
    const long double z = Standardised(x);
    return z >= 0 ? Tail(z) : 1 - Tail(-z);
  }
  long double Median() const { return x0_; }
  long double LowerQuantile(long double p) const { return std::fma(gamma_, -UpperZ(p), x0_); }
  long double UpperQuantile(long double p) const { return std::fma(gamma_, UpperZ(p), x0_); }
  long double Density(long double x) const {
    const long double z = Standardised(x);
    return 1 / (Pi * gamma_ * (1 + z * z));
  }
  long double SupportLow() const { return -std::numeric_limits<long double>::infinity(); }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return std::nullopt; }
  std::optional<long double> Variance() const { return std::nullopt; }

 private:
  // P(Z > t) for t >= 0.
  static long double Tail(long double t) { return std::atan2(1.0L, t) / Pi; }
  // The z with P(Z > z) = p.
  static long double UpperZ(long double p) {
    if (p > 0.5L) return -UpperZ(1 - p);  // 1 - p is exact here
    if (p < 0.25L) return 1 / std::tan(Pi * p);
    return std::tan(Pi * (0.5L - p));  // 1/2 - p is exact here
  }
  long double Standardised(long double x) const {
    const long double difference = x - x0_;
    if (std::isfinite(difference)) return difference / gamma_;
    return x / gamma_ - x0_ / gamma_;
  }
  long double x0_, gamma_;
};

}  // namespace

std::unique_ptr<Distribution> MakeCauchy(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseCauchy>>(PreciseCauchy(parameters[0].asFloat, parameters[1].asFloat));
}

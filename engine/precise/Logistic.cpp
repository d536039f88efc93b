// The logistic distribution with location mu and scale s: P(X <= x) =
// 1 / (1 + exp(-z)) and P(X > x) = 1 / (1 + exp(z)) with z = (x - mu) / s,
// each a tail of its own; its quantiles mu + s ln(p / (1 - p)).

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/precise/Families.h"

namespace {

class PreciseLogistic {
 public:
  PreciseLogistic(long double location, long double scale) : mu_(location), s_(scale) {}
  long double Below(long double x) const { return 1 / (1 + std::exp(-Standardised(x))); }
  long double Above(long double x) const { return 1 / (1 + std::exp(Standardised(x))); }
  long double Median() const { return mu_; }
  long double LowerQuantile(long double p) const { return std::fma(s_, std::log(p) - std::log1p(-p), mu_); }
  long double UpperQuantile(long double p) const { return std::fma(s_, std::log1p(-p) - std::log(p), mu_); }
  long double Density(long double x) const {
    const long double e = std::exp(-std::fabs(Standardised(x)));
    return e / (s_ * (1 + e) * (1 + e));
  }
  long double SupportLow() const { return -std::numeric_limits<long double>::infinity(); }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return mu_; }
  std::optional<long double> Variance() const { return s_ * s_ * (std::numbers::pi_v<long double> * std::numbers::pi_v<long double>) / 3; }

 private:
  // (x - mu) / s, also where x - mu alone would leave the extended range.
  long double Standardised(long double x) const {
    const long double difference = x - mu_;
    if (std::isfinite(difference)) return difference / s_;
    return x / s_ - mu_ / s_;
  }
  long double mu_, s_;
};

}  // namespace

std::unique_ptr<Distribution> MakeLogistic(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseLogistic>>(
      PreciseLogistic(parameters[0].asFloat, parameters[1].asFloat));
}

// The Weibull distribution with shape k and scale lambda: P(X > x) =
// exp(-(x / lambda)^k) and P(X <= x) = -expm1(-(x / lambda)^k), each to its
// last digits; its quantiles in closed form, lambda (-ln P(X > x))^(1/k).

#include <cmath>
#include <limits>

#include <boost/math/special_functions/gamma.hpp>

#include "engine/precise/Families.h"
#include "engine/precise/MathPolicy.h"

using precise_math::policy;

namespace {

class PreciseWeibull {
 public:
  PreciseWeibull(long double shape, long double scale) : k_(shape), lambda_(scale) {}
  long double Below(long double x) const {
    if (!(x > 0)) return 0;
    return -std::expm1(-Power(x));
  }
  long double Above(long double x) const {
    if (!(x > 0)) return 1;
    return std::exp(-Power(x));
  }
  long double Median() const { return lambda_ * std::pow(std::log(2.0L), 1 / k_); }
  long double LowerQuantile(long double p) const { return lambda_ * std::pow(-std::log1p(-p), 1 / k_); }
  long double UpperQuantile(long double p) const { return lambda_ * std::pow(-std::log(p), 1 / k_); }
  long double Density(long double x) const {
    if (x == 0) return k_ < 1 ? INFINITY : k_ == 1 ? 1 / lambda_ : 0;  // a pole below shape 1
    if (!(x > 0) || std::isinf(x)) return 0;
    const long double u = Power(x);
    return k_ / x * u * std::exp(-u);
  }
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  // lambda Gamma(1 + 1/k) and lambda^2 (Gamma(1 + 2/k) - Gamma(1 + 1/k)^2).
  std::optional<long double> Mean() const { return Finite(lambda_ * boost::math::tgamma(1 + 1 / k_, policy)); }
  std::optional<long double> Variance() const {
    const long double g1 = boost::math::tgamma(1 + 1 / k_, policy), g2 = boost::math::tgamma(1 + 2 / k_, policy);
    return Finite(lambda_ * lambda_ * (g2 - g1 * g1));
  }

 private:
  long double Power(long double x) const { return std::pow(x / lambda_, k_); }
  static std::optional<long double> Finite(long double v) {
    if (std::isfinite(v)) return v;
    return std::nullopt;
  }
  long double k_, lambda_;
};

}  // namespace

std::unique_ptr<Distribution> MakeWeibull(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseWeibull>>(
      PreciseWeibull(parameters[0].asFloat, parameters[1].asFloat));
}

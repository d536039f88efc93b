// The log-normal distribution: ln X is normal with mean mu and standard
// deviation sigma, so P(X <= x) = P(Z <= (ln x - mu) / sigma), every tail
// through the normal distribution's own tail.

#include <cmath>
#include <limits>

#include "engine/precise/Families.h"
#include "engine/precise/Normal.h"

namespace {

class PreciseLogNormal {
 public:
  PreciseLogNormal(long double mu, long double sigma) : mu_(mu), sigma_(sigma), normal_(mu, sigma) {}
  long double Below(long double x) const {
    if (!(x > 0)) return 0;
    return normal_.Below(std::log(x));
  }
  long double Above(long double x) const {
    if (!(x > 0)) return 1;
    return normal_.Above(std::log(x));
  }
  long double Median() const { return std::exp(mu_); }
  // Beyond the extended range the exponential is infinite (out of range) or
  // 0 (below the smallest number).
  long double LowerQuantile(long double p) const { return std::exp(normal_.LowerQuantile(p)); }
  long double UpperQuantile(long double p) const { return std::exp(normal_.UpperQuantile(p)); }
  long double Density(long double x) const {
    if (!(x > 0) || std::isinf(x)) return 0;
    return normal_.Density(std::log(x)) / x;
  }
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  // exp(mu + sigma^2 / 2) and (exp(sigma^2) - 1) exp(2 mu + sigma^2).
  std::optional<long double> Mean() const { return Finite(std::exp(mu_ + sigma_ * sigma_ / 2)); }
  std::optional<long double> Variance() const {
    const long double s2 = sigma_ * sigma_;
    return Finite(std::expm1(s2) * std::exp(2 * mu_ + s2));
  }

 private:
  static std::optional<long double> Finite(long double v) {
    if (std::isfinite(v)) return v;
    return std::nullopt;
  }
  long double mu_, sigma_;
  PreciseNormal normal_;
};

}  // namespace

std::unique_ptr<Distribution> MakeLogNormal(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseLogNormal>>(
      PreciseLogNormal(parameters[0].asFloat, parameters[1].asFloat));
}

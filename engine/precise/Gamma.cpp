// The gamma distribution with shape k and scale theta: P(X <= x) =
// P(k, x / theta), the regularised incomplete gamma function, whose tails
// engine/precise/IncompleteGammaBeta.h gives to the last digits. Its
// quantiles are those of the chi-square distribution with 2k degrees of
// freedom (the same incomplete gamma function), scaled.

#include <cmath>
#include <limits>

#include "engine/precise/ChiSquare.h"
#include "engine/precise/Families.h"

namespace {

class PreciseGamma {
 public:
  PreciseGamma(long double shape, long double scale) : scale_(scale), gamma_(shape), chiSquare_(2 * shape) {}
  Tails At(long double x) const {
    if (!(x > 0)) return {0, 1};
    return gamma_.At(x / scale_);
  }
  long double Below(long double x) const { return At(x).below; }
  long double Above(long double x) const { return At(x).above; }
  long double LowerQuantile(long double p) const { return chiSquare_.LowerQuantile(p) / 2 * scale_; }
  long double UpperQuantile(long double p) const { return chiSquare_.UpperQuantile(p) / 2 * scale_; }
  long double Density(long double x) const {
    const long double k = gamma_.Shape();
    if (x == 0) return k < 1 ? INFINITY : k == 1 ? 1 / scale_ : 0;  // a pole below shape 1
    if (!(x > 0) || std::isinf(x)) return 0;
    return gamma_.Density(x / scale_) / scale_;
  }
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return std::numeric_limits<long double>::infinity(); }
  std::optional<long double> Mean() const { return gamma_.Shape() * scale_; }
  std::optional<long double> Variance() const { return gamma_.Shape() * scale_ * scale_; }

 private:
  long double scale_;
  IncompleteGamma gamma_;
  PreciseChiSquare chiSquare_;
};

}  // namespace

std::unique_ptr<Distribution> MakeGamma(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseGamma>>(PreciseGamma(parameters[0].asFloat, parameters[1].asFloat));
}

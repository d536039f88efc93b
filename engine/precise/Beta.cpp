// The beta distribution with shapes alpha and beta on [0, 1]: P(X <= x) =
// I_x(alpha, beta), the regularised incomplete beta function of
// engine/precise/IncompleteGammaBeta.h, at a point whose distance from the
// mean is formed from x itself, so that large shapes keep their digits. Its
// quantiles are those of the F distribution with 2 alpha and 2 beta degrees
// of freedom (the same function at x = alpha f / (alpha f + beta)), mapped
// to [0, 1].

#include <cmath>

#include "engine/precise/Families.h"
#include "engine/precise/FisherF.h"

namespace {

class PreciseBeta {
 public:
  PreciseBeta(long double alpha, long double beta) : a_(alpha), b_(beta), beta_(alpha, beta), f_(2 * alpha, 2 * beta) {
    // a + b = sum_ + sumLow exactly (Knuth's two-sum).
    sum_ = a_ + b_;
    const long double bPart = sum_ - a_;
    sumLow_ = (a_ - (sum_ - bPart)) + (b_ - bPart);
  }
  Tails At(long double x) const {
    if (!(x > 0)) return {0, 1};
    if (!(x < 1)) return {1, 0};
    return beta_.At(PointAt(x));
  }
  long double Below(long double x) const { return At(x).below; }
  long double Above(long double x) const { return At(x).above; }
  long double LowerQuantile(long double p) const { return FromF(f_.LowerQuantile(p)); }
  long double UpperQuantile(long double p) const { return FromF(f_.UpperQuantile(p)); }
  long double Density(long double x) const {
    // At the ends: a pole below shape 1, the other shape at shape 1.
    if (x == 0) return a_ < 1 ? INFINITY : a_ == 1 ? b_ : 0;
    if (x == 1) return b_ < 1 ? INFINITY : b_ == 1 ? a_ : 0;
    if (!(x > 0 && x < 1)) return 0;
    const BetaPoint point = PointAt(x);
    return beta_.Prefix(point) / (point.x * point.y);
  }
  long double SupportLow() const { return 0; }
  long double SupportHigh() const { return 1; }
  std::optional<long double> Mean() const { return a_ / sum_; }
  std::optional<long double> Variance() const { return a_ / sum_ * (b_ / sum_) / (sum_ + 1); }

 private:
  // x, 1 - x and d = (a + b) x - a, each with its own digits.
  BetaPoint PointAt(long double x) const {
    return {x, 1 - x, std::fma(sum_, x, -a_) + sumLow_ * x};
  }
  // The x of an F quantile: r / (1 + r) with r = a f / b.
  long double FromF(long double f) const {
    if (std::isinf(f)) return 1;
    const long double r = a_ * f / b_;
    return r <= 1 ? r / (1 + r) : 1 / (1 + 1 / r);
  }

  long double a_, b_, sum_ = 0, sumLow_ = 0;
  IncompleteBeta beta_;
  PreciseFisherF f_;
};

}  // namespace

std::unique_ptr<Distribution> MakeBeta(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseBeta>>(PreciseBeta(parameters[0].asFloat, parameters[1].asFloat));
}

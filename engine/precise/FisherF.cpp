#include "engine/precise/FisherF.h"

#include "engine/precise/Families.h"

#include <algorithm>
#include <cmath>

#include "engine/precise/Normal.h"
#include "engine/precise/RefinedQuantile.h"

// ---------------------------------------------------------------------------
// F distribution: the incomplete beta function at x = nu1 f / (nu1 f + nu2).
// With a = nu1 / 2, b = nu2 / 2 and r = a f / b: x = r / (1 + r),
// y = 1 / (1 + r) and the distance from the mean d = b x - a y =
// a (f - 1) / (1 + r), with f - 1 exact near f = 1, where the tails of large
// a and b depend on its every digit.
//
// Its quantiles start, for a wide distribution, from the Cornish-Fisher
// approximation of d with the beta distribution's skewness; otherwise from
// Paulson's approximation (Abramowitz and Stegun 26.6.15), or, in a tail
// too far out for it, from the leading term of the tail, I_x(a, b) ~
// x^a / (a B(a, b)) as x -> 0 (and the same for I_y(b, a)). (Boost's
// inverse of I takes 10 to 300 microseconds and throws at the edges of the
// extended range.)
// ---------------------------------------------------------------------------
namespace {

constexpr long double CornishFisherFrom = 64;  // the spread of d

}  // namespace

BetaPoint PreciseFisherF::PointAt(long double f) const {
  const long double r = a_ / b_ * f;
  if (r <= 1) {
    BetaPoint point{r / (1 + r), 1 / (1 + r), a_ * (f - 1) / (1 + r)};
    if (point.x == 0) point.logX = std::log(a_) - std::log(b_) + std::log(f);
    return point;
  }
  const long double s = 1 / r;  // b / (a f)
  BetaPoint point{1 / (1 + s), s / (1 + s), b_ * ((f - 1) / f) / (1 + s)};
  if (point.y == 0) point.logY = std::log(b_) - std::log(a_) - std::log(f);
  return point;
}

Tails PreciseFisherF::At(long double f) const {
  if (!(f > 0)) return {0, 1};
  if (std::isinf(f)) return {1, 0};
  return beta_.At(PointAt(f));
}

// Paulson: z = (A u - B) / sqrt(c2 u^2 + c1) with u = f^(1/3), c = 2 / (9 nu)
// and A = 1 - c2, B = 1 - c1 is close to a standard normal. Solved for u
// given the normal quantile z; 0 where the tail is too far out for it.
long double PreciseFisherF::PaulsonStart(bool upper, long double p) const {
  const long double c1 = 1 / (9 * a_), c2 = 1 / (9 * b_);  // 2 / (9 nu) with nu = 2a, 2b
  const long double A = 1 - c2, B = 1 - c1;
  const long double z = (upper ? 1 : -1) * StandardNormalUpperQuantile(p), z2 = z * z;
  const long double q2 = A * A - z2 * c2, q0 = B * B - z2 * c1;  // q2 u^2 - 2 A B u + q0 = 0
  const long double discriminant = A * A * B * B - q2 * q0;
  if (!(q2 > 0) || !(discriminant >= 0)) return 0;
  // The root on z's side: A u - B has the sign of z.
  const long double u = (A * B + (z >= 0 ? 1 : -1) * std::sqrt(discriminant)) / q2;
  if (!(u > 0) || (A * u - B) * z < 0) return 0;
  return u * u * u;
}

long double PreciseFisherF::LowerQuantile(long double p) const {
  return p > 0.5L ? Quantile(true, 1 - p) : Quantile(false, p);
}

long double PreciseFisherF::UpperQuantile(long double p) const {
  return p > 0.5L ? Quantile(false, 1 - p) : Quantile(true, p);
}

long double PreciseFisherF::Quantile(bool upper, long double p) const {
  long double start = 0;
  if (beta_.OwnTails() && beta_.Spread() > CornishFisherFrom) {
    const long double spread = beta_.Spread(), n = a_ + b_;
    const long double skewness = 2 * (b_ - a_) * std::sqrt(n + 1) / ((n + 2) * std::sqrt(a_) * std::sqrt(b_));
    const long double z = (upper ? 1 : -1) * StandardNormalUpperQuantile(p);
    const long double d = std::clamp(spread * (z + skewness * (z * z - 1) / 6), -a_ / 2, b_ / 2);
    start = b_ / a_ * ((a_ + d) / (b_ - d));
  } else {
    start = PaulsonStart(upper, p);
    if (!(start > 0) || !std::isfinite(start)) {
      const long double logBeta = beta_.LogBeta();
      const long double logRatio = std::log(b_) - std::log(a_), logP = std::log(p);
      start = std::exp(upper ? logRatio - (logP + std::log(b_) + logBeta) / b_
                             : logRatio + (logP + std::log(a_) + logBeta) / a_);
      if (std::isnan(start)) start = 1;
    }
  }
  return RefinedQuantile(
      start, p, upper, [&](long double f) { return upper ? At(f).above : At(f).below; },
      [&](long double f) { return beta_.Prefix(PointAt(f)); });
}

// The density through the incomplete beta function's prefix:
// f(f) = x^a y^b / (B(a, b) f).
long double PreciseFisherF::Density(long double f) const {
  if (f == 0) return a_ < 1 ? INFINITY : a_ == 1 ? 1 : 0;  // a pole below two numerator degrees of freedom
  if (!(f > 0) || std::isinf(f)) return 0;
  return beta_.Prefix(PointAt(f)) / f;
}

std::optional<long double> PreciseFisherF::Mean() const {
  if (b_ > 1) return b_ / (b_ - 1);  // nu2 / (nu2 - 2)
  return std::nullopt;
}

std::optional<long double> PreciseFisherF::Variance() const {
  if (!(b_ > 2)) return std::nullopt;
  // 2 nu2^2 (nu1 + nu2 - 2) / (nu1 (nu2 - 2)^2 (nu2 - 4)) with nu = 2a, 2b.
  const long double m = b_ / (b_ - 1);
  return m * m * (a_ + b_ - 1) / (a_ * (b_ - 2));
}

std::unique_ptr<Distribution> MakeFisherF(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseFisherF>>(PreciseFisherF(parameters[0].asFloat, parameters[1].asFloat));
}

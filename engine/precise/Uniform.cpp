// The uniform distribution on [L, U]: P(X <= x) = (x - L) / (U - L).

#include <cmath>
#include <limits>

#include "engine/precise/Families.h"
#include "engine/precise/Probability.h"

namespace {

// Turns a point into tail probabilities by its distance from an end of the interval over the
// width, and inverts this for quantiles. The constructor fixes the width and whether it is halved;
// Distance and Density follow that flag, so their ratios keep the true scale.
class PreciseUniform {
 public:
  PreciseUniform(long double low, long double high) : low_(low), high_(high), width_(high - low) {
    // A width beyond the extended range is carried at half its size.
    if (!std::isfinite(width_)) halved_ = true, width_ = high / 2 - low / 2;
  }
  long double Below(long double x) const {
    // Together the two bounds checks keep a zero width from ever being a divisor.
    if (!(x > low_)) return 0;
    if (!(x < high_)) return 1;
    return ClampProbability(Distance(low_, x) / width_);
  }
  // Measured from the high end, not as 1 - Below, so a small upper tail keeps its digits: on [2,
  // 10], x = 4 gives 6 / 8 = 0.75.
  long double Above(long double x) const {
    if (!(x < high_)) return 0;
    if (!(x > low_)) return 1;
    return ClampProbability(Distance(x, high_) / width_);
  }
  // Halving before adding keeps the sum of two huge ends from overflowing.
  long double Median() const { return low_ / 2 + high_ / 2; }
  long double LowerQuantile(long double p) const { return Clamped(low_ + p * Width()); }
  long double UpperQuantile(long double p) const { return Clamped(high_ - p * Width()); }
  long double Density(long double x) const {
    if (!(x >= low_ && x <= high_)) return 0;
    // With width_ = w / 2, 0.5 / width_ is again 1 / w.
    return halved_ ? 0.5L / width_ : 1 / width_;
  }
  long double SupportLow() const { return low_; }
  long double SupportHigh() const { return high_; }
  std::optional<long double> Mean() const { return Median(); }
  std::optional<long double> Variance() const {
    const long double w = Width();
    return w * w / 12;
  }

 private:
  // to - from, at half its size where the width is.
  long double Distance(long double from, long double to) const { return halved_ ? to / 2 - from / 2 : to - from; }
  long double Width() const { return halved_ ? 2 * width_ : width_; }
  // Rounding in the quantiles' sums could step just past an end.
  long double Clamped(long double x) const { return std::fmin(std::fmax(x, low_), high_); }

  long double low_, high_, width_;
  bool halved_ = false;
};

}  // namespace

std::unique_ptr<Distribution> MakeUniform(const FieldValue* parameters) {
  return std::make_unique<ContinuousModel<PreciseUniform>>(
      PreciseUniform(parameters[0].asFloat, parameters[1].asFloat));
}

#include "engine/precise/SaddlePoint.h"

#include <boost/math/special_functions/gamma.hpp>

#include "engine/precise/MathPolicy.h"

using precise_math::policy;

// ln(n!) - ((n + 1/2) ln n - n + ln sqrt(2 pi)) for n > 0: a table for the
// whole numbers up to 30, the Stirling series (Abramowitz and Stegun 6.1.41)
// above them and from 15 on, where its next term is below 1e-19; below 15
// from ln Gamma itself (an absolute error of a few 1e-18).
long double StirlingError(long double n) {
  static constexpr long double Table[] = {
      0,  // unused
      8.106146679532725821967026e-2L, 4.134069595540929409382208e-2L, 2.767792568499833914878929e-2L,
      2.079067210376509311152277e-2L, 1.664469118982119216319487e-2L, 1.387612882307074799874573e-2L,
      1.189670994589177009505572e-2L, 1.041126526197209649747857e-2L, 9.255462182712732917728637e-3L,
      8.330563433362871256469319e-3L, 7.573675487951840794972024e-3L, 6.942840107209529865664153e-3L,
      6.408994188004207068439631e-3L, 5.951370112758847735624416e-3L, 5.554733551962801371038690e-3L,
      5.207655919609640440717997e-3L, 4.901395948434737860716818e-3L, 4.629153749334028592427213e-3L,
      4.385560249232324268287736e-3L, 4.166319691996922457462923e-3L, 3.967954218640859617287637e-3L,
      3.787618068444434577866677e-3L, 3.622960224683094707381198e-3L, 3.472021382978766962945115e-3L,
      3.333155636728092875807019e-3L, 3.204970228055038011184157e-3L, 3.086278682608777063256241e-3L,
      2.976063983550408826021163e-3L, 2.873449362352466387552351e-3L, 2.777674929752693603594904e-3L,
  };
  if (n <= 30 && n == std::floor(n)) return Table[static_cast<int>(n)];
  if (n < 15) return boost::math::lgamma(n + 1, policy) - (n + 0.5L) * std::log(n) + n - LnTwoPi / 2;
  const long double r = 1 / n, r2 = r * r;
  return r * (1.0L / 12 - r2 * (1.0L / 360 - r2 * (1.0L / 1260 - r2 * (1.0L / 1680 -
         r2 * (1.0L / 1188 - r2 * (691.0L / 360360 - r2 * (1.0L / 156)))))));
}

// bd0(x, m) = x ln(x / m) + m - x for x, m > 0, without cancellation: near
// x = m by the series 2x sum v^(2j+1) / (2j + 1) - (x - m) with
// v = (x - m) / (x + m), which for |v| < 1/2 needs at most some 30 terms.
long double DevianceTerm(long double x, long double m) {
  const long double d = x - m, s = x + m;
  if (std::fabs(d) < s / 2) {
    long double v = d / s;
    long double sum = d * v, e = 2 * x * v;
    v = v * v;
    for (int j = 1; j < 100; ++j) {
      e *= v;
      const long double next = sum + e / (2 * j + 1);
      if (next == sum) break;
      sum = next;
    }
    return sum;
  }
  const long double ratio = x / m;
  const long double logRatio = std::isnormal(ratio) && std::isfinite(ratio) ? std::log(ratio) : std::log(x) - std::log(m);
  return x * logRatio + (m - x);
}


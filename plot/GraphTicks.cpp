#include "plot/GraphTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "controls/KyvoConvert.h"

// ---------------------------------------------------------------------------
// Nice numbers for graph labels (Heckbert, "Nice numbers for graph labels",
// Graphics Gems, 1990): steps of 1, 2 and 5 times a power of ten, tried from
// the finest the labels could fit in upwards, the first that fits taken.
// ---------------------------------------------------------------------------

namespace {

// mantissa × 10^exponent, and i times it, formed so that small steps do not
// collect rounding (0.1 × 3 is formed as 3 / 10).
double Scaled(double m, int exponent) {
  return exponent >= 0 ? m * std::pow(10.0, exponent) : m / std::pow(10.0, -exponent);
}

struct Step {
  int mantissa;
  int exponent;
  double Size() const { return Scaled(mantissa, exponent); }
  Step Next() const {
    if (mantissa == 5) return {1, exponent + 1};
    return {mantissa == 1 ? 2 : 5, exponent};
  }
};

// The smallest nice step at least size.
Step NiceStepAtLeast(double size) {
  int exponent = static_cast<int>(std::floor(std::log10(size)));
  for (Step s{1, exponent - 1};; s = s.Next())
    if (s.Size() >= size * (1 - 1e-12)) return s;
}

}  // namespace

namespace {

constexpr int MostFixedDecimals = 4;
constexpr double FixedBelow = 1e7;

bool ScientificAxis(int exponent, double largest) { return -exponent > MostFixedDecimals || largest >= FixedBelow; }

}  // namespace

QString TickLabel(double x, int exponent, double largest) {
  if (!ScientificAxis(exponent, largest)) return FloatToFixedText(x, std::max(-exponent, 0));
  if (x == 0) return QStringLiteral("0");
  // The digits down to the step's, less the zeros that end them (1E8, not
  // 1.0E8, among steps of 1E7).
  const int own = static_cast<int>(std::floor(std::log10(std::fabs(x)) + 1e-12));
  int digits = own - exponent;
  for (double steps = std::round(std::fabs(x) / std::pow(10.0, exponent)); digits > 0 && std::fmod(steps, 10) == 0;
       steps /= 10)
    --digits;
  return ScientificText(x, std::clamp(digits, 0, 17));
}

std::vector<GraphTick> ChooseValueTicks(double top, double pixels, double spacing) {
  std::vector<GraphTick> ticks;
  if (!(top > 0) || !std::isfinite(top) || !(pixels > 0) || !(spacing > 0)) return ticks;
  const Step step = NiceStepAtLeast(top * spacing / pixels);
  const double size = step.Size();
  const double last = std::floor(top / size + 1e-9);
  if (!(last >= 1) || last > 1000) return ticks;
  for (double i = 0; i <= last; ++i) {
    const double y = step.exponent >= 0 ? i * size : i * step.mantissa / std::pow(10.0, -step.exponent);
    ticks.push_back({y, TickLabel(y, step.exponent, top)});
  }
  return ticks;
}

std::vector<GraphTick> ChooseTicks(double from, double to, bool wholeNumbers, const TickRoom& room,
                                   const TextWidth& textWidth) {
  std::vector<GraphTick> none;
  const double span = to - from;
  if (!(span > 0) || !std::isfinite(span) || !(room.width > 0)) return none;
  const double pixelsPerUnit = room.width / span;

  // The finest step worth trying leaves room for one digit and the gap; a
  // step too fine fails at its second label.
  Step step = NiceStepAtLeast((textWidth(QStringLiteral("0")) + room.gap) / pixelsPerUnit);
  if (wholeNumbers && step.exponent < 0) step = {1, 0};

  std::vector<GraphTick> single;
  for (int tries = 0; tries < 64; ++tries, step = step.Next()) {
    const double size = step.Size();
    const double first = std::ceil(from / size - 1e-9), last = std::floor(to / size + 1e-9);
    if (last - first > room.width) continue;  // more ticks than pixels
    // A tick at an end whose label does not fit there is left out; the others
    // must keep apart.
    std::vector<GraphTick> ticks;
    double previousRight = -1e300;
    bool fits = true;
    for (double i = first; i <= last && fits; ++i) {
      double x = step.exponent >= 0 ? i * size : i * step.mantissa / std::pow(10.0, -step.exponent);
      if (x == 0) x = 0;  // no "-0"
      const QString label = TickLabel(x, step.exponent, std::max(std::fabs(from), std::fabs(to)));
      const double centre = (x - from) * pixelsPerUnit, half = textWidth(label) / 2;
      if (centre - half < -room.leftSlack) {
        if (ticks.empty()) continue;
        fits = false;
      }
      if (centre + half > room.width + room.rightSlack) {
        if (i + 1 > last) break;
        fits = false;
      }
      fits = fits && centre - half >= previousRight + room.gap;
      previousRight = centre + half;
      ticks.push_back({x, label});
    }
    if (!fits) continue;
    if (ticks.size() >= 2) return ticks;
    if (ticks.size() == 1 && single.empty()) single = ticks;
    if (ticks.empty() || size > 10 * span) break;
  }
  return single;
}

#pragma once

// The x-range a density is shown over, in the graph and in the default rows
// of its table: the tails beyond it hold 1e-4 together; a heavy tail is cut
// where it stops showing, no further than 8 interquartile ranges from the
// median, but never inside the central 98 % (a pole can crowd the quartiles
// into a sliver next to it), and no further than 32 interquartile ranges
// (the heaviest tails, Student t with half a degree of freedom, would
// squeeze the shape to a spike); an end of the support close by is taken
// in. D has LowerQuantile, UpperQuantile, SupportLow and SupportHigh.

#include <algorithm>

template <class Real, class D>
void DensityRange(const D& d, Real& lo, Real& hi) {
  constexpr Real LeftOut = 1e-4, AlwaysShown = 0.01;
  constexpr Real MostInterquartileRanges = 8, FurthestInterquartileRanges = 32;
  lo = d.LowerQuantile(LeftOut / 2);
  hi = d.UpperQuantile(LeftOut / 2);
  const Real median = d.LowerQuantile(Real(0.5));
  const Real iqr = d.UpperQuantile(Real(0.25)) - d.LowerQuantile(Real(0.25));
  lo = std::max(lo, std::min(median - MostInterquartileRanges * iqr,
                             std::max(Real(d.LowerQuantile(AlwaysShown)), median - FurthestInterquartileRanges * iqr)));
  hi = std::min(hi, std::max(median + MostInterquartileRanges * iqr,
                             std::min(Real(d.UpperQuantile(AlwaysShown)), median + FurthestInterquartileRanges * iqr)));
  const Real snap = Real(0.05) * (hi - lo);
  if (lo - Real(d.SupportLow()) <= snap) lo = d.SupportLow();
  if (Real(d.SupportHigh()) - hi <= snap) hi = d.SupportHigh();
}

#pragma once

// Small helpers shared by the engine and the report margins.

// Standard deviations below this magnitude count as zero. Stored as a double:
// the double nearest 0.00001 lies slightly above it, so the extended value
// nearest 0.00001 counts as near zero while the double bound itself does not.
inline constexpr double ZeroTolerance = 0.00001;

bool IsNearZero(long double x);

// b when b >= a, else a.
long double MaxFloat(long double a, long double b);

/*
 * Compares magnitudes strictly against ZeroTolerance, and picks the larger value.
 */
#include "engine/Maths.h"

#include <cmath>

bool IsNearZero(long double x) { return std::fabs(x) < static_cast<long double>(ZeroTolerance); }

long double MaxFloat(long double a, long double b) { return b >= a ? b : a; }

#pragma once

#include <algorithm>

// A computed probability held within [0, 1].
inline long double ClampProbability(long double p) { return std::clamp(p, 0.0L, 1.0L); }

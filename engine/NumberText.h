#pragma once

// Numbers as text without any toolkit: what the command line prints, and what
// the window's conversions render before they put in the regional decimal
// separator.

#include <string>

// Fixed point with `decimals` places (at most 18), from the value rounded to
// 18 significant digits and then rounded half up at the last place shown;
// 19 or more integer digits give the scientific form (2.43290200817664E18).
// '.' is the decimal point; NaN and infinities are "NAN", "INF" and "-INF";
// no '-' on a value that rounds to zero.
std::string FloatToFixedString(long double value, int decimals);

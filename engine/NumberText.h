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

// The display rule of answers and numbers: the fixed form above where it
// shows a significant digit and the magnitude is below 1e15; otherwise, for a
// number that is not 0, the scientific form with `decimals` digits after the
// point (7.6198530E-24, 1.0000000E15; at least `shownDigits` of them, where
// a number as typed has more). An exact 0 is the fixed 0.0000000.
std::string DisplayNumberString(long double value, int decimals, int shownDigits = 0);

// The scientific form: d.dddE-x with `decimals` digits after the point,
// rounded to nearest; no '+' and no leading zeros in the exponent.
std::string ScientificString(long double value, int decimals);

// Whether the fixed form with these decimals shows a significant digit of a
// value (is not all zeros) and stays below 1e15.
bool FixedFormReads(long double value, int decimals);

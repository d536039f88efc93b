#pragma once

// Tick marks of an axis: "nice" steps (1, 2 or 5 times a power of ten) and
// labels in the regional number format that do not overlap.

#include <QString>
#include <functional>
#include <vector>

struct GraphTick {
  double x = 0;   // in data units
  QString label;  // the value with as many decimals as the step needs
};

// The room a stretch of axis gives its labels, in pixels.
struct TickRoom {
  double width = 0;                  // from the stretch's first to its last value
  double leftSlack = 0;              // how far a label may reach past its left end
  double rightSlack = 0;             // and past its right end
  double gap = 0;                    // the least space between two labels
};

using TextWidth = std::function<double(const QString&)>;

// The ticks of [from, to]: the smallest nice step whose centred labels,
// measured with textWidth, keep gap apart and stay within the room; steps of
// at least 1 for whole numbers. With no such step of two ticks or more, the
// one tick that fits, else none.
std::vector<GraphTick> ChooseTicks(double from, double to, bool wholeNumbers, const TickRoom& room,
                                   const TextWidth& textWidth);

// The label of a tick at value x for a step of mantissa × 10^exponent on an
// axis whose largest value has magnitude `largest`. The ticks of one axis
// share one form: fixed with the step's decimals, or where that would need
// more than four decimals or reach 10^7, the scientific form with as many
// digits as the step needs (0, 5.0E-31, 1.0E-30; 2E12, 4E12).
QString TickLabel(double x, int exponent, double largest);

// Ticks of a value axis from 0 up to `top`, `pixels` long, at least
// `spacing` pixels apart: 0, then nice steps.
std::vector<GraphTick> ChooseValueTicks(double top, double pixels, double spacing);

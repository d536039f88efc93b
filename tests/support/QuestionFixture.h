#pragma once

// Questions written in one line for tests and benchmarks:
//   Make(Normal, XLtA, F(10), F(2), F(13))
// with F a decimal field value and I a whole-number one.

#include <cstdint>

#include "engine/Question.h"

namespace question_fixture {

inline Question Make(int distribution, int range, FieldValue mean, FieldValue sdev, FieldValue a, FieldValue b = {},
                     int fixType = FixA) {
  Question q;
  q.distribution = distribution;
  q.range = range;
  q.mean = mean;
  q.sdev = sdev;
  q.a = a;
  q.b = b;
  q.fixType = fixType;
  return q;
}

inline FieldValue F(long double v) { return FieldValue::Float(v); }
inline FieldValue I(std::int32_t v) { return FieldValue::Integer(v); }

}  // namespace question_fixture

#pragma once

// Questions written in one line for tests and benchmarks:
//   QuestionOf(Normal, XLtA, FixA, F(10), F(2), F(13))
//   question_fixture::Make(Normal, XLtA, F(10), F(2), F(13))
// with F a decimal field value and I a whole-number one; the two values after
// the range are the kind's first two parameters (as the calculator's first two
// fields hold them).

#include <cstdint>

#include "engine/Question.h"

inline Question QuestionOf(int distribution, int range, int fixType, FieldValue first, FieldValue second,
                           FieldValue a, FieldValue b = {}) {
  Question q;
  q.distribution = distribution;
  q.range = range;
  q.fixType = fixType;
  q.parameters[0] = first;
  q.parameters[1] = second;
  q.a = a;
  q.b = b;
  return q;
}

namespace question_fixture {

inline Question Make(int distribution, int range, FieldValue first, FieldValue second, FieldValue a,
                     FieldValue b = {}, int fixType = FixA) {
  return QuestionOf(distribution, range, fixType, first, second, a, b);
}

inline FieldValue F(long double v) { return FieldValue::Float(v); }
inline FieldValue I(std::int64_t v) { return FieldValue::Integer(v); }

}  // namespace question_fixture

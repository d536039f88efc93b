/*
 * Turns a question into one call of the classic algorithms: the kind picks the case, which reads
 * its parameters by position and wraps the result in an Evaluation. Arithmetic errors are not
 * caught here; they pass up to EvaluateQuestion, which turns them into an outcome and sets the
 * classic flag.
 */
#include "engine/classic/ClassicQuestion.h"

#include <cstdint>
#include <limits>

#include "engine/classic/Statistics.h"

namespace {

Evaluation Answered(long double value) {
  Evaluation e;
  e.outcome = Evaluation::Outcome::Answered;
  e.value = value;
  return e;
}

Evaluation NothingComputed() { return Evaluation{}; }

// The classic algorithms read whole numbers as 32-bit integers.
std::int32_t Whole(const FieldValue& field) {
  // Compared in 64 bits before the cast, so 2147483648 raises the overflow error instead of
  // wrapping to a negative number.
  if (field.asInteger < std::numeric_limits<std::int32_t>::min() ||
      field.asInteger > std::numeric_limits<std::int32_t>::max())
    RaiseArithmeticError(ArithmeticErrorKind::IntegerOverflow);
  return static_cast<std::int32_t>(field.asInteger);
}

}  // namespace

Evaluation EvaluateClassicQuestion(const Question& q) {
  if (!IsRangeType(q.range)) return NothingComputed();
  const FieldValue* parameters = q.parameters;
  switch (q.distribution) {
    case Normal: {
      const long double mean = parameters[0].asFloat, sd = parameters[1].asFloat;
      return Answered(ContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat,
                                                 [&](long double x) { return NormalCDF(mean, sd, x); }));
    }
    case InverseNormal: {
      long double bound = 0;
      // Here A carries the probability and B the given end. The range is already checked, so false
      // means a two-bound range whose fix type is neither FixA nor FixB.
      if (!InverseNormalBound(q.range, q.fixType, parameters[0].asFloat, parameters[1].asFloat, q.a.asFloat,
                              q.b.asFloat, bound))
        return NothingComputed();
      return Answered(bound);
    }
    case Binomial: {
      const long double p = parameters[0].asFloat;
      // Tested before any whole number is read, so a bad p is rejected even when n or a bound
      // would overflow.
      if (p < 0 || p > 1) {
        Evaluation e;
        e.outcome = Evaluation::Outcome::Rejected;
        e.message = BinomialPRejection;
        return e;
      }
      // B is converted only for ranges 5 to 12; otherwise a leftover B beyond 32 bits would raise
      // an error for a question that ignores it.
      const std::int32_t b = UsesBoundB(q.range) ? Whole(q.b) : 0;
      return Answered(BinomialRangeProbability(q.range, Whole(parameters[1]), p, Whole(q.a), b));
    }
    case Poisson: {
      const std::int32_t b = UsesBoundB(q.range) ? Whole(q.b) : 0;
      return Answered(PoissonRangeProbability(q.range, parameters[0].asFloat, Whole(q.a), b));
    }
    case Exponential: {
      const long double mean = parameters[0].asFloat;
      return Answered(ContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat,
                                                 [&](long double x) { return ExponentialCDF(mean, x); }));
    }
    case StudentT: {
      const int nu = Whole(parameters[0]);
      return Answered(ContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat,
                                                 [&](long double x) { return StudentTCDF(nu, x); }));
    }
    default: return NothingComputed();
  }
}

#include "engine/PreciseQuestion.h"

#include <cerrno>
#include <cmath>
#include <initializer_list>

#include "engine/PreciseStatistics.h"

namespace {

Evaluation Answered(long double value) {
  Evaluation e;
  e.outcome = Evaluation::Outcome::Answered;
  e.value = value;
  return e;
}

Evaluation Rejected(const char* message) {
  Evaluation e;
  e.outcome = Evaluation::Outcome::Rejected;
  e.message = message;
  return e;
}

bool AllFinite(std::initializer_list<long double> values) {
  for (const long double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The bounds a continuous question reads: A, and B for range types 5 to 12.
bool BoundsFinite(const Question& q) { return AllFinite({q.a.asFloat, UsesBoundB(q.range) ? q.b.asFloat : 0}); }

Evaluation InverseNormalAnswer(const Question& q) {
  const long double mean = q.mean.asFloat, sd = q.sdev.asFloat, p = q.a.asFloat;
  const bool usesGiven = UsesBoundB(q.range);
  if (!AllFinite({mean, sd, p, usesGiven ? q.b.asFloat : 0})) return Rejected(NotFiniteRejection);
  if (!(sd > 0)) return Rejected(StdDevRejection);
  if (!(p > 0 && p < 1)) return Rejected(ProbabilityRejection);
  long double bound = 0;
  switch (PreciseInverseNormalBound(q.range, q.fixType, PreciseNormal(mean, sd), p, q.b.asFloat, bound)) {
    case PreciseBoundResult::Found: return Answered(bound);
    case PreciseBoundResult::NoBound: return Rejected(NoBoundRejection);
    case PreciseBoundResult::OutOfRange: return Rejected(BoundOutOfRangeRejection);
    case PreciseBoundResult::NothingComputed: break;
  }
  return Evaluation{};
}

Evaluation Evaluate(const Question& q) {
  if (!IsDistributionKind(q.distribution) || !IsRangeType(q.range)) return Evaluation{};
  switch (q.distribution) {
    case Normal: {
      const long double mean = q.mean.asFloat, sd = q.sdev.asFloat;
      if (!AllFinite({mean, sd}) || !BoundsFinite(q)) return Rejected(NotFiniteRejection);
      if (!(sd > 0)) return Rejected(StdDevRejection);
      return Answered(PreciseContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat, PreciseNormal(mean, sd)));
    }
    case InverseNormal: return InverseNormalAnswer(q);
    case Binomial: {
      const long double p = q.mean.asFloat;
      if (!(p >= 0 && p <= 1)) return Rejected(BinomialPRejection);
      const std::int32_t n = q.sdev.asInteger;
      if (n < 0) return Rejected(TrialsRejection);
      return Answered(PreciseDiscreteRangeProbability(q.range, q.a.asInteger, q.b.asInteger, PreciseBinomial(n, p)));
    }
    case Poisson: {
      const long double lambda = q.mean.asFloat;
      if (!std::isfinite(lambda)) return Rejected(NotFiniteRejection);
      if (!(lambda >= 0)) return Rejected(LambdaRejection);
      return Answered(PreciseDiscreteRangeProbability(q.range, q.a.asInteger, q.b.asInteger, PrecisePoisson(lambda)));
    }
    case Exponential: {
      const long double mean = q.mean.asFloat;
      if (!std::isfinite(mean) || !BoundsFinite(q)) return Rejected(NotFiniteRejection);
      if (!(mean > 0)) return Rejected(ExponentialMeanRejection);
      return Answered(PreciseContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat, PreciseExponential(mean)));
    }
    case StudentT: {
      if (!BoundsFinite(q)) return Rejected(NotFiniteRejection);
      const std::int32_t nu = q.mean.asInteger;
      if (nu < 1) return Rejected(DegreesOfFreedomRejection);
      return Answered(PreciseContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat, PreciseStudentT(nu)));
    }
  }
  return Evaluation{};
}

// The C library sets errno when an exponential underflows to 0; here that is
// an answer, not an error, so the caller's errno is left as it was.
class KeepErrno {
 public:
  KeepErrno() : saved_(errno) {}
  ~KeepErrno() { errno = saved_; }
  KeepErrno(const KeepErrno&) = delete;
  KeepErrno& operator=(const KeepErrno&) = delete;

 private:
  int saved_;
};

}  // namespace

Evaluation EvaluatePreciseQuestion(const Question& q) {
  const KeepErrno keep;
  return Evaluate(q);
}

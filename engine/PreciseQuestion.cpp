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

// The bounds a continuous question reads: A, and B for range types 5 to 12
// (for an inverse question the probability and the given end).
bool BoundsFinite(const Question& q) { return AllFinite({q.a.asFloat, UsesBoundB(q.range) ? q.b.asFloat : 0}); }

Evaluation BoundAnswer(PreciseBoundResult result, long double bound) {
  switch (result) {
    case PreciseBoundResult::Found: return Answered(bound);
    case PreciseBoundResult::NoBound: return Rejected(NoBoundRejection);
    case PreciseBoundResult::OutOfRange: return Rejected(BoundOutOfRangeRejection);
    case PreciseBoundResult::NothingComputed: break;
  }
  return Evaluation{};
}

// An inverse question: the parameters (checked by accept, which gives a
// rejection or nullptr), then the probability in field A and, for ranges 5
// to 12, the given end in field B.
template <class Accept, class MakeDistribution>
Evaluation InverseAnswer(const Question& q, std::initializer_list<long double> parameters, Accept accept,
                         MakeDistribution make) {
  const long double p = q.a.asFloat;
  if (!AllFinite(parameters) || !BoundsFinite(q)) return Rejected(NotFiniteRejection);
  if (const char* rejection = accept()) return Rejected(rejection);
  if (!(p > 0 && p < 1)) return Rejected(ProbabilityRejection);
  long double bound = 0;
  const PreciseBoundResult result = PreciseInverseBound(q.range, q.fixType, make(), p, q.b.asFloat, bound);
  return BoundAnswer(result, bound);
}

// A question on the probability of a range of a continuous distribution.
template <class Accept, class MakeDistribution>
Evaluation RangeAnswer(const Question& q, std::initializer_list<long double> parameters, Accept accept,
                       MakeDistribution make) {
  if (!AllFinite(parameters) || !BoundsFinite(q)) return Rejected(NotFiniteRejection);
  if (const char* rejection = accept()) return Rejected(rejection);
  return Answered(PreciseContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat, make()));
}

Evaluation Evaluate(const Question& q) {
  if (!IsDistributionKind(q.distribution) || !IsRangeType(q.range)) return Evaluation{};
  const long double mean = q.mean.asFloat, sd = q.sdev.asFloat;
  // The degrees of freedom of the t, chi-square and F: nu (nu1) in the first
  // field, nu2 of the F in the second.
  const long double nu = q.mean.asFloat, nu2 = q.sdev.asFloat;
  const auto positiveSd = [&]() -> const char* { return sd > 0 ? nullptr : StdDevRejection; };
  const auto positiveNu = [&]() -> const char* { return nu > 0 ? nullptr : DegreesOfFreedomRejection; };
  const auto positiveNus = [&]() -> const char* { return nu > 0 && nu2 > 0 ? nullptr : TwoDegreesOfFreedomRejection; };
  const auto normal = [&] { return PreciseNormal(mean, sd); };
  const auto studentT = [&] { return PreciseStudentT(nu); };
  const auto chiSquare = [&] { return PreciseChiSquare(nu); };
  const auto fisherF = [&] { return PreciseFisherF(nu, nu2); };
  switch (q.distribution) {
    case Normal: return RangeAnswer(q, {mean, sd}, positiveSd, normal);
    case InverseNormal: return InverseAnswer(q, {mean, sd}, positiveSd, normal);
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
    case Exponential:
      return RangeAnswer(q, {mean}, [&]() -> const char* { return mean > 0 ? nullptr : ExponentialMeanRejection; },
                         [&] { return PreciseExponential(mean); });
    case StudentT: return RangeAnswer(q, {nu}, positiveNu, studentT);
    case ChiSquare: return RangeAnswer(q, {nu}, positiveNu, chiSquare);
    case FisherF: return RangeAnswer(q, {nu, nu2}, positiveNus, fisherF);
    case InverseStudentT: return InverseAnswer(q, {nu}, positiveNu, studentT);
    case InverseChiSquare: return InverseAnswer(q, {nu}, positiveNu, chiSquare);
    case InverseFisherF: return InverseAnswer(q, {nu, nu2}, positiveNus, fisherF);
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

#include "engine/precise/PreciseQuestion.h"

#include <cerrno>
#include <cmath>

#include "engine/Kinds.h"
#include "engine/precise/Distribution.h"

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

// The bounds a question reads: A, and B for range types 5 to 12 (for a bound
// question the probability and the given end).
bool BoundsFinite(const Question& q) {
  return std::isfinite(q.a.asFloat) && (!UsesBoundB(q.range) || std::isfinite(q.b.asFloat));
}

Evaluation BoundAnswer(PreciseBoundResult result, long double bound) {
  switch (result) {
    case PreciseBoundResult::Found: return Answered(bound == 0 ? 0 : bound);  // never -0
    case PreciseBoundResult::NoBound: return Rejected(NoBoundRejection);
    case PreciseBoundResult::OutOfRange: return Rejected(BoundOutOfRangeRejection);
    case PreciseBoundResult::BelowSmallest: return Rejected(BoundBelowSmallestRejection);
    case PreciseBoundResult::NothingComputed: break;
  }
  return Evaluation{};
}

// A bound question: the probability in field A and, for ranges 5 to 12, the
// given end in field B.
Evaluation BoundQuestion(const Question& q, const Distribution& d) {
  const long double p = q.Probability();
  if (!(p > 0 && p < 1)) return Rejected(ProbabilityRejection);
  const long double given = d.Discrete() ? static_cast<long double>(q.GivenEnd().asInteger) : q.GivenEnd().asFloat;
  long double bound = 0;
  const PreciseBoundResult result = d.Bound(q.range, q.fixType, p, given, bound);
  Evaluation e = BoundAnswer(result, bound);
  if (e.outcome == Evaluation::Outcome::Answered && d.Discrete()) {
    // A step function reaches the probability at a whole bound, mostly with
    // some to spare: say how much the bound found gives.
    const bool findB = UsesBoundB(q.range) && q.fixType == FixA;
    const long double a = UsesBoundB(q.range) ? (findB ? given : e.value) : e.value;
    const long double b = findB ? e.value : given;
    e.hasBoundProbability = true;
    e.boundProbability = d.RangeProbability(q.range, a, b);
  }
  return e;
}

Evaluation Evaluate(const Question& q) {
  const DistributionRow* row = BaseDistribution(AnsweringKind(q));
  if (!row || !IsRangeType(q.range)) return Evaluation{};
  // The bounds of a continuous question, or a bound question's probability
  // and given end, must be finite; a discrete question's whole bounds are.
  if ((!row->discrete || AsksForBound(q)) && !BoundsFinite(q)) return Rejected(NotFiniteRejection);
  if (const char* rejection = RejectParameters(*row, q.parameters)) return Rejected(rejection);
  const std::unique_ptr<Distribution> d = row->make(q.parameters);
  if (AsksForBound(q)) return BoundQuestion(q, *d);
  if (d->Discrete()) {
    return Answered(d->RangeProbability(q.range, static_cast<long double>(q.a.asInteger),
                                        static_cast<long double>(q.b.asInteger)));
  }
  return Answered(d->RangeProbability(q.range, q.a.asFloat, q.b.asFloat));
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

#include "engine/Question.h"

#include "engine/PreciseQuestion.h"
#include "engine/Statistics.h"

namespace {

Evaluation Answered(long double value) {
  Evaluation e;
  e.outcome = Evaluation::Outcome::Answered;
  e.value = value;
  return e;
}

Evaluation NothingComputed() { return Evaluation{}; }

// Computes the answer; raises ArithmeticError from the engine.
Evaluation Evaluate(const Question& q) {
  if (!IsDistributionKind(q.distribution) || !IsRangeType(q.range)) return NothingComputed();
  switch (q.distribution) {
    case Normal: {
      const long double mean = q.mean.asFloat, sd = q.sdev.asFloat;
      return Answered(ContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat,
                                                 [&](long double x) { return NormalCDF(mean, sd, x); }));
    }
    case InverseNormal: {
      long double bound = 0;
      if (!InverseNormalBound(q.range, q.fixType, q.mean.asFloat, q.sdev.asFloat, q.a.asFloat, q.b.asFloat, bound))
        return NothingComputed();
      return Answered(bound);
    }
    case Binomial: {
      const long double p = q.mean.asFloat;
      if (p < 0 || p > 1) {
        Evaluation e;
        e.outcome = Evaluation::Outcome::Rejected;
        e.message = BinomialPRejection;
        return e;
      }
      return Answered(BinomialRangeProbability(q.range, q.sdev.asInteger, p, q.a.asInteger, q.b.asInteger));
    }
    case Poisson:
      return Answered(PoissonRangeProbability(q.range, q.mean.asFloat, q.a.asInteger, q.b.asInteger));
    case Exponential: {
      const long double mean = q.mean.asFloat;
      return Answered(ContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat,
                                                 [&](long double x) { return ExponentialCDF(mean, x); }));
    }
    case StudentT: {
      const int nu = q.mean.asInteger;
      return Answered(ContinuousRangeProbability(q.range, q.a.asFloat, q.b.asFloat,
                                                 [&](long double x) { return StudentTCDF(nu, x); }));
    }
  }
  return NothingComputed();
}

}  // namespace

Evaluation EvaluateQuestion(const Question& question) {
  if (!question.classic || !HasClassicAlgorithm(question.distribution)) return EvaluatePreciseQuestion(question);
  Evaluation e;
  try {
    e = Evaluate(question);
  } catch (const ArithmeticError& error) {
    e.outcome = Evaluation::Outcome::ArithmeticError;
    e.errorKind = error.kind();
    e.message = error.what();
  }
  e.classic = true;
  return e;
}

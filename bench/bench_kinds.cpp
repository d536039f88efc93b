// The ten kinds added to the table (uniform to hypergeometric) and the bound
// of every discrete kind: for each kind, questions of every range type with
// bounds from the middle to the far tails, and its bound questions, at
// everyday parameters and at heavy ones. Each benchmark reports the time of
// one question (the mean over its set).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Kinds.h"
#include "engine/Question.h"
#include "engine/precise/Distribution.h"

namespace {

struct KindCase {
  const char* name;
  std::vector<FieldValue> parameters;
};

const auto F = FieldValue::Float;
const auto I = FieldValue::Integer;

// The kinds with everyday and heavy parameters.
const std::vector<KindCase>& Cases() {
  static const std::vector<KindCase> cases = {
      {"uniform", {F(-3), F(8)}},
      {"log-normal", {F(1), F(0.5L)}},
      {"log-normal", {F(0), F(3)}},
      {"gamma", {F(2.5L), F(3)}},
      {"gamma", {F(1e6L), F(1)}},
      {"beta", {F(2), F(5)}},
      {"beta", {F(1e5L), F(3e5L)}},
      {"weibull", {F(1.5L), F(1000)}},
      {"logistic", {F(0), F(2)}},
      {"cauchy", {F(0), F(1)}},
      {"geometric", {F(0.05L)}},
      {"negative-binomial", {F(3.5L), F(0.4L)}},
      {"negative-binomial", {F(1e6L), F(0.5L)}},
      {"hypergeometric", {I(1000), I(50), I(100)}},
      {"hypergeometric", {I(1000000000), I(300000000), I(20000)}},
      {"binomial", {F(0.3L), I(1000)}},
      {"poisson", {F(1e4L)}},
  };
  return cases;
}

std::string Label(const KindCase& c) {
  std::string label = c.name;
  for (const FieldValue& v : c.parameters) label += " " + std::to_string(static_cast<double>(v.asFloat));
  return label;
}

// 26 questions: each range type twice, the bounds at quantiles from 1e-12 to
// 1 - 1e-12 of the distribution.
std::vector<Question> Questions(const KindCase& c, bool bound) {
  const DistributionRow* row = FindDistributionNamed(c.name);
  Question q;
  q.distribution = row->number;
  for (std::size_t i = 0; i < c.parameters.size(); ++i) q.parameters[i] = c.parameters[i];
  const std::unique_ptr<Distribution> d = MakeDistribution(q);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> exponent(-12, 0);
  const auto at = [&] {
    const long double p = std::pow(10.0L, exponent(random));
    const long double x = random() % 2 ? d->LowerQuantile(p) : d->UpperQuantile(p);
    return row->discrete ? I(static_cast<std::int64_t>(x)) : F(x);
  };
  std::vector<Question> questions;
  for (int round = 0; round < 2; ++round)
    for (int range = bound ? XLtA : XEqA; range < RangeTypeCount; ++range) {
      q.range = range;
      q.findBound = bound;
      q.fixType = round == 0 ? FixA : FixB;
      if (bound) {
        q.a = F(std::pow(10.0L, exponent(random) / 2));
        q.b = at();
      } else {
        q.a = at();
        q.b = at();
        if (q.b.asFloat < q.a.asFloat) std::swap(q.a, q.b);
      }
      questions.push_back(q);
    }
  return questions;
}

void Run(benchmark::State& state, bool bound) {
  const KindCase& c = Cases()[static_cast<std::size_t>(state.range(0))];
  const std::vector<Question> questions = Questions(c, bound);
  for (auto _ : state)
    for (const Question& q : questions) benchmark::DoNotOptimize(EvaluateQuestion(q));
  state.SetLabel(Label(c));
  // Seconds a question (shown as 3.2u for 3.2 microseconds).
  state.counters["per_question"] = benchmark::Counter(
      static_cast<double>(questions.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Probabilities(benchmark::State& state) { Run(state, false); }
void BM_Bounds(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_Probabilities)->DenseRange(0, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bounds)->DenseRange(0, 16)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

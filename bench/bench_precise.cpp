// The precise algorithms at their heaviest parameters (n = 10^6, nu = 10^7,
// lambda = 10^5), and 800 mixed precise questions answered in one go as a
// batch would answer them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/PreciseStatistics.h"
#include "engine/Question.h"

namespace {

// --- The functions -------------------------------------------------------------

// A tail summed from the middle: about ten standard deviations of terms.
void BM_BinomialN1e6Centre(benchmark::State& state) {
  const PreciseBinomial d(1000000, 0.5L);
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(500000));
}
BENCHMARK(BM_BinomialN1e6Centre)->Unit(benchmark::kMicrosecond);

void BM_BinomialN1e6FarTail(benchmark::State& state) {
  const PreciseBinomial d(1000000, 0.3L);
  for (auto _ : state) benchmark::DoNotOptimize(d.Above(305499));  // 12 standard deviations
}
BENCHMARK(BM_BinomialN1e6FarTail)->Unit(benchmark::kMicrosecond);

void BM_BinomialN1e6Point(benchmark::State& state) {
  const PreciseBinomial d(1000000, 0.3L);
  for (auto _ : state) benchmark::DoNotOptimize(d.Probability(300017));
}
BENCHMARK(BM_BinomialN1e6Point)->Unit(benchmark::kMicrosecond);

void BM_BinomialLargestNCentre(benchmark::State& state) {
  const PreciseBinomial d(2147483647, 0.5L);
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(1073741823));
}
BENCHMARK(BM_BinomialLargestNCentre)->Unit(benchmark::kMicrosecond);

void BM_PoissonLambda1e5Centre(benchmark::State& state) {
  const PrecisePoisson d(100000);
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(100000));
}
BENCHMARK(BM_PoissonLambda1e5Centre)->Unit(benchmark::kMicrosecond);

void BM_PoissonLambda1e5FarTail(benchmark::State& state) {
  const PrecisePoisson d(100000);
  for (auto _ : state) benchmark::DoNotOptimize(d.Above(103795));  // 12 standard deviations
}
BENCHMARK(BM_PoissonLambda1e5FarTail)->Unit(benchmark::kMicrosecond);

void BM_StudentTNu1e7(benchmark::State& state) {
  const PreciseStudentT d(10000000);
  const long double t = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(t));
}
BENCHMARK(BM_StudentTNu1e7)->ArgName("t")->Arg(2)->Arg(-12)->Unit(benchmark::kMicrosecond);

void BM_NormalBelow(benchmark::State& state) {
  const PreciseNormal d(0, 1);
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(-38));
}
BENCHMARK(BM_NormalBelow)->Unit(benchmark::kMicrosecond);

void BM_NormalQuantile(benchmark::State& state) {
  const long double q = state.range(0) == 0 ? 1e-300L : 0.025L;
  for (auto _ : state) benchmark::DoNotOptimize(StandardNormalUpperQuantile(q));
}
BENCHMARK(BM_NormalQuantile)->ArgName("q1e-300")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- 800 mixed questions --------------------------------------------------------

// Every distribution and range type, parameters up to the heaviest above,
// bounds anywhere from the middle to the far tails.
std::vector<Question> MixedQuestions(int count) {
  std::mt19937 random(2024);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<Question> questions;
  for (int i = 0; i < count; ++i) {
    Question q;
    q.distribution = i % DistributionKindCount;
    q.range = whole(0, RangeTypeCount - 1);
    q.fixType = whole(FixA, FixB);
    const double spread = uniform(-12, 12);
    switch (q.distribution) {
      case Normal:
        q.mean = FieldValue::Float(uniform(-100, 100));
        q.sdev = FieldValue::Float(uniform(0.1, 20));
        q.a = FieldValue::Float(q.mean.asFloat + spread * q.sdev.asFloat);
        q.b = FieldValue::Float(q.a.asFloat + uniform(0, 5) * q.sdev.asFloat);
        break;
      case InverseNormal:
        q.mean = FieldValue::Float(0);
        q.sdev = FieldValue::Float(1);
        q.a = FieldValue::Float(std::pow(10.0, uniform(-300, -0.01)));
        q.b = FieldValue::Float(uniform(-3, 3));
        break;
      case Binomial: {
        const int n = whole(1, 1000000);
        const double p = uniform(0.001, 0.999), sd = std::sqrt(n * p * (1 - p));
        q.mean = FieldValue::Float(p);
        q.sdev = FieldValue::Integer(n);
        q.a = FieldValue::Integer(static_cast<int>(n * p + spread * sd));
        q.b = FieldValue::Integer(q.a.asInteger + whole(0, static_cast<int>(3 * sd) + 2));
        break;
      }
      case Poisson: {
        const double lambda = std::pow(10.0, uniform(-2, 5));
        q.mean = FieldValue::Float(lambda);
        q.a = FieldValue::Integer(std::max(0, static_cast<int>(lambda + spread * std::sqrt(lambda))));
        q.b = FieldValue::Integer(q.a.asInteger + whole(0, static_cast<int>(3 * std::sqrt(lambda)) + 2));
        break;
      }
      case Exponential:
        q.mean = FieldValue::Float(uniform(0.01, 100));
        q.a = FieldValue::Float(uniform(0, 30) * q.mean.asFloat);
        q.b = FieldValue::Float(q.a.asFloat + uniform(0, 5) * q.mean.asFloat);
        break;
      case StudentT:
        q.mean = FieldValue::Integer(static_cast<int>(std::pow(10.0, uniform(0, 7))));
        q.a = FieldValue::Float(spread);
        q.b = FieldValue::Float(spread + uniform(0, 4));
        break;
    }
    questions.push_back(q);
  }
  return questions;
}

void BM_Mixed800Questions(benchmark::State& state) {
  const std::vector<Question> questions = MixedQuestions(800);
  for (auto _ : state) {
    long double total = 0;
    for (const Question& q : questions) total += EvaluateQuestion(q).value;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Mixed800Questions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

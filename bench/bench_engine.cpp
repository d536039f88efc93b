// The heaviest questions of the classic algorithms and the tables, through the
// same entry points as the window and the command line.

#include <benchmark/benchmark.h>

#include "engine/Question.h"
#include "tests/support/QuestionFixture.h"
#include "tables/TableRows.h"

namespace {

void Evaluate(benchmark::State& state, Question q) {
  q.classic = true;
  for (auto _ : state) {
    const Evaluation e = EvaluateQuestion(q);
    benchmark::DoNotOptimize(e.value);
  }
}

void BM_BinomialN1547OutsideRange(benchmark::State& state) {
  // P(X <= A or X >= B) with A and B in the middle: both tails, 1548 terms.
  Evaluate(state, QuestionOf(Binomial, XLeAOrXGeB, FixA, FieldValue::Float(0.5L), FieldValue::Integer(1547),
                   FieldValue::Integer(773), FieldValue::Integer(774)));
}
BENCHMARK(BM_BinomialN1547OutsideRange)->Unit(benchmark::kMillisecond);

void BM_StudentTNu3211Between(benchmark::State& state) {
  Evaluate(state, QuestionOf(StudentT, ALtXLtB, FixA, FieldValue::Integer(3211), FieldValue::Float(0),
                   FieldValue::Float(-1), FieldValue::Float(2)));
}
BENCHMARK(BM_StudentTNu3211Between)->Unit(benchmark::kMillisecond);

void BM_PoissonTailK1546(benchmark::State& state) {
  // P(X <= 1546): 1547 terms, each with its own power and factorial.
  Evaluate(state, QuestionOf(Poisson, XLeA, FixA, FieldValue::Float(1000), FieldValue::Float(0),
                   FieldValue::Integer(1546), FieldValue::Integer(0)));
}
BENCHMARK(BM_PoissonTailK1546)->Unit(benchmark::kMillisecond);

void BM_NormalBetween(benchmark::State& state) {
  Evaluate(state, QuestionOf(Normal, ALtXLtB, FixA, FieldValue::Float(10), FieldValue::Float(2), FieldValue::Float(7),
                   FieldValue::Float(13)));
}
BENCHMARK(BM_NormalBetween);

void BM_Table(benchmark::State& state) {
  const auto kind = static_cast<TListKind>(state.range(0));
  for (auto _ : state) {
    const std::vector<std::string> rows = BuildTableRowTexts(kind, TableLimit);
    benchmark::DoNotOptimize(rows.size());
  }
}
BENCHMARK(BM_Table)->ArgName("kind")->Arg(lkCoefficients)->Arg(lkFactorials)->Arg(lkPermutations)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

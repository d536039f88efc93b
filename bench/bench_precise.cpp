// The precise algorithms at their heaviest parameters (n = 10^6, nu = 10^7,
// lambda = 10^5), 800 mixed precise questions of the six classic kinds
// answered in one go as a batch would answer them, and the chi-square, F,
// fractional t and the inverse t, chi-square and F: single questions at their
// heaviest, and 1000 mixed ones.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <random>
#include <vector>

#include "engine/precise/Binomial.h"
#include "engine/precise/ChiSquare.h"
#include "engine/precise/FisherF.h"
#include "engine/precise/Normal.h"
#include "engine/precise/Poisson.h"
#include "engine/precise/StudentT.h"
#include "engine/Question.h"
#include "tests/support/QuestionFixture.h"

namespace {

// A pointer to the FieldValue function, so that the question tables below stay one line each. The
// auto works while Float has no overloads to choose between.
const auto F = FieldValue::Float;

// --- The functions -------------------------------------------------------------

// A tail summed from the middle: about ten standard deviations of terms.
void BM_BinomialN1e6Centre(benchmark::State& state) {
  // The distribution is built once outside the timed loop, so the figure covers the tail sum and
  // not the set-up. The mean is 500000 and the standard deviation sqrt(10^6 * 0.5 * 0.5) = 500.
  const PreciseBinomial d(1000000, 0.5L);
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(500000));
}
BENCHMARK(BM_BinomialN1e6Centre)->Unit(benchmark::kMicrosecond);

void BM_BinomialN1e6FarTail(benchmark::State& state) {
  // With p = 0.3 the mean is 300000 and the standard deviation sqrt(210000), about 458.3; twelve
  // of them are 5499, which gives the bound 305499.
  const PreciseBinomial d(1000000, 0.3L);
  for (auto _ : state) benchmark::DoNotOptimize(d.Above(305499));  // 12 standard deviations
}
BENCHMARK(BM_BinomialN1e6FarTail)->Unit(benchmark::kMicrosecond);

void BM_BinomialN1e6Point(benchmark::State& state) {
  const PreciseBinomial d(1000000, 0.3L);
  // A single term close to the mode: 300017 lies 17 above the mean, under a twentieth of a
  // standard deviation.
  for (auto _ : state) benchmark::DoNotOptimize(d.Probability(300017));
}
BENCHMARK(BM_BinomialN1e6Point)->Unit(benchmark::kMicrosecond);

void BM_BinomialLargestNCentre(benchmark::State& state) {
  // The largest n a signed 32-bit integer holds, 2^31 - 1. The mean is 1073741823.5, so the bound
  // is the whole number just below it, and one standard deviation is already about 23170 terms
  // wide.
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
  // The standard deviation is sqrt(10^5), about 316.2; twelve of them are 3795 above the mean of
  // 100000.
  for (auto _ : state) benchmark::DoNotOptimize(d.Above(103795));  // 12 standard deviations
}
BENCHMARK(BM_PoissonLambda1e5FarTail)->Unit(benchmark::kMicrosecond);

void BM_StudentTNu1e7(benchmark::State& state) {
  const PreciseStudentT d(10000000);
  // Benchmark arguments are whole numbers, so t can be 2 or -12 here but not a fraction: one
  // ordinary bound and one far out in the lower tail.
  const long double t = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(t));
}
BENCHMARK(BM_StudentTNu1e7)->ArgName("t")->Arg(2)->Arg(-12)->Unit(benchmark::kMicrosecond);

void BM_NormalBelow(benchmark::State& state) {
  const PreciseNormal d(0, 1);
  // The answer is about 2.9e-316, below the smallest normal double (about 2.2e-308).
  for (auto _ : state) benchmark::DoNotOptimize(d.Below(-38));
}
BENCHMARK(BM_NormalBelow)->Unit(benchmark::kMicrosecond);

void BM_NormalQuantile(benchmark::State& state) {
  // The argument is a selector and not the probability itself, since arguments are integers: 0
  // takes 1e-300 and 1 takes 0.025.
  const long double q = state.range(0) == 0 ? 1e-300L : 0.025L;
  for (auto _ : state) benchmark::DoNotOptimize(StandardNormalUpperQuantile(q));
}
BENCHMARK(BM_NormalQuantile)->ArgName("q1e-300")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- 800 mixed questions --------------------------------------------------------

// Every distribution and range type, parameters up to the heaviest above,
// bounds anywhere from the middle to the far tails.
std::vector<Question> MixedQuestions(int count) {
  // The fixed seed repeats the same questions from run to run with the same standard library. All
  // draws come from this one generator, so adding, removing or reordering a draw changes every
  // question after it and makes earlier timings incomparable.
  std::mt19937 random(2024);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<Question> questions;
  for (int i = 0; i < count; ++i) {
    Question q;
    // Kinds take turns instead of being drawn, so each has an equal share: of 800 questions the
    // first two kinds get 134 and the other four 133. This counts on StudentT having the highest
    // number of the six.
    q.distribution = i % (StudentT + 1);  // the six kinds with classic algorithms
    q.range = whole(0, RangeTypeCount - 1);
    q.fixType = whole(FixA, FixB);
    // How far A lies from the centre, in standard deviations, or the t value itself for Student t.
    // The inverse normal and the exponential leave it unused.
    const double spread = uniform(-12, 12);
    switch (q.distribution) {
      case Normal:
        q.parameters[0] = FieldValue::Float(uniform(-100, 100));
        q.parameters[1] = FieldValue::Float(uniform(0.1, 20));
        // With mean 10, standard deviation 2 and spread -3, A is 4. B is then placed 0 to 5
        // standard deviations above A, so the bounds are in order.
        q.a = FieldValue::Float(q.parameters[0].asFloat + spread * q.parameters[1].asFloat);
        q.b = FieldValue::Float(q.a.asFloat + uniform(0, 5) * q.parameters[1].asFloat);
        break;
      case InverseNormal:
        q.parameters[0] = FieldValue::Float(0);
        q.parameters[1] = FieldValue::Float(1);
        // For the inverse kind A is a probability. Drawing the exponent evenly gives the tiny
        // tails as much weight as the ordinary ones, and stopping at -0.01 keeps A under 0.98. B
        // is a point on the x axis.
        q.a = FieldValue::Float(std::pow(10.0, uniform(-300, -0.01)));
        q.b = FieldValue::Float(uniform(-3, 3));
        break;
      case Binomial: {
        const int n = whole(1, 1000000);
        const double p = uniform(0.001, 0.999), sd = std::sqrt(n * p * (1 - p));
        q.parameters[0] = FieldValue::Float(p);
        q.parameters[1] = FieldValue::Integer(n);
        q.a = FieldValue::Integer(static_cast<int>(n * p + spread * sd));
        // The added 2 leaves B some room even when the deviation is so small that 3 * sd truncates
        // to 0. With n = 100 and p = 0.5, sd is 5 and B lies 0 to 17 above A.
        q.b = FieldValue::Integer(q.a.asInteger + whole(0, static_cast<int>(3 * sd) + 2));
        break;
      }
      case Poisson: {
        const double lambda = std::pow(10.0, uniform(-2, 5));
        q.parameters[0] = FieldValue::Float(lambda);
        // For a small lambda the centre minus the spread falls below zero, so A is held at 0:
        // lambda 4 with spread -12 gives 4 - 24 = -20, hence 0. B is counted from the clamped A
        // and stays at or above it.
        q.a = FieldValue::Integer(std::max(0, static_cast<int>(lambda + spread * std::sqrt(lambda))));
        q.b = FieldValue::Integer(q.a.asInteger + whole(0, static_cast<int>(3 * std::sqrt(lambda)) + 2));
        break;
      }
      case Exponential:
        q.parameters[0] = FieldValue::Float(uniform(0.01, 100));
        // Both bounds scale with the parameter, so the tails reached are alike for all its values:
        // parameter 2 and a draw of 1.5 give A = 3, with B at most 10 higher.
        q.a = FieldValue::Float(uniform(0, 30) * q.parameters[0].asFloat);
        q.b = FieldValue::Float(q.a.asFloat + uniform(0, 5) * q.parameters[0].asFloat);
        break;
      case StudentT:
        // Whole degrees of freedom from 1 up to 10^7, spread evenly over the powers of ten; the
        // cast drops the fraction. NewKindMix covers the fractional ones.
        q.parameters[0] = FieldValue::Integer(static_cast<int>(std::pow(10.0, uniform(0, 7))));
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
    // The sum has no meaning of its own. It makes one value depend on every answer, so no call can
    // be dropped. The time reported is for the whole set of 800.
    long double total = 0;
    for (const Question& q : questions) total += EvaluateQuestion(q).value;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Mixed800Questions)->Unit(benchmark::kMillisecond);

// --- The chi-square, F and inverse kinds ------------------------------------------

// One question each, whole (checks, distribution, range or quantile): the
// ordinary ones and the heaviest parameters and tails.
struct NamedQuestion {
  // Becomes the last part of the benchmark's name, so it should be unique for a filter to pick out
  // one question.
  const char* name;
  Question question;
};
// Fields a kind or range has no use for are filled with F(0). In the inverse kinds A holds the
// probability. The bounds of the heavy cases follow from the spread: F with 1e8 and 1e8 has a
// deviation of about sqrt(4e-8) = 0.0002, so 0.9999 to 1.0001 is half a deviation each side and
// 1.0075 is some 37 deviations out.
const NamedQuestion NewKindQuestions[] = {
    {"chi-square nu 3 tail", QuestionOf(ChiSquare, XGtA, FixA, F(3), F(0), F(7.815L), F(0))},
    {"chi-square nu 1e8 far tail", QuestionOf(ChiSquare, XGtA, FixA, F(1e8L), F(0), F(100524171.5L), F(0))},
    {"chi-square nu 0.01 between", QuestionOf(ChiSquare, ALtXLtB, FixA, F(0.01L), F(0), F(1e-200L), F(1e-100L))},
    {"F 5 10 tail", QuestionOf(FisherF, XGtA, FixA, F(5), F(10), F(3.33L), F(0))},
    {"F 1e8 1e8 between centre", QuestionOf(FisherF, ALtXLtB, FixA, F(1e8L), F(1e8L), F(0.9999L), F(1.0001L))},
    {"F 1e8 1e8 far tail", QuestionOf(FisherF, XGtA, FixA, F(1e8L), F(1e8L), F(1.0075L), F(0))},
    {"F 10 1e8 tail", QuestionOf(FisherF, XGtA, FixA, F(10), F(1e8L), F(3), F(0))},
    {"F 0.01 3 lower", QuestionOf(FisherF, XLtA, FixA, F(0.01L), F(3), F(1e-50L), F(0))},
    {"t nu 9.63", QuestionOf(StudentT, XGtA, FixA, F(9.63L), F(0), F(2.2L), F(0))},
    {"t nu 123456789.25 far tail", QuestionOf(StudentT, XGtA, FixA, F(123456789.25L), F(0), F(37), F(0))},
    {"inverse t 9.63 0.025", QuestionOf(InverseStudentT, XGtA, FixA, F(9.63L), F(0), F(0.025L), F(0))},
    {"inverse t 9.63 1e-300", QuestionOf(InverseStudentT, XGtA, FixA, F(9.63L), F(0), F(1e-300L), F(0))},
    {"inverse t 1e8 0.025", QuestionOf(InverseStudentT, XGtA, FixA, F(1e8L), F(0), F(0.025L), F(0))},
    {"inverse t 0.5 Fix B", QuestionOf(InverseStudentT, ALtXLeB, FixB, F(0.5L), F(0), F(0.3L), F(1))},
    {"inverse chi-square 3 0.05", QuestionOf(InverseChiSquare, XGtA, FixA, F(3), F(0), F(0.05L), F(0))},
    {"inverse chi-square 3 lower 1e-300", QuestionOf(InverseChiSquare, XLtA, FixA, F(3), F(0), F(1e-300L), F(0))},
    {"inverse chi-square 9999 1e-300", QuestionOf(InverseChiSquare, XGtA, FixA, F(9999), F(0), F(1e-300L), F(0))},
    {"inverse chi-square 1e8 1e-300", QuestionOf(InverseChiSquare, XGtA, FixA, F(1e8L), F(0), F(1e-300L), F(0))},
    {"inverse chi-square 0.1 0.3", QuestionOf(InverseChiSquare, XGtA, FixA, F(0.1L), F(0), F(0.3L), F(0))},
    {"inverse F 3 16 0.05", QuestionOf(InverseFisherF, XGtA, FixA, F(3), F(16), F(0.05L), F(0))},
    {"inverse F 3 16 1e-300", QuestionOf(InverseFisherF, XGtA, FixA, F(3), F(16), F(1e-300L), F(0))},
    {"inverse F 1e8 1e8 0.3", QuestionOf(InverseFisherF, XGtA, FixA, F(1e8L), F(1e8L), F(0.3L), F(0))},
    {"inverse F 1e8 1e8 1e-300", QuestionOf(InverseFisherF, XGtA, FixA, F(1e8L), F(1e8L), F(1e-300L), F(0))},
    {"inverse F 1e4 1e4 0.3", QuestionOf(InverseFisherF, XGtA, FixA, F(1e4L), F(1e4L), F(0.3L), F(0))},
    {"inverse F 10 1e8 0.05", QuestionOf(InverseFisherF, XGtA, FixA, F(10), F(1e8L), F(0.05L), F(0))},
    {"inverse F 1e8 10 1e-100", QuestionOf(InverseFisherF, XGtA, FixA, F(1e8L), F(10), F(1e-100L), F(0))},
    {"inverse F 0.01 3 lower", QuestionOf(InverseFisherF, XLtA, FixA, F(0.01L), F(3), F(0.3L), F(0))},
    {"inverse F 3 0.01 0.5", QuestionOf(InverseFisherF, XGtA, FixA, F(3), F(0.01L), F(0.5L), F(0))},
    {"inverse F 2.5 7.3 Fix A", QuestionOf(InverseFisherF, ALtXLtB, FixA, F(2.5L), F(7.3L), F(0.3L), F(0.5L))},
};

void BM_NewKindQuestion(benchmark::State& state, Question question) {
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateQuestion(question));
}

// 1000 questions of the five new kinds and the fractional t: every range
// type, degrees of freedom from 0.01 to 10^8, bounds from the middle to far
// out in the tails, probabilities from 1e-300 to 1.
std::vector<Question> NewKindMix(int count) {
  // With a fixed seed, both benchmarks that ask for 1000 questions get the same ones, so the
  // slowest question is picked from the very set the mixed benchmark times.
  std::mt19937 random(2026);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const int kinds[] = {StudentT, ChiSquare, FisherF, InverseStudentT, InverseChiSquare, InverseFisherF};
  std::vector<Question> questions;
  for (int i = 0; i < count; ++i) {
    Question q;
    // The 6 must match the length of kinds.
    q.distribution = kinds[i % 6];
    q.range = std::uniform_int_distribution<int>(0, RangeTypeCount - 1)(random);
    q.fixType = std::uniform_int_distribution<int>(FixA, FixB)(random);
    // Even over the powers of ten, so small fractional degrees of freedom come up as often as huge
    // ones. Both are drawn and stored for every kind, though the second matters to F alone.
    const double nu1 = std::pow(10.0, uniform(-2, 8)), nu2 = std::pow(10.0, uniform(-2, 8));
    const double spread = uniform(-12, 12), width = uniform(0, 4);
    q.parameters[0] = F(nu1);
    q.parameters[1] = F(nu2);
    // The Wilson-Hilferty approximation turns s normal deviations into a chi-square value: the
    // cube root of X / nu is nearly normal with mean 1 - h and variance h. For nu = 10 and s = 2,
    // h is 0.0222, base 1.276 and the result about 20.8.
    const auto wilsonHilferty = [&](double s) {
      const double h = 2 / (9 * nu1), base = 1 - h + s * std::sqrt(h);
      // Far down the lower tail, or at tiny nu, base nears zero or turns negative and its cube is
      // no use as a bound. A random point up to ten powers of ten below nu stands in. At nu =
      // 0.01, h is 22.2 and this happens for every s below about 4.5.
      return base > 0.05 ? nu1 * base * base * base : nu1 * std::pow(10.0, -uniform(0, 10));
    };
    // Treats ln F as normal with variance 2 / nu1 + 2 / nu2: with both at 4 the deviation is 1,
    // and s = 2 gives e^2, about 7.4. The clamp keeps exp finite and above zero, as a double
    // overflows just past e^709.
    const auto fisher = [&](double s) { return std::exp(std::clamp(s * std::sqrt(2 / nu1 + 2 / nu2), -700.0, 700.0)); };
    switch (q.distribution) {
      case StudentT: q.a = F(spread); q.b = F(spread + width); break;
      case ChiSquare: q.a = F(wilsonHilferty(spread)); q.b = F(wilsonHilferty(spread + width)); break;
      case FisherF: q.a = F(fisher(spread)); q.b = F(fisher(spread + width)); break;
      // The three inverse kinds: A is a probability down to 1e-300, and B a plausible point of the
      // kind's own distribution, within three deviations of its centre.
      default:
        q.a = F(std::pow(10.0, uniform(-300, -0.01)));
        q.b = F(q.distribution == InverseStudentT ? uniform(-3, 3) : q.distribution == InverseChiSquare
                                                                         ? wilsonHilferty(uniform(-3, 3))
                                                                         : fisher(uniform(-3, 3)));
        break;
    }
    questions.push_back(q);
  }
  return questions;
}

void BM_Mixed1000NewKindQuestions(benchmark::State& state) {
  const std::vector<Question> questions = NewKindMix(1000);
  for (auto _ : state) {
    long double total = 0;
    for (const Question& q : questions) total += EvaluateQuestion(q).value;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Mixed1000NewKindQuestions)->Unit(benchmark::kMillisecond);

// The slowest single question of the mix.
void BM_SlowestOfTheNewKindMix(benchmark::State& state) {
  // Finding the slowest question happens before the timed loop and is not counted, though it adds
  // 20000 evaluations each time the library calls this function.
  const std::vector<Question> questions = NewKindMix(1000);
  Question slowest;
  double slowestTime = 0;
  for (const Question& q : questions) {
    const auto start = std::chrono::steady_clock::now();
    // One evaluation may be too short for the clock to measure well, so twenty are timed together.
    // The choice still rests on measured time and can differ from run to run.
    for (int k = 0; k < 20; ++k) benchmark::DoNotOptimize(EvaluateQuestion(q));
    const double time = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (time > slowestTime) slowestTime = time, slowest = q;
  }
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateQuestion(slowest));
  // Tells which question won, as the choice is made at run time. The kind and range appear as
  // their numbers, and to_string keeps six decimals, so a probability such as 1e-300 shows as
  // 0.000000.
  state.SetLabel("kind " + std::to_string(slowest.distribution) + " range " + std::to_string(slowest.range) +
                 " nu " + std::to_string(static_cast<double>(slowest.parameters[0].asFloat)) + "/" +
                 std::to_string(static_cast<double>(slowest.parameters[1].asFloat)) + " A " +
                 std::to_string(static_cast<double>(slowest.a.asFloat)));
}
BENCHMARK(BM_SlowestOfTheNewKindMix)->Unit(benchmark::kMicrosecond);

// The table is registered in a loop, which the BENCHMARK macro cannot do. Initialising this
// constant runs the lambda before main, in time for the library to see the entries; it must stay
// below NewKindQuestions, which has to be filled first.
const bool NewKindQuestionsRegistered = [] {
  for (const NamedQuestion& q : NewKindQuestions)
    benchmark::RegisterBenchmark((std::string("BM_NewKindQuestion/") + q.name).c_str(), BM_NewKindQuestion, q.question)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

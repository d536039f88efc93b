#pragma once

// The graphs the graph benchmarks draw: every distribution, the largest
// binomial and Poisson, heavy tails, a far bound, the poles of chi-square
// and F, and the inverse kinds with a fixed end.

#include <iterator>

#include "tests/support/QuestionFixture.h"

namespace bench_graphs {

using namespace question_fixture;

struct Graph {
  const char* name;
  Question question;
};

inline const Graph Graphs[] = {
    {"normal outside", Make(Normal, XLtAOrXGtB, F(0), F(1), F(-1.5L), F(2))},
    {"inverse normal fix B", Make(InverseNormal, ALtXLtB, F(100), F(15), F(0.4L), F(110), FixB)},
    {"binomial n=20", Make(Binomial, XLeA, F(0.5L), I(20), I(7))},
    {"binomial n=10^6", Make(Binomial, ALeXLeB, F(0.5L), I(1000000), I(499000), I(500500))},
    {"poisson 1000", Make(Poisson, ALeXLeB, F(1000), {}, I(980), I(1030))},
    {"poisson 10^6", Make(Poisson, XLtAOrXGtB, F(1e6L), {}, I(999000), I(1001000))},
    {"exponential", Make(Exponential, ALtXLeB, F(2), {}, F(1), F(3))},
    {"student t 1", Make(StudentT, XGtA, I(1), {}, F(2))},
    {"normal bound at 40 sd", Make(Normal, ALtXLtB, F(0), F(1), F(0), F(40))},
    {"chi-square 5", Make(ChiSquare, XGeA, F(5), {}, F(10.4L))},
    {"chi-square 1 (pole)", Make(ChiSquare, XLtAOrXGtB, F(1), {}, F(0.1L), F(3.84L))},
    {"F 2 18", Make(FisherF, XGeA, F(2), F(18), F(4.12L))},
    {"F 0.5 3.5 (pole)", Make(FisherF, ALtXLeB, F(0.5L), F(3.5L), F(0.1L), F(2))},
    {"inverse t 11.73", Make(InverseStudentT, XLtAOrXGtB, F(11.73L), {}, F(0.05L), F(2.2L), FixB)},
    {"inverse chi-square 10^8", Make(InverseChiSquare, XGtA, F(1e8L), {}, F(1e-6L))},
    {"inverse F fix A", Make(InverseFisherF, ALtXLtB, F(3), F(12.5L), F(0.3L), F(0.5L), FixA)},
};

}  // namespace bench_graphs

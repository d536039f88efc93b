/*
 * Holds the constant table of distributions and answers questions about it: lookup by number or
 * name, the link between a kind and its inverse, and whether a set of parameters is acceptable. A
 * kind's number doubles as its index in the table, so a row must stand at the position its number
 * gives. Building a distribution runs through the helpers in turn: the question's kind is resolved
 * to the kind that answers it, then to the base row, the parameters are checked against that row,
 * and only then does the row's make function receive them.
 */
#include "engine/Kinds.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/precise/Families.h"

namespace {

// --- Parameters shared by several kinds -----------------------------------------

constexpr KindParameter NormalMean{"mean", "\u03bc", "Mean (^m):", true, "Mean (\u03bc): ",
                                   "The Mean of the Normal Distribution", false, false, true, false,
                                   ParameterRule::Finite, NotFiniteRejection};
// Unlike the mean, this field takes no minus sign, and its rule refuses zero as well as negative
// values. The normal and inverse normal rows share both entries, so the two kinds read and check
// their parameters alike.
constexpr KindParameter NormalStdDev{"sd", "\u03c3", "Standard Dev (^s):", true, "Standard Deviation (\u03c3): ",
                                     "The Standard Deviation of the Normal Distribution", false, false, false, false,
                                     ParameterRule::AboveZero, StdDevRejection};

// The degrees of freedom of the kinds without a classic algorithm are
// decimal numbers above 0.
constexpr const char* ChiSquareDF = "The Degrees of Freedom of the Chi-Square Distribution.\nMust be above 0";
constexpr const char* StudentDF = "The Degrees of Freedom of the Student T Distribution.\nMust be above 0";
// The value stays a decimal (whole is false) in each row built here. wholeWhenClassic is true just
// for the Student t row, the one among its users that also has a classic algorithm.
constexpr KindParameter DegreesOfFreedom(const char* caption, const char* hint, bool wholeWhenClassic) {
  return {"df", "\u03bd", caption, false, "Degrees of Freedom: ", hint, false, wholeWhenClassic, false, true,
          ParameterRule::AboveZero, DegreesOfFreedomRejection};
}
// The F and inverse F rows both list this entry before the denominator. The order matters because
// the parameters reach make as a plain array, told apart by position alone.
constexpr KindParameter NumeratorDF{"df1", "\u03bd\u2081", "Numerator DF (\u03bd\u2081) :", false,
                                    "Numerator DF (\u03bd\u2081): ",
                                    "The Numerator Degrees of Freedom (\u03bd\u2081) of the F Distribution.\nMust be above 0",
                                    false, false, false, true, ParameterRule::AboveZero, TwoDegreesOfFreedomRejection};
constexpr KindParameter DenominatorDF{
    "df2", "\u03bd\u2082", "Denominator DF (\u03bd\u2082) :", false, "Denominator DF (\u03bd\u2082): ",
    "The Denominator Degrees of Freedom (\u03bd\u2082) of the F Distribution.\nMust be above 0", false, false, false, true,
    ParameterRule::AboveZero, TwoDegreesOfFreedomRejection};

// The probability of success of the kinds that need at least one success.
constexpr KindParameter SuccessProbability{"p", "p", "P :", false, "Probability of Success (p): ",
                                           "The Probability of Success. Must be in (0, 1]", false, false, false, false,
                                           ParameterRule::AboveZeroToOne, "p must be in (0, 1]"};

// The option name and the rejection text are fixed, so the rows differ in symbol and captions
// only. No minus sign is taken, since the rule leaves no negative value to enter.
constexpr KindParameter Scale(const char* symbol, const char* caption, const char* report, const char* hint) {
  return {"scale", symbol, caption, false, report, hint, false, false, false, false, ParameterRule::AboveZero,
          "The scale must be above 0"};
}
// Serves for any positive decimal parameter, not just shapes: the log-normal row builds its sigma
// with it and the negative binomial row its r, which may therefore be 2.5.
constexpr KindParameter Shape(const char* option, const char* symbol, const char* caption, const char* report,
                              const char* hint, const char* rejection) {
  return {option, symbol, caption, false, report, hint, false, false, false, false, ParameterRule::AboveZero,
          rejection};
}
// The one builder here whose field takes a minus sign; any finite value is accepted, zero
// included.
constexpr KindParameter Location(const char* symbol, const char* caption, const char* report, const char* hint) {
  return {"location", symbol, caption, false, report, hint, false, false, true, false, ParameterRule::Finite,
          NotFiniteRejection};
}
// Setting whole to true makes RejectParameters read asInteger instead of asFloat. The rule covers
// the lower limit only; limits that depend on another parameter, such as K up to N, are left to
// the row's checkTogether.
constexpr KindParameter WholeCount(const char* option, const char* symbol, const char* caption, const char* report,
                                   const char* hint, const char* rejection) {
  return {option, symbol, caption, false, report, hint, true, false, false, false, ParameterRule::ZeroOrMore,
          rejection};
}

// Shared by the parameter's own rule (K below 0) and HypergeometricCounts (K above N), so the same
// text appears whichever end of the range is passed.
constexpr const char* SuccessesRejection = "K must be from 0 to N";
constexpr const char* DrawsRejection = "n must be from 0 to N";

// Index 0 is the lower end and 1 the upper, as the uniform row lists them. Equal ends are refused
// too: with L = 2 and U = 2 the test 2 > 2 fails, as an interval of no width has no density.
const char* UniformEnds(const FieldValue* parameters) {
  return parameters[1].asFloat > parameters[0].asFloat ? nullptr : "The upper end must be above the lower end";
}

// Relies on the row's order N, K, n. Negative counts were refused by the single rules before this
// runs, so only the upper limits remain. With N = 10, K = 12 and n = 15 the text for K is
// returned, as K is compared first; N = 0 leaves K = 0 and n = 0 as the one accepted choice.
const char* HypergeometricCounts(const FieldValue* parameters) {
  if (parameters[1].asInteger > parameters[0].asInteger) return SuccessesRejection;
  if (parameters[2].asInteger > parameters[0].asInteger) return DrawsRejection;
  return nullptr;
}

// --- The table --------------------------------------------------------------------

const DistributionRow Rows[] = {
    {Normal, "normal", "Normal Distribution", "normal distribution", KindGroup::Continuous, 2,
     {NormalMean, NormalStdDev}, -1, InverseNormal, true, false, PictureShape::Bell, "normal.html", 5040, nullptr,
     MakeNormal},
    {InverseNormal, "inverse-normal", "Inverse Normal Distribution", "normal distribution",
     KindGroup::FindingTheBound, 2, {NormalMean, NormalStdDev}, Normal, -1, true, false, PictureShape::Bell,
     "inverse-normal.html", 5040, nullptr, MakeNormal},
    {Binomial, "binomial", "Binomial Distribution", "binomial distribution", KindGroup::Discrete, 2,
     {{"p", "p", "P :", false, "Probability of Success (p):", "The Probability of Success. Must be in [0, 1]", false,
       false, false, false, ParameterRule::ZeroToOne, BinomialPRejection},
      {"n", "n", "N :", false, "Number of Tests (n):", "The Number of Trials. Must be a Positive Integer", true, false,
       false, false, ParameterRule::ZeroOrMore, TrialsRejection}},
     -1, -1, true, true, PictureShape::Bars, "binomial.html", 5040, nullptr, MakeBinomial},
    {Poisson, "poisson", "Poisson Distribution", "Poisson distribution", KindGroup::Discrete, 1,
     {{"lambda", "\u03bb", "Mean (^m):", true, "Average Number of Successes in a given period (\u03bc): ",
       "Average Number of Successes in given Time Period", false, false, false, false, ParameterRule::ZeroOrMore,
       LambdaRejection}},
     -1, -1, true, true, PictureShape::Bars, "poisson.html", 5040, nullptr, MakePoisson},
    {Exponential, "exponential", "Exponential Distribution", "exponential distribution", KindGroup::Continuous, 1,
     {{"mean", "\u03bc", "Mean (^m):", true, "Mean (\u03bc): ", "The Mean of the Exponential Distribution", false,
       false, true, false, ParameterRule::AboveZero, ExponentialMeanRejection}},
     -1, -1, true, false, PictureShape::Bell, "exponential.html", 5040, nullptr, MakeExponential},
    {StudentT, "student-t", "Student T Distribution", "Student t distribution", KindGroup::Continuous, 1,
     {DegreesOfFreedom("Degress of Freedom :", "The Degrees of Freedom for the Distribution", true)}, -1,
     InverseStudentT, true, false, PictureShape::Bell, "student-t.html", 5040, nullptr, MakeStudentT},
    {ChiSquare, "chi-square", "Chi-Square Distribution", "chi-square distribution", KindGroup::Continuous, 1,
     {DegreesOfFreedom("Degrees of Freedom :", ChiSquareDF, false)}, -1, InverseChiSquare, false, false,
     PictureShape::Skewed, "chi-square.html", 5041, nullptr, MakeChiSquare},
    {FisherF, "f", "F Distribution", "F distribution", KindGroup::Continuous, 2, {NumeratorDF, DenominatorDF}, -1,
     InverseFisherF, false, false, PictureShape::Skewed, "f.html", 5042, nullptr, MakeFisherF},
    {InverseStudentT, "inverse-student-t", "Inverse Student T Distribution", "Student t distribution",
     KindGroup::FindingTheBound, 1, {DegreesOfFreedom("Degrees of Freedom :", StudentDF, false)}, StudentT, -1, false,
     false, PictureShape::Bell, "inverse-student-t.html", 5043, nullptr, MakeStudentT},
    {InverseChiSquare, "inverse-chi-square", "Inverse Chi-Square Distribution", "chi-square distribution",
     KindGroup::FindingTheBound, 1, {DegreesOfFreedom("Degrees of Freedom :", ChiSquareDF, false)}, ChiSquare, -1,
     false, false, PictureShape::Skewed, "inverse-chi-square.html", 5044, nullptr, MakeChiSquare},
    {InverseFisherF, "inverse-f", "Inverse F Distribution", "F distribution", KindGroup::FindingTheBound, 2,
     {NumeratorDF, DenominatorDF}, FisherF, -1, false, false, PictureShape::Skewed, "inverse-f.html", 5045, nullptr,
     MakeFisherF},
    {11, "uniform", "Uniform Distribution", "uniform distribution", KindGroup::Continuous, 2,
     {{"lower", "L", "Lower End (L) :", false, "Lower End (L): ", "The Lower End of the Uniform Distribution", false,
       false, true, false, ParameterRule::Finite, NotFiniteRejection},
      {"upper", "U", "Upper End (U) :", false, "Upper End (U): ",
       "The Upper End of the Uniform Distribution.\nMust be above the Lower End", false, false, true, false,
       ParameterRule::Finite, NotFiniteRejection}},
     -1, -1, false, false, PictureShape::Flat, "uniform.html", 5070, UniformEnds, MakeUniform},
    {12, "log-normal", "Log-Normal Distribution", "log-normal distribution", KindGroup::Continuous, 2,
     {{"mu", "\u03bc", "Mean of ln X (\u03bc) :", false, "Mean of ln X (\u03bc): ",
       "The Mean of the Natural Logarithm of X", false, false, true, false, ParameterRule::Finite, NotFiniteRejection},
      Shape("sigma", "\u03c3", "SD of ln X (\u03c3) :", "Standard Deviation of ln X (\u03c3): ",
            "The Standard Deviation of the Natural Logarithm of X.\nMust be above 0", "\u03c3 must be above 0")},
     -1, -1, false, false, PictureShape::Skewed, "log-normal.html", 5071, nullptr, MakeLogNormal},
    {13, "gamma", "Gamma Distribution", "gamma distribution", KindGroup::Continuous, 2,
     {Shape("shape", "k", "Shape (k) :", "Shape (k): ", "The Shape of the Gamma Distribution.\nMust be above 0",
            "The shape must be above 0"),
      Scale("\u03b8", "Scale (\u03b8) :", "Scale (\u03b8): ", "The Scale of the Gamma Distribution.\nMust be above 0")},
     -1, -1, false, false, PictureShape::Skewed, "gamma.html", 5072, nullptr, MakeGamma},
    {14, "beta", "Beta Distribution", "beta distribution", KindGroup::Continuous, 2,
     {Shape("shape1", "\u03b1", "Shape (\u03b1) :", "Shape (\u03b1): ",
            "The First Shape (\u03b1) of the Beta Distribution.\nMust be above 0", "\u03b1 and \u03b2 must be above 0"),
      Shape("shape2", "\u03b2", "Shape (\u03b2) :", "Shape (\u03b2): ",
            "The Second Shape (\u03b2) of the Beta Distribution.\nMust be above 0", "\u03b1 and \u03b2 must be above 0")},
     -1, -1, false, false, PictureShape::Bell, "beta.html", 5073, nullptr, MakeBeta},
    {15, "weibull", "Weibull Distribution", "Weibull distribution", KindGroup::Continuous, 2,
     {Shape("shape", "k", "Shape (k) :", "Shape (k): ", "The Shape of the Weibull Distribution.\nMust be above 0",
            "The shape must be above 0"),
      Scale("\u03bb", "Scale (\u03bb) :", "Scale (\u03bb): ",
            "The Scale (characteristic life) of the Weibull Distribution.\nMust be above 0")},
     -1, -1, false, false, PictureShape::Skewed, "weibull.html", 5074, nullptr, MakeWeibull},
    {16, "logistic", "Logistic Distribution", "logistic distribution", KindGroup::Continuous, 2,
     {Location("\u03bc", "Location (\u03bc) :", "Location (\u03bc): ", "The Location (Mean) of the Logistic Distribution"),
      Scale("s", "Scale (s) :", "Scale (s): ", "The Scale of the Logistic Distribution.\nMust be above 0")},
     -1, -1, false, false, PictureShape::Bell, "logistic.html", 5075, nullptr, MakeLogistic},
    {17, "cauchy", "Cauchy Distribution", "Cauchy distribution", KindGroup::Continuous, 2,
     {Location("x\u2080", "Location (x\u2080) :", "Location (x\u2080): ",
               "The Location (Median) of the Cauchy Distribution"),
      Scale("\u03b3", "Scale (\u03b3) :", "Scale (\u03b3): ", "The Scale of the Cauchy Distribution.\nMust be above 0")},
     -1, -1, false, false, PictureShape::Bell, "cauchy.html", 5076, nullptr, MakeCauchy},
    {18, "geometric", "Geometric Distribution", "geometric distribution", KindGroup::Discrete, 1, {SuccessProbability},
     -1, -1, false, true, PictureShape::Bars, "geometric.html", 5077, nullptr, MakeGeometric},
    {19, "negative-binomial", "Negative Binomial Distribution", "negative binomial distribution", KindGroup::Discrete, 2,
     {Shape("r", "r", "Successes (r) :", "Number of Successes (r): ",
            "The Number of Successes waited for.\nMust be above 0; may have decimals", "r must be above 0"),
      SuccessProbability},
     -1, -1, false, true, PictureShape::Bars, "negative-binomial.html", 5078, nullptr, MakeNegativeBinomial},
    {20, "hypergeometric", "Hypergeometric Distribution", "hypergeometric distribution", KindGroup::Discrete, 3,
     {WholeCount("population", "N", "Population (N) :", "Population (N): ", "The Size of the Population",
                 "N must be 0 or more"),
      WholeCount("successes", "K", "Successes (K) :", "Successes in the Population (K): ",
                 "The Number of Successes in the Population.\nFrom 0 to N", SuccessesRejection),
      WholeCount("draws", "n", "Draws (n) :", "Number of Draws (n): ", "The Number of Draws.\nFrom 0 to N",
                 DrawsRejection)},
     -1, -1, false, true, PictureShape::Bars, "hypergeometric.html", 5079, HypergeometricCounts, MakeHypergeometric},
};

// Each comparison is written as the negation of what is allowed, so NaN, for which every
// comparison is false, breaks the rule. Infinity does pass AboveZero and ZeroOrMore, which is why
// RejectParameters tests for finite values first.
bool Breaks(ParameterRule rule, long double v) {
  switch (rule) {
    case ParameterRule::AboveZero: return !(v > 0);
    case ParameterRule::ZeroOrMore: return !(v >= 0);
    case ParameterRule::ZeroToOne: return !(v >= 0 && v <= 1);
    case ParameterRule::AboveZeroToOne: return !(v > 0 && v <= 1);
    case ParameterRule::Finite: return !std::isfinite(v);
  }
  // Reached only by a value outside the enumerators; it counts as broken, so an unknown rule
  // refuses the parameter instead of letting it through.
  return true;
}

}  // namespace

// The span views the static table itself, so it and pointers to its rows stay valid while the
// program runs.
std::span<const DistributionRow> DistributionRows() { return Rows; }

// Indexes the table directly instead of searching, which is right only while each row's number
// equals its position. The range check also turns the -1 that marks an absent link into nullptr.
const DistributionRow* FindDistribution(int number) {
  if (number < 0 || number >= static_cast<int>(std::size(Rows))) return nullptr;
  return &Rows[number];
}

// Compares whole names, ignoring case: "Normal" finds "normal" but not "inverse-normal", and a
// prefix or an empty name finds nothing.
const DistributionRow* FindDistributionNamed(std::string_view name) {
  for (const DistributionRow& row : Rows) {
    const std::string_view own = row.name;
    // The sizes must be compared first, because std::equal takes only the start of the second
    // range and would read past a shorter name.
    if (own.size() == name.size() &&
        std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
          // tolower is undefined for negative values other than EOF, and a plain char may be
          // negative for bytes above 127, hence the casts.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &row;
  }
  return nullptr;
}

// Follows inverts a single step, which is enough because no row inverts a kind that is itself an
// inverse. InverseStudentT gives the StudentT row, while Binomial gives its own.
const DistributionRow* BaseDistribution(int number) {
  const DistributionRow* row = FindDistribution(number);
  if (row && row->IsInverse()) return FindDistribution(row->inverts);
  return row;
}

// A number that is no kind gives false, even with findBound set.
bool AsksForBound(const Question& question) {
  const DistributionRow* row = FindDistribution(question.distribution);
  return row && (row->IsInverse() || question.findBound);
}

// With findBound set, Normal becomes InverseNormal, but Binomial stays Binomial because its
// inverseKind is -1. An inverse kind also stays as it is, for the same reason. An unknown number
// is handed back unchanged, so a later lookup still yields nullptr for it.
int AnsweringKind(const Question& question) {
  const DistributionRow* row = FindDistribution(question.distribution);
  if (row && question.findBound && row->inverseKind >= 0) return row->inverseKind;
  return question.distribution;
}

// Inverse kinds carry their own flag: InverseNormal has a classic algorithm, whereas
// InverseStudentT has none although StudentT does.
bool HasClassicAlgorithm(int number) {
  const DistributionRow* row = FindDistribution(number);
  return row && row->classic;
}

// Student t degrees of freedom are whole with the classic algorithm and decimal without it.
// RejectParameters does not ask this function: it goes by the whole flag alone and so reads those
// degrees from asFloat either way.
bool IsWholeParameter(const KindParameter& parameter, bool classic) {
  return parameter.whole || (classic && parameter.wholeWhenClassic);
}

// The checks run as separate passes over the parameters, so a later value that is not finite
// outranks an earlier broken rule: a gamma with shape -1 and infinite scale reports
// NotFiniteRejection, not the text for the shape. The array must hold at least parameterCount
// values in the row's order.
const char* RejectParameters(const DistributionRow& row, const FieldValue* parameters) {
  // The whole flag decides which member of the FieldValue is read. A count converted from
  // asInteger is finite by nature, so it can fail only in the later passes.
  const auto value = [&](int i) {
    return row.parameters[i].whole ? static_cast<long double>(parameters[i].asInteger) : parameters[i].asFloat;
  };
  // [0, 1] says all there is to say of a number that is not finite.
  const auto saysFinite = [](ParameterRule rule) {
    // These two rules bound the value on both sides, so Breaks catches infinity and NaN by itself,
    // and the user sees the range text for p instead of the general one.
    return rule == ParameterRule::ZeroToOne || rule == ParameterRule::AboveZeroToOne;
  };
  // Has to come before the rules, since an infinite standard deviation would satisfy AboveZero.
  for (int i = 0; i < row.parameterCount; ++i)
    if (!saysFinite(row.parameters[i].rule) && !std::isfinite(value(i))) return NotFiniteRejection;
  for (int i = 0; i < row.parameterCount; ++i)
    if (Breaks(row.parameters[i].rule, value(i))) return row.parameters[i].rejection;
  // Runs last, so the joint check can compare values that are already finite and within their own
  // rules. Most rows have none and are accepted here.
  return row.checkTogether ? row.checkTogether(parameters) : nullptr;
}

// Asking Normal for its bound goes to InverseNormal and back to the Normal row, so a kind and its
// inverse build the same distribution from the same parameters. The result is nullptr both for an
// unknown kind and for refused parameters; a caller that needs the reason gets it from
// RejectParameters. The caller owns the object returned.
std::unique_ptr<Distribution> MakeDistribution(const Question& question) {
  const DistributionRow* row = BaseDistribution(AnsweringKind(question));
  if (!row || RejectParameters(*row, question.parameters)) return nullptr;
  return row->make(question.parameters);
}

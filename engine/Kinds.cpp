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
constexpr KindParameter NormalStdDev{"sd", "\u03c3", "Standard Dev (^s):", true, "Standard Deviation (\u03c3): ",
                                     "The Standard Deviation of the Normal Distribution", false, false, false, false,
                                     ParameterRule::AboveZero, StdDevRejection};

// The degrees of freedom of the kinds without a classic algorithm are
// decimal numbers above 0.
constexpr const char* ChiSquareDF = "The Degrees of Freedom of the Chi-Square Distribution.\nMust be above 0";
constexpr const char* StudentDF = "The Degrees of Freedom of the Student T Distribution.\nMust be above 0";
constexpr KindParameter DegreesOfFreedom(const char* caption, const char* hint, bool wholeWhenClassic) {
  return {"df", "\u03bd", caption, false, "Degrees of Freedom: ", hint, false, wholeWhenClassic, false, true,
          ParameterRule::AboveZero, DegreesOfFreedomRejection};
}
constexpr KindParameter NumeratorDF{"df1", "\u03bd\u2081", "Numerator DF (\u03bd\u2081) :", false,
                                    "Numerator DF (\u03bd\u2081): ",
                                    "The Numerator Degrees of Freedom (\u03bd\u2081) of the F Distribution.\nMust be above 0",
                                    false, false, false, true, ParameterRule::AboveZero, TwoDegreesOfFreedomRejection};
constexpr KindParameter DenominatorDF{
    "df2", "\u03bd\u2082", "Denominator DF (\u03bd\u2082) :", false, "Denominator DF (\u03bd\u2082): ",
    "The Denominator Degrees of Freedom (\u03bd\u2082) of the F Distribution.\nMust be above 0", false, false, false, true,
    ParameterRule::AboveZero, TwoDegreesOfFreedomRejection};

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
};

bool Breaks(ParameterRule rule, long double v) {
  switch (rule) {
    case ParameterRule::AboveZero: return !(v > 0);
    case ParameterRule::ZeroOrMore: return !(v >= 0);
    case ParameterRule::ZeroToOne: return !(v >= 0 && v <= 1);
    case ParameterRule::Finite: return !std::isfinite(v);
  }
  return true;
}

}  // namespace

std::span<const DistributionRow> DistributionRows() { return Rows; }

const DistributionRow* FindDistribution(int number) {
  if (number < 0 || number >= static_cast<int>(std::size(Rows))) return nullptr;
  return &Rows[number];
}

const DistributionRow* FindDistributionNamed(std::string_view name) {
  for (const DistributionRow& row : Rows) {
    const std::string_view own = row.name;
    if (own.size() == name.size() &&
        std::equal(own.begin(), own.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &row;
  }
  return nullptr;
}

const DistributionRow* BaseDistribution(int number) {
  const DistributionRow* row = FindDistribution(number);
  if (row && row->IsInverse()) return FindDistribution(row->inverts);
  return row;
}

bool AsksForBound(const Question& question) {
  const DistributionRow* row = FindDistribution(question.distribution);
  return row && (row->IsInverse() || question.findBound);
}

int AnsweringKind(const Question& question) {
  const DistributionRow* row = FindDistribution(question.distribution);
  if (row && question.findBound && row->inverseKind >= 0) return row->inverseKind;
  return question.distribution;
}

bool HasClassicAlgorithm(int number) {
  const DistributionRow* row = FindDistribution(number);
  return row && row->classic;
}

bool IsWholeParameter(const KindParameter& parameter, bool classic) {
  return parameter.whole || (classic && parameter.wholeWhenClassic);
}

const char* RejectParameters(const DistributionRow& row, const FieldValue* parameters) {
  const auto value = [&](int i) {
    return row.parameters[i].whole ? static_cast<long double>(parameters[i].asInteger) : parameters[i].asFloat;
  };
  // [0, 1] says all there is to say of a number that is not finite.
  for (int i = 0; i < row.parameterCount; ++i)
    if (row.parameters[i].rule != ParameterRule::ZeroToOne && !std::isfinite(value(i))) return NotFiniteRejection;
  for (int i = 0; i < row.parameterCount; ++i)
    if (Breaks(row.parameters[i].rule, value(i))) return row.parameters[i].rejection;
  return row.checkTogether ? row.checkTogether(parameters) : nullptr;
}

std::unique_ptr<Distribution> MakeDistribution(const Question& question) {
  const DistributionRow* row = BaseDistribution(AnsweringKind(question));
  if (!row || RejectParameters(*row, question.parameters)) return nullptr;
  return row->make(question.parameters);
}

#pragma once

// One probability question as the calculator window holds it, the outcome of
// its evaluation, and the texts of its rejections. Evaluated through
// EvaluateQuestion (engine/Question.h).

#include <cstdint>
#include <string>

#include "engine/Arithmetic.h"
#include "engine/Types.h"

// A numeric field read both ways: a field of a whole-number type is read as an
// integer, the others as an extended value. Which read is used depends on the
// kind's table row (engine/Kinds.h).
struct FieldValue {
  long double asFloat = 0;
  std::int64_t asInteger = 0;

  static FieldValue Float(long double v) { return {v, 0}; }
  static FieldValue Integer(std::int64_t v) { return {static_cast<long double>(v), v}; }
};

inline constexpr int QuestionParameterCount = 3;

struct Question {
  // Not an aggregate: a question is filled in by name, never by position.
  Question() = default;

  int distribution = Normal;  // the kind's number (engine/Kinds.h); anything else: none chosen
  int range = XEqA;           // RangeType; anything else: none chosen
  int fixType = FixA;         // a bound question with two bounds only
  // The kind's parameters, in the order of its row (the calculator's fields
  // from the top: mean and standard deviation, p and n, ...).
  FieldValue parameters[QuestionParameterCount];
  // The fields A and B: the bounds, or for a bound question the probability
  // (A) and the given end (B).
  FieldValue a;
  FieldValue b;
  bool findBound = false;  // ask a kind that is not an inverse kind for its bound
  bool classic = false;    // the classic algorithms instead of the precise ones

  const FieldValue& Parameter(int index) const { return parameters[index]; }
  FieldValue& Parameter(int index) { return parameters[index]; }
  // A bound question's probability, and its given end (ranges 5 to 12).
  long double Probability() const { return a.asFloat; }
  const FieldValue& GivenEnd() const { return b; }
};

struct Evaluation {
  enum class Outcome {
    Answered,         // value holds the answer
    NothingComputed,  // no distribution, range or fixed end chosen
    Rejected,         // an input broke the program's own rule; message says which
    ArithmeticError,  // the engine raised; message holds the error's text
  };
  Outcome outcome = Outcome::NothingComputed;
  long double value = 0;
  std::string message;
  ArithmeticErrorKind errorKind = ArithmeticErrorKind::Overflow;  // for ArithmeticError
  // A classic algorithm gave this outcome. The kinds without a classic
  // algorithm answer with the precise ones also when the question asks for
  // the classic ones.
  bool classic = false;
  // A discrete bound question: the probability the bound found gives (at
  // least the probability asked for).
  bool hasBoundProbability = false;
  long double boundProbability = 0;
};

// The rejection text for a binomial success probability outside [0, 1].
inline constexpr const char* BinomialPRejection = "p must be in [0, 1]";

// The further rejections of the precise mode, which refuses meaningless input
// where the classic algorithms answer with a conventional value.
inline constexpr const char* StdDevRejection = "The standard deviation must be above 0";
inline constexpr const char* ProbabilityRejection = "The probability must be in (0, 1)";
inline constexpr const char* NoBoundRejection = "No bound gives this probability";
inline constexpr const char* BoundOutOfRangeRejection = "The bound lies beyond the largest number";
inline constexpr const char* BoundBelowSmallestRejection = "The bound lies below the smallest number";
inline constexpr const char* TrialsRejection = "n must be 0 or more";
inline constexpr const char* LambdaRejection = "\u03bb must be 0 or more";
inline constexpr const char* ExponentialMeanRejection = "The mean must be above 0";
inline constexpr const char* DegreesOfFreedomRejection = "\u03bd must be above 0";
inline constexpr const char* TwoDegreesOfFreedomRejection = "\u03bd\u2081 and \u03bd\u2082 must be above 0";
inline constexpr const char* NotFiniteRejection = "Every number must be finite";

#pragma once

// The table of kinds: one row per distribution, read by every front end (the
// calculator window's list, fields and captions, the command line's names,
// options and --help, the answer report, the graph and the tests). A new
// distribution is one algorithm file, one row here, its tests and its help
// page; nothing else lists the kinds.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/QuestionTypes.h"

class Distribution;

// What a parameter must be; a value that breaks its rule is refused with the
// parameter's rejection text.
enum class ParameterRule {
  AboveZero,   // > 0 (and finite)
  ZeroOrMore,  // >= 0 (and finite)
  ZeroToOne,   // in [0, 1]
  AboveZeroToOne,  // in (0, 1]
  Finite,      // any finite number
};

struct KindParameter {
  const char* option;         // the command line's option, without "--": "mean"
  const char* symbol;         // its symbol in a sentence: "μ" ("μ = 0.5")
  const char* caption;        // the window's caption: "p :", or "Mean (^m):" for a symbol label
  bool symbolCaption;         // the caption is drawn by the field's symbol label (^m is μ)
  const char* reportCaption;  // the answer report's: "Mean (μ): "
  const char* hint;           // the field's tool tip
  bool whole;                 // a whole number
  bool wholeWhenClassic;      // a whole number when the classic algorithm answers
  bool takesSign;             // the window's field takes a minus sign
  bool shownWholeWhenWhole;   // a sentence shows a whole value without decimals
  ParameterRule rule;
  const char* rejection;      // the text when the rule is broken
};

// Where the distribution list shows a kind.
enum class KindGroup { Continuous, Discrete, FindingTheBound };

// The small picture beside the answer (not to scale).
enum class PictureShape {
  Bell,    // symmetric, unbounded
  Skewed,  // from 0, with a long right tail
  Bars,    // a bar chart of whole numbers
  Flat,    // constant between two ends
};

inline constexpr int MostParameters = 3;

struct DistributionRow {
  int number;               // the list's entry number, stored in settings; --dist N
  const char* name;         // --dist NAME
  const char* caption;      // the list's text: "Normal Distribution"
  const char* graphName;    // in a sentence: "normal distribution"
  KindGroup group;
  int parameterCount;
  KindParameter parameters[MostParameters];
  int inverts;              // the kind whose bound this kind finds; -1 for none
  int inverseKind;          // the kind that finds this kind's bound; -1 for none
  bool classic;             // a classic algorithm answers it too
  bool discrete;            // whole numbers (the bounds are whole)
  PictureShape picture;
  const char* helpTopic;    // "normal.html"
  int fieldsHelpContext;    // F1 on its parameter and bound fields
  // The rule the parameters must keep together (U above L), or nullptr;
  // gives the rejection text, or nullptr when they keep it.
  const char* (*checkTogether)(const FieldValue* parameters);
  // The distribution of accepted parameters.
  std::unique_ptr<Distribution> (*make)(const FieldValue* parameters);

  std::span<const KindParameter> Parameters() const { return {parameters, static_cast<std::size_t>(parameterCount)}; }
  bool IsInverse() const { return inverts >= 0; }
};

// Every row, in the order of their numbers (0, 1, 2, ...).
std::span<const DistributionRow> DistributionRows();
// The row of a number; nullptr for a number that is no kind.
const DistributionRow* FindDistribution(int number);
// The row of a --dist name (any case); nullptr when there is none.
const DistributionRow* FindDistributionNamed(std::string_view name);
inline bool IsDistributionKind(int number) { return FindDistribution(number) != nullptr; }

// The row whose distribution a question asks about: the kind an inverse kind
// inverts, else the kind itself; nullptr for no kind.
const DistributionRow* BaseDistribution(int number);
// Whether a question asks for a bound: an inverse kind, or findBound.
bool AsksForBound(const Question& question);
// The kind that answers a question: an inverse kind's own entry when a kind
// that has one is asked for its bound, else the question's kind.
int AnsweringKind(const Question& question);
// Whether a classic algorithm answers a kind when the classic algorithms are
// chosen.
bool HasClassicAlgorithm(int number);
inline bool IsInverseKind(int number) {
  const DistributionRow* row = FindDistribution(number);
  return row && row->IsInverse();
}
// Whether a parameter is read as a whole number, with the classic algorithms
// chosen or not.
bool IsWholeParameter(const KindParameter& parameter, bool classic);

// The rejection of a question's parameters by the precise algorithms (and the
// graph): the first parameter that is not finite (every number must be), the
// first that breaks its rule, then the rule they keep together; nullptr when
// they are accepted.
const char* RejectParameters(const DistributionRow& row, const FieldValue* parameters);

// The distribution of a question's parameters, when RejectParameters accepts
// them; nullptr otherwise.
std::unique_ptr<Distribution> MakeDistribution(const Question& question);

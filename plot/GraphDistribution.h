#pragma once

// What the graph needs to know of one distribution: its density (or mass
// function), where it lives, its tails and its quantiles. One descriptor per
// distribution kind, made from the table of kinds by DescribeGraph;
// the graph model asks nothing else of a kind.

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Question.h"

class GraphDistribution {
 public:
  virtual ~GraphDistribution() = default;

  // Whole numbers only (binomial, Poisson) or a density.
  virtual bool Discrete() const = 0;
  // The smallest and the largest value X can take; infinite when unbounded.
  virtual double SupportLow() const = 0;
  virtual double SupportHigh() const = 0;
  // The density at x (continuous), or P(X = x) for a whole x (discrete); 0
  // outside the support.
  virtual double Density(double x) const = 0;
  // P(X <= x) and P(X > x), each computed as itself (no 1 - the other).
  virtual double Below(double x) const = 0;
  virtual double Above(double x) const = 0;
  // The x with P(X <= x) = p and with P(X > x) = p, for 0 < p < 1; a
  // discrete distribution rounds outwards (down for the lower one, up for the
  // upper one), so that at least the probability lies between them.
  virtual double LowerQuantile(double p) const = 0;
  virtual double UpperQuantile(double p) const = 0;
  // The mean, when the distribution has one (Student t with one degree of
  // freedom has none).
  virtual std::optional<double> Mean() const = 0;
  // The variance, where it exists (finite).
  virtual std::optional<double> Variance() const { return std::nullopt; }
  // Discrete: P(X = k) for k = first .. last.
  virtual std::vector<double> Masses(std::int64_t first, std::int64_t last) const;

  // P(lo <= X <= hi) (P(lo < X <= hi) for a continuous one makes no
  // difference), from the tails on the side where they are small.
  double Between(double lo, double hi) const;
};

// A distribution kind as the graph shows it.
struct GraphKind {
  std::unique_ptr<GraphDistribution> distribution;
  // The answer is a bound (the inverse kinds), not a probability.
  bool inverse = false;
  // "normal distribution", and its parameters as they read in a sentence
  // ("μ = 0.0000000 and σ = 1.0000000").
  QString name;
  QString parameters;
};

// The distribution of a question with its parameters, or nothing (with the
// reason) when they describe no distribution the graph can draw. Numbers in
// the parameter text are written with the given decimals.
std::optional<GraphKind> DescribeGraph(const Question& question, int decimals, QString& reason);

#pragma once

// The numbers of the first eleven kinds of the table of kinds
// (engine/Kinds.h), which stored settings and "--dist N" use, and by which
// the classic algorithms know their six. The inverse kinds find the bound that
// gives a probability.
enum DistributionKind : int {
  Normal = 0,
  InverseNormal = 1,
  Binomial = 2,
  Poisson = 3,
  Exponential = 4,
  StudentT = 5,
  ChiSquare = 6,
  FisherF = 7,
  InverseStudentT = 8,
  InverseChiSquare = 9,
  InverseFisherF = 10,
};

// The thirteen range types, in the order of the calculator's range buttons.
// Types 0 to 4 use the bound A only, 5 to 12 use A and B.
enum RangeType : int {
  XEqA = 0,        // P(X = A)
  XLtA = 1,        // P(X < A)
  XLeA = 2,        // P(X <= A)
  XGtA = 3,        // P(X > A)
  XGeA = 4,        // P(X >= A)
  ALtXLtB = 5,     // P(A < X < B)
  ALtXLeB = 6,     // P(A < X <= B)
  ALeXLtB = 7,     // P(A <= X < B)
  ALeXLeB = 8,     // P(A <= X <= B)
  XLtAOrXGtB = 9,  // P(X < A or X > B)
  XLtAOrXGeB = 10, // P(X < A or X >= B)
  XLeAOrXGtB = 11, // P(X <= A or X > B)
  XLeAOrXGeB = 12, // P(X <= A or X >= B)
};
inline constexpr int RangeTypeCount = 13;

inline constexpr bool IsRangeType(int range) { return range >= 0 && range < RangeTypeCount; }
inline constexpr bool UsesBoundB(int range) { return range >= ALtXLtB && range <= XLeAOrXGeB; }
inline constexpr bool IsBetweenRange(int range) { return range >= ALtXLtB && range <= ALeXLeB; }
inline constexpr bool IsOutsideRange(int range) { return range >= XLtAOrXGtB && range <= XLeAOrXGeB; }

// The fixed end of an inverse question with two bounds.
enum FixType : int { FixA = 0, FixB = 1 };

#pragma once

// The arguments of "table" and "report table": a counting table and its N, a
// distribution with the options of its calc parameters and the rows, or a
// statistical table; the decimals and --csv.

#include <memory>
#include <string>
#include <vector>

#include "engine/QuestionTypes.h"
#include "tables/DistributionTable.h"
#include "tables/StatisticalTables.h"
#include "tables/TableRows.h"

struct TableRequest {
  enum class Kind { Counting, Distribution, Statistical };
  Kind kind = Kind::Counting;
  // Counting: the table and N.
  TListKind list = lkCoefficients;
  int n = 0;
  // Distribution: its kind and parameters, and the rows asked for.
  Question question;
  DistributionTableChoice choice;
  // Statistical: the table and the α of an F table.
  StatisticalTableKind statistical = StatisticalTableKind::Z;
  long double alpha = DefaultFAlpha;
  bool decimalsGiven = false;
  int decimals = 0;
  bool csv = false;
};

enum class TableParse {
  Ok,
  UsageError,  // message names the bad argument (exit code 1)
  Rejected,    // message is the program's own rule (exit code 2)
};

// Parses the arguments after "table" (or "report table", which takes no
// --csv).
TableParse ParseTableArguments(const std::vector<std::string>& args, bool allowCsv, TableRequest& request,
                               std::string& message);

// The table of a distribution or statistical request; nullptr with the
// rejection when the rows are refused.
std::unique_ptr<NumberTable> MakeRequestedTable(const TableRequest& request, std::string& rejection);

// The tables "table" knows, for messages and --help.
inline constexpr const char* TableKindsText =
    "coefficients, factorials, permutations, z, z-negative, t-critical, chi-square-critical, f-critical or a "
    "distribution";

// The row texts of the three tables: "i|value", the value with 0 decimals,
// all digits up to 18 and the scientific form from 19 on.

#include <gtest/gtest.h>

#include "tables/TableRows.h"

namespace {

std::string Row(TListKind kind, int n, int i) { return BuildTableRowTexts(kind, n).at(i); }

}  // namespace

TEST(TableRows, RowTexts) {
  const struct { TListKind kind; int n, i; const char* row; } cases[] = {
      {lkCoefficients, 0, 0, "0|0"},  // C(0, r) and P(0, r) count as 0
      {lkCoefficients, 10, 5, "5|252"},
      {lkCoefficients, 60, 30, "30|118264581564861424"},            // 18 digits: all shown
      {lkCoefficients, 64, 32, "32|1.83262414094259053E18"},        // 19 digits: scientific
      {lkCoefficients, 1547, 0, "0|1"},
      {lkCoefficients, 1547, 1547, "1547|1"},
      {lkFactorials, 0, 0, "0|1"},
      {lkFactorials, 19, 19, "19|121645100408832000"},
      {lkFactorials, 20, 20, "20|2.43290200817664E18"},
      {lkFactorials, 1547, 1547, "1547|1.91341984560442984E4264"},
      {lkPermutations, 0, 0, "0|0"},
      {lkPermutations, 7, 3, "3|210"},
      {lkPermutations, 7, 7, "7|5040"},
      {lkPermutations, 1547, 1, "1|1547"},
  };
  for (const auto& c : cases) EXPECT_EQ(Row(c.kind, c.n, c.i), c.row) << c.kind << ' ' << c.n << ' ' << c.i;
}

TEST(TableRows, OneRowPerIAndNothingOutsideTheRange) {
  for (const TListKind kind : {lkCoefficients, lkFactorials, lkPermutations}) {
    EXPECT_EQ(BuildTableRowTexts(kind, 0).size(), 1u);
    const std::vector<std::string> rows = BuildTableRowTexts(kind, TableLimit);
    ASSERT_EQ(rows.size(), std::size_t(TableLimit) + 1);
    for (int i = 0; i <= TableLimit; ++i)
      ASSERT_EQ(rows[i].rfind(std::to_string(i) + '|', 0), 0u) << rows[i];
    EXPECT_TRUE(BuildTableRowTexts(kind, -1).empty());
    EXPECT_TRUE(BuildTableRowTexts(kind, TableLimit + 1).empty());
  }
}

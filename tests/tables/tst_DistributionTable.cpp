// A distribution's table: every row against 60-digit references (the far
// tails and a binomial with n = 10^6 whose million rows are computed only
// where looked at), the default rows, the highlighting of all thirteen range
// types against the calculator's answers, the refusals, and the text forms
// (CSV read back, Copy's tab-separated text, the command line's columns).

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Kinds.h"
#include "engine/NumberText.h"
#include "engine/Question.h"
#include "engine/precise/Distribution.h"
#include "tables/DistributionTable.h"

namespace {

const auto F = FieldValue::Float;
const auto I = FieldValue::Integer;

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  std::string field;
  while (std::getline(stream, field, separator)) fields.push_back(field);
  if (!line.empty() && line.back() == separator) fields.emplace_back();
  return fields;
}

long double Number(const std::string& text) {
  long double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << "not a number: " << text;
  return v;
}

// A question of a kind by name with its parameters as texts (whole where the
// kind reads them whole).
Question Ask(const std::string& kind, const std::vector<std::string>& parameters) {
  const DistributionRow* row = FindDistributionNamed(kind);
  if (!row) throw std::invalid_argument(kind);
  Question q;
  q.distribution = row->number;
  for (int i = 0; i < row->parameterCount; ++i) {
    const long double v = Number(parameters.at(i));
    q.parameters[i] = row->parameters[i].whole ? I(static_cast<std::int64_t>(v)) : F(v);
  }
  return q;
}

std::unique_ptr<DistributionTable> Table(const Question& q, DistributionTableChoice choice = {}) {
  std::string rejection;
  auto table = DistributionTable::Make(q, choice, rejection);
  EXPECT_TRUE(table) << rejection;
  return table;
}

// Relative to the reference; a reference beyond the extended range expects
// an underflow to 0.
void ExpectClose(long double value, long double expected, const std::string& what) {
  if (expected < 1e-4930L) {
    EXPECT_LT(value, 1e-4930L) << what;
    return;
  }
  EXPECT_LE(std::fabs(value - expected), 1e-14L * expected) << what << ": " << static_cast<double>(value)
                                                            << " against " << static_cast<double>(expected);
}

struct ReferenceRow {
  std::string kind;
  std::vector<std::string> parameters;
  std::string x;
  long double density, below, above;
};

std::vector<ReferenceRow> ReadReference() {
  std::vector<ReferenceRow> rows;
  std::ifstream file(DISTRIBUTION_TABLE_REFERENCE_CSV);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Split(line, ',');
    if (f.size() != 8) {
      ADD_FAILURE() << "malformed reference line: " << line;
      continue;
    }
    ReferenceRow r{f[0], {}, f[4], Number(f[5]), Number(f[6]), Number(f[7])};
    for (int i = 1; i <= 3; ++i)
      if (!f[i].empty()) r.parameters.push_back(f[i]);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace

// --- Rows against the references ---------------------------------------------------

TEST(DistributionTable, RowsAgainstReferences) {
  const std::vector<ReferenceRow> reference = ReadReference();
  ASSERT_GT(reference.size(), 150u);
  // The discrete rows of one distribution in one table over its whole
  // support where a table holds it (the binomial with n = 10^6 has a
  // million and one rows), else from the least to the greatest k asked for.
  std::map<std::pair<std::string, std::vector<std::string>>, std::vector<const ReferenceRow*>> discrete;
  for (const ReferenceRow& r : reference) {
    const DistributionRow* kind = FindDistributionNamed(r.kind);
    ASSERT_TRUE(kind) << r.kind;
    if (kind->discrete) {
      discrete[{r.kind, r.parameters}].push_back(&r);
      continue;
    }
    // A continuous row: a table of that one x.
    const long double x = Number(r.x);
    const auto table = Table(Ask(r.kind, r.parameters), {x, x, 1});
    ASSERT_TRUE(table);
    ASSERT_EQ(table->RowCount(), 1);
    const auto v = table->RowValues(0);
    const std::string what = r.kind + " at " + r.x;
    EXPECT_EQ(v.x, x) << what;
    ExpectClose(v.density, r.density, what + " f(x)");
    ExpectClose(v.below, r.below, what + " P(X <= x)");
    ExpectClose(v.above, r.above, what + " P(X > x)");
  }
  ASSERT_EQ(discrete.size(), 13u);
  for (const auto& [key, rows] : discrete) {
    const Question q = Ask(key.first, key.second);
    const auto d = MakeDistribution(q);
    // The whole support in one table where a table holds it, else a table of
    // each k.
    std::vector<std::pair<long double, std::vector<const ReferenceRow*>>> tables;
    if (d->SupportHigh() - d->SupportLow() < MostDistributionTableRows) tables.push_back({d->SupportLow(), rows});
    else
      for (const ReferenceRow* r : rows) tables.push_back({Number(r->x), {r}});
    for (const auto& [from, checked] : tables) {
      const long double to = std::min(d->SupportHigh(), from + MostDistributionTableRows - 1);
      const auto table = Table(q, {from, to, std::nullopt});
      ASSERT_TRUE(table);
      for (const ReferenceRow* r : checked) {
        const int row = static_cast<int>(Number(r->x) - from);
        const auto v = table->RowValues(row);
        const std::string what = r->kind + " " + key.second.front() + " at k = " + r->x;
        EXPECT_EQ(v.x, Number(r->x)) << what;
        ExpectClose(v.density, r->density, what + " P(X = k)");
        ExpectClose(v.below, r->below, what + " P(X <= k)");
        ExpectClose(v.above, r->above, what + " P(X >= k)");
      }
      // Only the rows looked at were computed: a million and one rows of the
      // binomial with n = 10^6 cost seven.
      EXPECT_EQ(table->ComputedRows(), static_cast<long long>(checked.size())) << key.first;
      if (key.second == std::vector<std::string>{"0.3", "1000000"}) {
        EXPECT_EQ(table->RowCount(), 1000001);
      }
    }
  }
}

TEST(DistributionTable, CellsFollowTheDisplayRuleAndTheDecimals) {
  const auto table = Table(Ask("binomial", {"0.3", "20"}), {std::nullopt, std::nullopt, std::nullopt, 7});
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Title(), "Binomial Distribution: p = 0.3, n = 20");
  EXPECT_EQ(table->Heading(2), "P(X \u2264 k)");
  EXPECT_EQ(table->Cell(5, 0), "5");
  EXPECT_EQ(table->Cell(5, 1), "0.1788631");  // C(20, 5) 0.3^5 0.7^15
  EXPECT_EQ(table->Cell(20, 1), "3.4867844E-11");  // 0.3^20: the scientific form
  EXPECT_EQ(table->Cell(0, 3), "1.0000000");
  table->SetDecimals(3);
  EXPECT_EQ(table->Cell(5, 1), "0.179");
  EXPECT_EQ(table->Cell(20, 1), "3.487E-11");

  // A grid labelled with the decimals of its From and Step, and an infinite
  // density at a pole.
  const auto chi = Table(Ask("chi-square", {"1"}), {0, 1, 0.25, 4});
  ASSERT_TRUE(chi);
  EXPECT_EQ(chi->Title(), "Chi-Square Distribution: \u03bd = 1");
  EXPECT_EQ(chi->RowCount(), 5);
  EXPECT_EQ(chi->Cell(1, 0), "0.25");
  EXPECT_EQ(chi->Cell(0, 1), "\u221e");
  EXPECT_EQ(chi->Cell(4, 2), "0.6827");
  // A grid finer than any decimals a label has: the labels in the display
  // rule, each its own.
  const auto narrow = Table(Ask("normal", {"0", "1e-4900"}));
  ASSERT_TRUE(narrow);
  EXPECT_EQ(narrow->Cell(0, 0), "-5.0000000E-4900");
  EXPECT_EQ(narrow->Cell(1, 0), "-4.5000000E-4900");
}

// --- Default rows ----------------------------------------------------------------

// The default rows of a discrete kind run from the first to the last k whose
// P(X = k) shows a digit at the decimals (all of a kind with few values).
TEST(DistributionTable, DefaultDiscreteRowsAreTheSignificantOnes) {
  const struct {
    const char* kind;
    std::vector<std::string> parameters;
    int decimals;
  } cases[] = {
      {"binomial", {"0.5", "100"}, 7},          {"binomial", {"0.5", "100"}, 3},
      {"binomial", {"0.3", "1000000"}, 7},      {"poisson", {"1000"}, 10},
      {"poisson", {"0.001"}, 7},                {"negative-binomial", {"0.5", "0.9"}, 7},
      {"hypergeometric", {"100000", "500", "2000"}, 5}, {"geometric", {"0.01"}, 4},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.kind) + " " + c.parameters.front() + " decimals " + std::to_string(c.decimals);
    const Question q = Ask(c.kind, c.parameters);
    const auto table = Table(q, {std::nullopt, std::nullopt, std::nullopt, c.decimals});
    ASSERT_TRUE(table) << what;
    const auto d = MakeDistribution(q);
    const auto shows = [&](long double k) { return FixedFormReads(d->Density(k), c.decimals); };
    const long double first = table->From(), last = table->To();
    EXPECT_TRUE(shows(first) && shows(last)) << what;
    EXPECT_TRUE(first == d->SupportLow() || !shows(first - 1)) << what;
    EXPECT_TRUE(last == d->SupportHigh() || !shows(last + 1)) << what;
    EXPECT_EQ(table->RowCount(), static_cast<int>(last - first) + 1) << what;
  }
  // Few values: all of them, shown or not.
  const auto small = Table(Ask("binomial", {"0.3", "20"}));
  EXPECT_EQ(small->From(), 0);
  EXPECT_EQ(small->RowCount(), 21);
  // Three million k show a digit: a hundred thousand and one from the mode.
  const auto wide = Table(Ask("geometric", {"0.000001"}));
  EXPECT_EQ(wide->From(), 1);
  EXPECT_EQ(wide->RowCount(), MostDefaultRows);
  // Nothing shows a digit at 7 decimals (P(X = k) is at most 8.4E-9): the
  // rows around the mode.
  const auto flat = Table(Ask("binomial", {"0.5", "9007199254740992"}));
  EXPECT_EQ(flat->RowCount(), RowsAroundTheMode);
  EXPECT_EQ(flat->From() + RowsAroundTheMode / 2, 4503599627370496.0L);
}

// A density's default grid: 21 rows (fewer where the support ends first) in a
// round step over the graph's x-range, centred on it.
TEST(DistributionTable, DefaultGridIsRoundAndCoversTheDistribution) {
  const struct {
    const char* kind;
    std::vector<std::string> parameters;
    const char* from;
    const char* step;
    int rows;
  } cases[] = {
      {"normal", {"0", "1"}, "-5", "0.5", 21},
      {"normal", {"100", "15"}, "40", "6", 0},  // only the shape is checked where rows is 0
      {"exponential", {"2"}, "0", "1", 21},
      {"beta", {"2", "5"}, "0", "0.05", 21},
      {"uniform", {"-1", "3"}, "-1", "0.2", 21},
      {"student-t", {"1"}, "", "", 0},
  };
  for (const auto& c : cases) {
    const Question q = Ask(c.kind, c.parameters);
    const auto table = Table(q);
    ASSERT_TRUE(table) << c.kind;
    const auto d = MakeDistribution(q);
    const std::string what = std::string(c.kind) + " " + c.parameters.front();
    if (c.rows > 0) {
      EXPECT_EQ(table->From(), Number(c.from)) << what;
      EXPECT_EQ(table->Step(), Number(c.step)) << what;
      EXPECT_EQ(table->RowCount(), c.rows) << what;
    }
    EXPECT_LE(table->RowCount(), DefaultGridRows) << what;
    // The step is 1, 2, 2.5 or 5 times a power of ten.
    const long double step = table->Step();
    const long double mantissa = step / std::pow(10.0L, std::floor(std::log10(step)));
    EXPECT_TRUE(std::set<double>({1, 2, 2.5, 5}).count(std::round(static_cast<double>(mantissa) * 1e9) / 1e9))
        << what << " step " << static_cast<double>(step);
    // Inside the support, and the middle 90 % inside the rows (a heavy
    // tail is cut as the graph cuts it).
    EXPECT_GE(table->From(), d->SupportLow()) << what;
    EXPECT_LE(table->To(), d->SupportHigh()) << what;
    EXPECT_LE(table->From(), d->LowerQuantile(0.05L)) << what;
    EXPECT_GE(table->To(), d->UpperQuantile(0.05L)) << what;
  }
}

// --- Highlighting ----------------------------------------------------------------

// The probability of the highlighted rows of a table over the whole support
// is the calculator's answer for every range type, B above, at or below A,
// and bounds beyond the support; a table of part of the support adds up the
// rows it shows.
TEST(DistributionTable, HighlightedRowsAddUpToTheAnswerForEveryRangeType) {
  const Question kind = Ask("binomial", {"0.4", "12"});
  const auto whole = Table(kind, {0, 12, std::nullopt});
  const auto part = Table(kind, {4, 9, std::nullopt});
  ASSERT_TRUE(whole && part);
  const std::pair<int, int> bounds[] = {{3, 7}, {7, 3}, {5, 5}, {5, 6}, {0, 12}, {-2, 15}, {12, 13}};
  for (int range = 0; range < RangeTypeCount; ++range) {
    for (const auto& [a, b] : bounds) {
      const std::string what = "range " + std::to_string(range) + " A = " + std::to_string(a) + " B = " + std::to_string(b);
      Question q = kind;
      q.range = range;
      q.a = I(a);
      q.b = I(b);
      const Evaluation answer = EvaluateQuestion(q);
      ASSERT_EQ(answer.outcome, Evaluation::Outcome::Answered) << what;
      for (DistributionTable* table : {whole.get(), part.get()}) {
        table->SetRange(range, a, b);
        long double sum = 0;
        for (int row = 0; row < table->RowCount(); ++row)
          if (table->Highlighted(row)) sum += table->RowValues(row).density;
        const long double highlighted = table->HighlightedProbability().value();
        EXPECT_NEAR(static_cast<double>(highlighted), static_cast<double>(sum), 1e-15) << what;
        if (table == whole.get()) {
          EXPECT_NEAR(static_cast<double>(highlighted), static_cast<double>(answer.value), 1e-15) << what;
        }
      }
    }
  }
  whole->SetRange(-1, 0, 0);
  EXPECT_FALSE(whole->Highlighted(3));
  EXPECT_FALSE(whole->HighlightedProbability());
}

// A density's rows inside the range, at the bounds as the range type writes
// them; B below A is taken as A, as the calculator takes it.
TEST(DistributionTable, ContinuousRowsInsideTheRange) {
  const auto table = Table(Ask("normal", {"0", "1"}), {-2, 2, 0.5});
  ASSERT_TRUE(table);
  ASSERT_EQ(table->RowCount(), 9);  // -2 -1.5 -1 -0.5 0 0.5 1 1.5 2
  const auto marked = [&](int range, long double a, long double b) {
    table->SetRange(range, a, b);
    std::string rows;
    for (int row = 0; row < table->RowCount(); ++row) rows += table->Highlighted(row) ? 'x' : '.';
    return rows;
  };
  const struct {
    int range;
    const char* rows;
  } cases[] = {
      {XEqA, "..x......"},       {XLtA, "xx......."},       {XLeA, "xxx......"},       {XGtA, "...xxxxxx"},
      {XGeA, "..xxxxxxx"},       {ALtXLtB, "...xxx..."},    {ALtXLeB, "...xxxx.."},    {ALeXLtB, "..xxxx..."},
      {ALeXLeB, "..xxxxx.."},    {XLtAOrXGtB, "xx.....xx"}, {XLtAOrXGeB, "xx....xxx"}, {XLeAOrXGtB, "xxx....xx"},
      {XLeAOrXGeB, "xxx...xxx"},
  };
  for (const auto& c : cases) EXPECT_EQ(marked(c.range, -1, 1), c.rows) << "range " << c.range;
  EXPECT_EQ(marked(ALeXLeB, 1, -1), "......x..");
  EXPECT_EQ(marked(XLtAOrXGtB, 1, -1), "xxxxxx.xx");
  EXPECT_FALSE(table->HighlightedProbability());  // no masses to add up
  // The range with its bounds, as the window says it under the table.
  EXPECT_EQ(RangeWithBounds(ALeXLtB, "3", "9"), "P(3 \u2264 X < 9)");
  EXPECT_EQ(RangeWithBounds(XLeAOrXGeB, "7", "12"), "P(X \u2264 7 or X \u2265 12)");
  EXPECT_EQ(RangeWithBounds(-1, "7", "12"), "");
}

// --- Refusals --------------------------------------------------------------------

TEST(DistributionTable, RefusesWhatItCannotShow) {
  const auto huge = static_cast<long double>(LargestWholeBound) * 2;
  const struct {
    const char* kind;
    std::vector<std::string> parameters;
    DistributionTableChoice choice;
    const char* rejection;
  } cases[] = {
      {"binomial", {"1.5", "20"}, {}, "p must be in [0, 1]"},
      {"normal", {"0", "0"}, {}, StdDevRejection},
      {"uniform", {"3", "1"}, {}, "The upper end must be above the lower end"},
      {"binomial", {"0.3", "20"}, {9, 3, std::nullopt}, FromAboveToRejection},
      {"binomial", {"0.3", "20"}, {0.5, 3, std::nullopt}, "From and To must be whole numbers"},
      {"binomial", {"0.3", "20"}, {0, 3, 2}, "The rows of a discrete kind go in steps of 1"},
      {"poisson", {"5"}, {0, 1000001, std::nullopt}, TooManyRowsRejection},
      {"poisson", {"5"}, {0, huge, std::nullopt}, RowsBeyondWholeRejection},
      {"normal", {"0", "1"}, {0, 1, 0}, StepRejection},
      {"normal", {"0", "1"}, {0, 1, -0.5}, StepRejection},
      {"normal", {"0", "1"}, {0, 1e9, 1e-3}, TooManyRowsRejection},
      {"normal", {"0", "1"}, {std::numeric_limits<long double>::infinity(), 1, 1}, NotFiniteRejection},
  };
  for (const auto& c : cases) {
    std::string rejection;
    EXPECT_FALSE(DistributionTable::Make(Ask(c.kind, c.parameters), c.choice, rejection)) << c.rejection;
    EXPECT_EQ(rejection, c.rejection);
  }
  // An end left to its default follows one given past it; the inverse kinds
  // have the table of the distribution they invert.
  const auto followed = Table(Ask("binomial", {"0.3", "20"}), {std::nullopt, -5, std::nullopt});
  EXPECT_EQ(followed->From(), -5);
  EXPECT_EQ(followed->RowCount(), 1);
  const auto inverse = Table(Ask("inverse-normal", {"0", "1"}));
  EXPECT_EQ(inverse->Kind().number, Normal);
}

// --- Text forms --------------------------------------------------------------------

namespace {

// A small table whose headings and cells need quoting in CSV.
class Awkward final : public NumberTable {
 public:
  Awkward() : NumberTable(2) {}
  std::string Title() const override { return "Awkward"; }
  int ColumnCount() const override { return 3; }
  int RowCount() const override { return 2; }
  std::string Heading(int c) const override { return c == 0 ? "a, b" : c == 1 ? "say \"x\"" : "P(X \u2264 k)"; }
  std::string SubHeading(int c) const override { return c == 2 ? "two" : ""; }
  std::string Cell(int r, int c) const override { return r == 0 ? (c == 0 ? "1,5" : "\"q\"") : std::to_string(c); }
};

// RFC 4180 read back: quoted fields, doubled quotes.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') lines.back().back() += '"', ++i;
      else if (c == '"') quoted = false;
      else lines.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      lines.back().emplace_back();
    } else if (c == '\n') {
      lines.emplace_back(1);
    } else {
      lines.back().back() += c;
    }
  }
  if (lines.back() == std::vector<std::string>(1)) lines.pop_back();
  return lines;
}

}  // namespace

TEST(NumberTableText, CsvReadsBackToTheHeadingsAndCells) {
  const Awkward awkward;
  const auto table = Table(Ask("poisson", {"2.5"}), {0, 12, std::nullopt, 10});
  for (const NumberTable* t : {static_cast<const NumberTable*>(&awkward), static_cast<const NumberTable*>(table.get())}) {
    const auto lines = ReadCsv(CsvText(*t));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(t->RowCount()) + 1) << t->Title();
    for (int c = 0; c < t->ColumnCount(); ++c) {
      EXPECT_EQ(lines[0].at(c), OneLineHeading(*t, c));
      for (int r = 0; r < t->RowCount(); ++r) EXPECT_EQ(lines[r + 1].at(c), t->Cell(r, c)) << r << ' ' << c;
    }
  }
  EXPECT_EQ(OneLineHeading(awkward, 2), "P(X \u2264 k) (two)");
  // The numbers read back to the values to the decimals shown.
  const auto lines = ReadCsv(CsvText(*table));
  for (int r = 0; r < table->RowCount(); ++r)
    EXPECT_NEAR(static_cast<double>(Number(lines[r + 1][2])), static_cast<double>(table->RowValues(r).below), 0.5e-10);
}

TEST(NumberTableText, CopiedRowsAndAlignedColumns) {
  const auto table = Table(Ask("binomial", {"0.5", "4"}), {std::nullopt, std::nullopt, std::nullopt, 4});
  EXPECT_EQ(TabSeparatedText(*table, {1, 3}),
            "k\tP(X = k)\tP(X \u2264 k)\tP(X \u2265 k)\n"
            "1\t0.2500\t0.3125\t0.9375\n"
            "3\t0.2500\t0.9375\t0.3125\n");
  EXPECT_EQ(TabSeparatedText(*table, {}), "k\tP(X = k)\tP(X \u2264 k)\tP(X \u2265 k)\n");
  const std::string text = AlignedText(*table);
  EXPECT_EQ(text.substr(0, text.find('\n')), "Binomial Distribution: p = 0.5, n = 4");
  // Headings over right-aligned numbers, a rule under them.
  EXPECT_NE(text.find("\nk  P(X = k)  P(X \u2264 k)  P(X \u2265 k)\n-------------------------------\n0    0.0625    0.0625    1.0000\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n4    0.0625    1.0000    0.0625\n"), std::string::npos) << text;
}

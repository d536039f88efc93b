/*
 * Builds the whole --help text as one string, joining fixed passages with lines generated from the
 * table of kinds. CommandLineHelp sets the order: usage, names of the kinds, ranges, one parameter
 * line for each kind, number rules, the kinds with classic algorithms, then the remaining commands
 * and examples. Wrapped breaks the name lists into lines, and ParameterLine lays out a kind's
 * options in columns. A change to the table therefore shows up in the lists by itself, whereas
 * defaults, limits and exit codes inside the fixed passages have to be kept in step by hand.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Kinds.h"

// --help: the usage, with the kinds, their options and their notes written
// from the table of kinds.

namespace {

// A raw string is printed exactly as it stands, so its indentation and line breaks are part of the
// output. The empty line at its end separates the usage from the DIST list that is appended next.
constexpr const char* Usage = R"(Usage:
  kyvopdf                      open the calculator window
  kyvopdf calc --dist DIST --range RANGE PARAMETERS [--decimals D] [--raw] [--classic]
  kyvopdf batch [FILE]         one calc question a line (FILE or standard input)
  kyvopdf table coefficients|factorials|permutations N [--decimals D] [--csv]
  kyvopdf table DIST PARAMETERS [--from X] [--to X] [--step S] [--decimals D] [--csv]
  kyvopdf table z|z-negative|t-critical|chi-square-critical [--decimals D] [--csv]
  kyvopdf table f-critical [--alpha A] [--decimals D] [--csv]
  kyvopdf report answer|table|text ... (--pdf FILE | --printer NAME)
  kyvopdf plot CALC-OPTIONS (--svg FILE | --png FILE | --pdf FILE) [--size WxH] [--dpi N]
  kyvopdf history [--csv | --clear]
  kyvopdf --version | --help   (also -h or help)

)";

// Begins without an empty line because the parameter notes before it end in a line break, and ends
// with one so that the list of classic kinds starts on a new line. The default of 7 decimals
// repeats CalcRequest::decimals, and the 21 significant digits repeat the precision in RawText; a
// change there has to be made here too.
constexpr const char* Afterwards = R"(Numbers use '.' as the decimal point and may carry an exponent (1e-3, 2.5E6);
a whole number may be written 3, 3.0 or 1e7, up to 2^53. The answer is printed
with D decimals (0 to 10, default 7), in the scientific form where those would
show no digit, and from 1e15 up (7.6198530E-24); with --classic in the fixed
form of the old tables, and from 1e18 up as 1.5E18. --raw prints the value
with 21 significant digits. A value may also follow its option after '='
(--mean=10).
The precise algorithms answer: every digit shown is right, also far out in
the tails, and there are no overflow limits (any n, lambda and degrees of
freedom). They refuse meaningless input instead of answering 0: a standard
deviation or exponential mean of 0 or below, degrees of freedom of 0 or
below, n or lambda below 0, a probability outside (0, 1) for an inverse
kind, or an inverse question that no bound answers. --classic answers with
the classic algorithms instead, to reproduce the digits of old printed
tables and reports, with their conventions and errors; --precise is
accepted and changes nothing.
)";

// The delimiter "text" is needed because the passage itself contains a closing parenthesis
// followed by a quote, in the message about a line that is too long; a plain raw string would end
// there. The line break right after the opening parenthesis prints as an empty line after the
// classic kinds. The exit codes repeat the ExitCode enum, and the 64 KiB repeats the reader's line
// limit, which RunBatchLines computes for its own message.
constexpr const char* AfterClassic = R"text(
A counting table prints N + 1 lines "i|value" for N from 0 to 1547, the
values with D decimals (default 0). A distribution's table takes the kind's
calc parameters: a discrete kind has the rows k with P(X = k), P(X <= k) and
P(X >= k), from the first to the last k whose P(X = k) shows a digit with D
decimals (all of them for at most 51 values; at most 100001, around the
mode); a continuous kind the rows x
with f(x), P(X <= x) and P(X > x), 21 rows in round steps over the graph's
x-range. --from, --to and --step (continuous kinds only) choose the rows, at
most 1000001. z is the standard normal Phi(z) for z = 0.00 to 3.99, rows by
tenths and columns by hundredths (z-negative: -3.99 to -0.00); t-critical,
chi-square-critical and f-critical give the x with P(X > x) = alpha, F for
one alpha (--alpha, default 0.05). These four have 4 decimals unless
--decimals says otherwise, a distribution's table 7. The numbers follow the
display rule, and every digit shown is right. A table is printed in
columns under its title; --csv writes CSV instead: the headings on the first
line, then one row a line.

A batch of FILE - reads standard input. In a batch, blank lines and lines
starting with # are skipped; options are split on white space and double
quotes group; any line may add --classic.
Each question gives one line: the answer, or "error: MESSAGE".

Exit codes: 0 answered; 1 usage error; 2 input rejected ("p must be in [0, 1]",
a table N outside 0..1547, rows a table refuses, meaningless input); 3
arithmetic error (only with --classic); 4 the answers could not be written
(a full disk, a closed output); 5 a batch's questions could not be read to
the end (the answers before the failure are kept). A batch exits with the
code of its first question that was not answered, or 0. A batch line longer
than 64 KiB is answered "error: line too long (more than 64 KiB)" and
skipped.

Reports (no display needed):
  kyvopdf report answer CALC-OPTIONS OUTPUT       the answer report of a calc question
  kyvopdf report table coefficients|factorials|permutations N OUTPUT
  kyvopdf report table TABLE OUTPUT                any other table as "table" takes it
  kyvopdf report text FILE [--title T] OUTPUT      a text file, titled T (else FILE)
OUTPUT: --pdf FILE [--paper A4|Letter], or --printer NAME [--paper A4|Letter]
  [--pages SELECTION] [--copies N] [--yes]. A report of more than 500 pages
  goes to a printer only with --pages or --yes. A PDF is on Letter paper in a US-style
  locale and A4 elsewhere; a printer uses its own paper. SELECTION: pages
  and ranges separated by commas (2,4-6,8-), EVEN, ODD or ALL. The footer's
  date is SOURCE_DATE_EPOCH when that is set. A question that is rejected or
  raises an arithmetic error gives no report (exit codes 2 and 3). Exit code 1
  and no file: an unknown printer, a queue that refuses the job (with the
  spooler's reason), a print server that does not answer within 5 seconds, a
  page selection that matches no page, a text file over 4 MiB, no fonts
  installed, or a PDF that cannot be written (a full disk: the old file stays
  as it was). --copies takes 1 to 9999. --pdf - writes to standard output
  (exit code 4 when it is closed); a FIFO or a device is written through, an
  existing file replaced whole with its mode kept, a read-only file refused,
  and the text file being printed is never written over. File names are used
  byte for byte. The answer report ends with the question's graph;
  --no-graph leaves it out.

Graphs (no display needed):
  kyvopdf plot CALC-OPTIONS OUTPUT [--size WxH] [--dpi N]
  The distribution drawn to scale with the range of the question shaded, the
  bounds, the mean and the answer. OUTPUT: --svg FILE, --png FILE or --pdf
  FILE. WxH: the size in pixels of 1/96 inch, 240x160 to 10000x10000 (default
  800x500). --dpi: the PNG's resolution, 24 to 1200 (default 96; 192 draws it
  twice as large and as sharp); the picture at most 20000 pixels wide or
  high. The exit codes are those of report; a question without
  a graph (a classic answer to meaningless input) is exit code 2. The file is
  delivered as a report's PDF is (- for standard output); no file is left
  behind on failure.

History:
  kyvopdf history [--csv]    the window's answers, newest first, tab-separated
                             with headings (or as CSV)
  kyvopdf history --clear    empties the history
  The history lives in $XDG_DATA_HOME/kyvopdf/history.jsonl (by default
  ~/.local/share/kyvopdf); calc, batch and the other commands add nothing to it.

Examples:
  kyvopdf calc --dist normal --range "X<A" --mean 10 --sd 2 --a 13
      0.9331928
  kyvopdf calc --dist inverse-normal --range "X<=A" --mean 100 --sd 15 --prob 0.95
      124.6728044
  kyvopdf calc --dist binomial --range "A<=X<=B" --p 0.5 --n 10 --a 3 --b 6 --decimals 4
      0.7734
  kyvopdf calc --dist student-t --range XLeA --df 10 --a 2.228 --raw
      9.74994114091444308713e-01
  kyvopdf calc --dist inverse-normal --range "X<=A" --mean 0 --sd 1 --prob 0.975
      1.9599640
  kyvopdf calc --dist inverse-normal --range "X<=A" --mean 0 --sd 1 --prob 0.975 --classic
      1.9603949
  kyvopdf calc --dist chi-square --range "X>=A" --df 5 --a 10.4
      0.0646630
  kyvopdf calc --dist inverse-f --range "X>=A" --df1 2 --df2 18 --prob 0.05
      3.5545571
  kyvopdf calc --dist inverse-student-t --range "X>A" --df 11.73 --prob 0.025
      2.1843881
  kyvopdf table factorials 20
  kyvopdf table binomial --n 20 --p 0.3 --decimals 4
  kyvopdf table normal --mean 100 --sd 15 --from 55 --to 145 --step 5 --csv
  kyvopdf table t-critical
  kyvopdf report table f-critical --alpha 0.01 --pdf f-table.pdf
  kyvopdf report answer --dist normal --range "X<=A" --mean 0 --sd 1 --a 1.96 --decimals 4 --pdf answer.pdf
  kyvopdf report table factorials 1547 --printer PDF --pages 2-3
      (on a print queue named PDF, such as one of cups-pdf)
  kyvopdf plot --dist normal --range "A<X<=B" --mean 0 --sd 1 --a -1 --b 1 --png graph.png
)text";

// Works on its own copy, so the option name passed in stays as it was. The unsigned char parameter
// matters: toupper is undefined for a negative char.
std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Words joined with ", " and wrapped before column 78, each line after the
// first indented by two blanks.
std::string Wrapped(const std::string& first, const std::vector<std::string>& words, const std::string& last) {
  std::string text = first, line;
  std::size_t column = first.size();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string word = words[i] + (i + 1 < words.size() ? "," : last);
    // The 1 is the blank before the word. At column 70 a word of 6 characters, comma included,
    // just fits, since 70 + 1 + 6 is 77; one of 7 makes 78 and moves to the next line.
    if (column + 1 + word.size() > 77) {
      // Only one blank is added here, as the word brings the second one of the indent; column
      // counts the blank already written. A word of 7 characters then leaves column at 9.
      text += "\n ";
      column = 1;
    }
    text += " " + word;
    column += 1 + word.size();
  }
  return text + "\n";
}

// One kind's line of PARAMETERS: its options with their values, and which of
// them are whole numbers.
std::string ParameterLine(const DistributionRow& row) {
  std::string line = "  " + std::string(row.name);
  // Options start at column 22, so the kinds line up. The size plus one keeps a blank after a name
  // that reaches that far: a name of 21 characters makes 23 with its indent and is padded to 24.
  line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
  std::string wholes, classicWholes;
  // Puts a comma only between entries; the plural test further down relies on this.
  const auto add = [](std::string& list, const std::string& name) { list += (list.empty() ? "" : ", ") + name; };
  for (const KindParameter& parameter : row.Parameters()) {
    // The option's own name in capitals serves as the placeholder for its value, so mean is shown
    // as --mean MEAN, and the notes refer to the same word.
    const std::string value = Upper(parameter.option);
    line += "--" + std::string(parameter.option) + " " + value + " ";
    if (parameter.whole) add(wholes, value);
    if (parameter.wholeWhenClassic) add(classicWholes, value);
  }
  if (row.IsInverse()) {
    line += "--prob P";
  } else {
    line += "--a A [--b B]";
    // The bounds count as whole numbers for a discrete kind, but only here, where they are the
    // usual input; an inverse kind's line shows --prob instead.
    if (row.discrete) add(wholes, "A"), add(wholes, "B");
  }
  std::string note;
  // A comma in the list means more than one name: "N" becomes "(N a whole number)", while "N, A,
  // B" becomes "(N, A, B whole numbers)".
  if (!wholes.empty()) note = "(" + wholes + (wholes.find(',') == std::string::npos ? " a whole number" : " whole numbers") + ")";
  if (!classicWholes.empty()) note = "(" + classicWholes + " a whole number with --classic)";
  if (!note.empty()) {
    // Notes line up at column 54 where the options leave room; otherwise a single blank separates
    // them. The width is tested after this padding: a note of 25 characters at column 54 ends at
    // 79 and stays, one of 26 moves to a new line under the options. In that case the padding is
    // trimmed first, so the line above ends without trailing blanks.
    if (line.size() < 54) line.resize(54, ' ');
    else line += ' ';
    // A note that would run past the terminal's edge goes on a line of its own.
    if (line.size() + note.size() > 79) line = line.substr(0, line.find_last_not_of(' ') + 1) + "\n" + std::string(22, ' ');
    line += note;
  }
  return line + "\n";
}

}  // namespace

std::string CommandLineHelp() {
  std::string text = Usage;
  std::vector<std::string> names;
  // Keeps the table's order, because a kind may also be given by its number, counted from 0 in
  // that order.
  for (const DistributionRow& row : DistributionRows()) names.push_back(row.name);
  // The highest number is the count of rows less one, which needs a table with at least one row;
  // for an empty one the unsigned subtraction would wrap round to a huge number.
  text += Wrapped("DIST:", names, " (or 0 to " + std::to_string(DistributionRows().size() - 1) + ").");
  // These numbers and forms are typed by hand and have to agree with the range types, as does the
  // array of written forms in BoundSentence. The passage ends with the PARAMETERS heading, so the
  // kinds' lines must follow directly.
  text += R"(RANGE: 0 to 12, a name (XEqA XLtA XLeA XGtA XGeA ALtXLtB ALtXLeB ALeXLtB
  ALeXLeB XLtAOrXGtB XLtAOrXGeB XLeAOrXGtB XLeAOrXGeB), or the written form
  ("X<=A", "A<X<=B", "X<A or X>=B"; <= and >= may be written as the symbols).
     0 X=A       1 X<A       2 X<=A      3 X>A       4 X>=A
     5 A<X<B     6 A<X<=B    7 A<=X<B    8 A<=X<=B
     9 X<A or X>B     10 X<A or X>=B     11 X<=A or X>B     12 X<=A or X>=B
PARAMETERS (--b only for ranges 5 to 12):
)";
  for (const DistributionRow& row : DistributionRows()) text += ParameterLine(row);
  // Indented by two blanks like the kinds' lines, since these notes still belong to the PARAMETERS
  // section.
  text += R"(  An inverse kind takes the probability P instead of the bounds, and for
  ranges 5 to 12 the end that is fixed: --fix A --a A (find B) or
  --fix B --b B (find A).
  Degrees of freedom may be decimals (9.63).
)";
  // Gathers only the rows marked classic, again in table order, so the sentence follows the table
  // when a kind gains or loses its classic algorithm.
  std::vector<std::string> classic;
  for (const DistributionRow& row : DistributionRows())
    if (row.classic) classic.push_back(row.name);
  text += Afterwards;
  // Has to stand between the two fixed passages: it completes what the first says about --classic,
  // and the second opens with the empty line that sets this sentence off.
  text += Wrapped("Classic algorithms only for", classic, "; the other kinds answer precisely.");
  return text + AfterClassic;
}

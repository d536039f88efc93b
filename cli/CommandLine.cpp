#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>

#include "controls/KyvoConvert.h"
#include "engine/Version.h"
#include "tables/TableRows.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// --- Numbers ------------------------------------------------------------------

// [+-]digits[.digits][e[+-]digits] or [+-].digits..., '.' as the decimal point.
std::optional<long double> ParseReal(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool exponentDigits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, exponentDigits = true;
    if (!exponentDigits) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  std::string number = text.substr(start);
  if (number.front() == '.') number.insert(number.begin(), '0');
  long double value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too small for the extended range goes to zero, too large is refused.
    const auto e = number.find_first_of("eE");
    if (e != std::string::npos && number[e + 1] == '-') value = 0;
    else return std::nullopt;
  } else if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<std::int32_t> ParseInteger(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  if (i == text.size()) return std::nullopt;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (text[i] == '-' && i > 0) return std::nullopt;
  return value;
}

// --- Names --------------------------------------------------------------------

std::optional<int> ParseDistribution(const std::string& text) {
  static const std::map<std::string, int> names = {
      {"normal", Normal},           {"inverse-normal", InverseNormal}, {"binomial", Binomial},
      {"poisson", Poisson},         {"exponential", Exponential},      {"student-t", StudentT},
      {"0", Normal},                {"1", InverseNormal},              {"2", Binomial},
      {"3", Poisson},               {"4", Exponential},                {"5", StudentT},
  };
  const auto it = names.find(Lower(text));
  if (it == names.end()) return std::nullopt;
  return it->second;
}

const char* const RangeNames[RangeTypeCount] = {"XEqA",       "XLtA",       "XLeA",       "XGtA",      "XGeA",
                                                "ALtXLtB",    "ALtXLeB",    "ALeXLtB",    "ALeXLeB",   "XLtAOrXGtB",
                                                "XLtAOrXGeB", "XLeAOrXGtB", "XLeAOrXGeB"};
const char* const RangeForms[RangeTypeCount] = {"x=a",       "x<a",        "x<=a",        "x>a",        "x>=a",
                                                "a<x<b",     "a<x<=b",     "a<=x<b",      "a<=x<=b",    "x<aorx>b",
                                                "x<aorx>=b", "x<=aorx>b",  "x<=aorx>=b"};

std::optional<int> ParseRange(const std::string& text) {
  if (const auto n = ParseInteger(text)) {
    if (IsRangeType(*n) && text.find_first_not_of("0123456789") == std::string::npos) return *n;
    return std::nullopt;
  }
  for (int k = 0; k < RangeTypeCount; ++k)
    if (Lower(text) == Lower(RangeNames[k])) return k;
  // The written form: blanks dropped, signs as <= and >=, an optional P(...).
  std::string form;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\u2264") == 0) form += "<=", i += 2;
    else if (text.compare(i, 3, "\u2265") == 0) form += ">=", i += 2;
    else if (!std::isspace(static_cast<unsigned char>(text[i]))) form += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  if (form.size() > 3 && form.compare(0, 2, "p(") == 0 && form.back() == ')') form = form.substr(2, form.size() - 3);
  for (int k = 0; k < RangeTypeCount; ++k)
    if (form == RangeForms[k]) return k;
  return std::nullopt;
}

// --- calc ---------------------------------------------------------------------

struct OptionSpec {
  const char* name;
  bool takesValue;
};
const OptionSpec KnownOptions[] = {{"dist", true}, {"range", true}, {"mean", true},   {"sd", true},
                                   {"a", true},    {"b", true},     {"prob", true},   {"fix", true},
                                   {"p", true},    {"n", true},     {"lambda", true}, {"df", true},
                                   {"decimals", true}, {"raw", false}, {"precise", false}};

const char* DistributionName(int kind) {
  static const char* const names[] = {"normal", "inverse-normal", "binomial", "poisson", "exponential", "student-t"};
  return names[kind];
}

}  // namespace

bool ParseCalcOptions(const std::vector<std::string>& options, CalcRequest& request, std::string& message) {
  std::map<std::string, std::string> values;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string& word = options[i];
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      message = "unexpected argument " + Quoted(word);
      return false;
    }
    std::string name = word.substr(2), value;
    const auto equals = name.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) value = name.substr(equals + 1), name = name.substr(0, equals);
    const auto spec = std::find_if(std::begin(KnownOptions), std::end(KnownOptions),
                                   [&](const OptionSpec& s) { return name == s.name; });
    if (spec == std::end(KnownOptions)) {
      message = "unknown option --" + name;
      return false;
    }
    if (values.count(name)) {
      message = "option --" + name + " given twice";
      return false;
    }
    if (spec->takesValue && !inlineValue) {
      if (i + 1 >= options.size()) {
        message = "option --" + name + " needs a value";
        return false;
      }
      value = options[++i];
    } else if (!spec->takesValue && inlineValue) {
      message = "option --" + name + " takes no value";
      return false;
    }
    values[name] = value;
  }

  const auto take = [&](const char* name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    std::string v = it->second;
    values.erase(it);
    return v;
  };

  const auto dist = take("dist");
  if (!dist) return message = "missing option --dist", false;
  const auto kind = ParseDistribution(*dist);
  if (!kind) return message = "unknown distribution " + Quoted(*dist) + " for --dist", false;
  const auto rangeText = take("range");
  if (!rangeText) return message = "missing option --range", false;
  const auto range = ParseRange(*rangeText);
  if (!range) return message = "unknown range " + Quoted(*rangeText) + " for --range", false;

  Question& q = request.question;
  q = Question{};
  q.distribution = *kind;
  q.range = *range;

  const auto real = [&](const char* name, FieldValue& field) {
    const auto text = take(name);
    if (!text) return message = std::string("missing option --") + name + " for " + DistributionName(*kind), false;
    const auto v = ParseReal(*text);
    if (!v) return message = "invalid number " + Quoted(*text) + " for --" + name, false;
    field = FieldValue::Float(*v);
    return true;
  };
  const auto whole = [&](const char* name, FieldValue& field) {
    const auto text = take(name);
    if (!text) return message = std::string("missing option --") + name + " for " + DistributionName(*kind), false;
    const auto v = ParseInteger(*text);
    if (!v) return message = "invalid whole number " + Quoted(*text) + " for --" + name, false;
    field = FieldValue::Integer(*v);
    return true;
  };
  const bool twoBounds = UsesBoundB(*range);
  const auto bounds = [&](bool integers) {
    const auto read = [&](const char* name, FieldValue& field) {
      return integers ? whole(name, field) : real(name, field);
    };
    if (!read("a", q.a)) return false;
    if (twoBounds) return read("b", q.b);
    return true;
  };

  bool ok = false;
  switch (*kind) {
    case Normal: ok = real("mean", q.mean) && real("sd", q.sdev) && bounds(false); break;
    case InverseNormal:
      ok = real("mean", q.mean) && real("sd", q.sdev) && real("prob", q.a);
      if (ok && twoBounds) {
        const auto fix = take("fix");
        if (!fix) return message = "missing option --fix (A or B) for a range with two bounds", false;
        if (Lower(*fix) == "a") q.fixType = FixA, ok = real("a", q.b);
        else if (Lower(*fix) == "b") q.fixType = FixB, ok = real("b", q.b);
        else return message = "invalid value " + Quoted(*fix) + " for --fix (A or B)", false;
      }
      break;
    case Binomial: ok = real("p", q.mean) && whole("n", q.sdev) && bounds(true); break;
    case Poisson: ok = real("lambda", q.mean) && bounds(true); break;
    case Exponential: ok = real("mean", q.mean) && bounds(false); break;
    case StudentT: ok = whole("df", q.mean) && bounds(false); break;
  }
  if (!ok) return false;

  if (const auto decimals = take("decimals")) {
    const auto d = ParseInteger(*decimals);
    if (!d || *d < 0 || *d > 10) return message = "invalid value " + Quoted(*decimals) + " for --decimals (0 to 10)", false;
    request.decimals = *d;
  }
  request.raw = take("raw").has_value();
  q.precise = take("precise").has_value();

  if (!values.empty()) {
    const std::string name = values.begin()->first;
    if ((name == "b" || name == "fix") && !twoBounds)
      message = "option --" + name + " is only used with ranges 5 to 12";
    else
      message = "option --" + name + " is not used by " + DistributionName(*kind) +
                (*kind == InverseNormal && (name == "a" || name == "b") ? " with this --fix" : "");
    return false;
  }
  return true;
}

bool SplitBatchLine(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(word), word.clear(), inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return !quoted;
}

namespace {

std::string RawText(long double value) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 20);
  return std::string(buffer, r.ptr);
}

// One calc question: the answer line, or the error message and its exit code.
int AnswerCalc(const std::vector<std::string>& options, std::string& line) {
  CalcRequest request;
  std::string message;
  if (!ParseCalcOptions(options, request, message)) {
    line = message;
    return ExitUsageError;
  }
  const Evaluation e = EvaluateQuestion(request.question);
  switch (e.outcome) {
    case Evaluation::Outcome::Answered:
      line = request.raw ? RawText(e.value) : FloatToFixedText(e.value, request.decimals).toStdString();
      return ExitAnswered;
    case Evaluation::Outcome::Rejected: line = e.message; return ExitRejected;
    case Evaluation::Outcome::ArithmeticError: line = e.message; return ExitArithmeticError;
    case Evaluation::Outcome::NothingComputed: line = "no answer for this question"; return ExitUsageError;
  }
  return ExitUsageError;
}

int UsageError(std::ostream& err, const std::string& message) {
  err << "kyvopdf: " << message << "\nTry 'kyvopdf --help'.\n";
  return ExitUsageError;
}

int RunCalc(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
  std::string line;
  const int code = AnswerCalc(options, line);
  if (code == ExitUsageError) return UsageError(err, line);
  (code == ExitAnswered ? out : err) << line << '\n';
  return code;
}

int RunBatch(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.size() > 1) return UsageError(err, "batch takes at most one file");
  std::ifstream file;
  std::istream* source = &in;
  if (args.size() == 1 && args[0] != "-") {
    file.open(args[0]);
    if (!file) {
      err << "kyvopdf: cannot read " << Quoted(args[0]) << '\n';
      return ExitUsageError;
    }
    source = &file;
  }
  int result = ExitAnswered;
  std::string text;
  std::vector<std::string> words;
  while (std::getline(*source, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    std::string line;
    int code = ExitUsageError;
    if (!SplitBatchLine(text, words)) {
      line = "unterminated quote";
    } else {
      if (!words.empty() && words.front() == "calc") words.erase(words.begin());
      code = AnswerCalc(words, line);
    }
    if (code == ExitAnswered) out << line << '\n';
    else out << "error: " << line << '\n';
    if (result == ExitAnswered) result = code;
  }
  return result;
}

int RunTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return UsageError(err, "table needs a kind and N");
  const std::string kindName = Lower(args[0]);
  TListKind kind;
  if (kindName == "coefficients") kind = lkCoefficients;
  else if (kindName == "factorials") kind = lkFactorials;
  else if (kindName == "permutations") kind = lkPermutations;
  else return UsageError(err, "unknown table " + Quoted(args[0]) + " (coefficients, factorials or permutations)");
  const auto n = ParseInteger(args[1]);
  if (!n) return UsageError(err, "invalid whole number " + Quoted(args[1]) + " for N");
  if (!IsTableSize(*n)) {
    err << TableLimitWarning << '\n';
    return ExitRejected;
  }
  std::string text;
  for (const QString& row : BuildTableRows(kind, *n)) text += row.toStdString() + '\n';
  out << text;
  return ExitAnswered;
}

}  // namespace

std::string CommandLineHelp() {
  return R"(Usage:
  kyvopdf                      open the calculator window
  kyvopdf calc --dist DIST --range RANGE PARAMETERS [--decimals D] [--raw] [--precise]
  kyvopdf batch [FILE]         one calc question a line (FILE or standard input)
  kyvopdf table coefficients|factorials|permutations N
  kyvopdf --version | --help

DIST: normal, inverse-normal, binomial, poisson, exponential, student-t (or 0 to 5).
RANGE: 0 to 12, a name (XLeA), or the written form ("X<=A", "A<X<=B",
  "X<A or X>=B"; the signs <= and >= may also be written as the symbols).
     0 X=A       1 X<A       2 X<=A      3 X>A       4 X>=A
     5 A<X<B     6 A<X<=B    7 A<=X<B    8 A<=X<=B
     9 X<A or X>B     10 X<A or X>=B     11 X<=A or X>B     12 X<=A or X>=B
PARAMETERS (--b only for ranges 5 to 12):
  normal          --mean M --sd S --a A [--b B]
  inverse-normal  --mean M --sd S --prob P, and for ranges 5 to 12
                  --fix A --a A (find B) or --fix B --b B (find A)
  binomial        --p P --n N --a A [--b B]       (N, A, B whole numbers)
  poisson         --lambda L --a A [--b B]        (A, B whole numbers)
  exponential     --mean M --a A [--b B]
  student-t       --df DF --a A [--b B]           (DF a whole number)
Numbers use '.' as the decimal point. The answer is printed with D decimals
(0 to 10, default 7); --raw prints the value with 21 significant digits.
--precise answers with the precise algorithms: every digit shown is right,
also far out in the tails, and there are no overflow limits (any n, lambda
and degrees of freedom). It refuses meaningless input instead of answering 0:
a standard deviation or exponential mean of 0 or below, degrees of freedom
below 1, n or lambda below 0, a probability outside (0, 1) for the inverse
normal, or an inverse normal question that no bound answers. Without it the
classic algorithms answer, with the digits of the classic printed tables.

A table prints N + 1 lines "i|value" for N from 0 to 1547.

In a batch, blank lines and lines starting with # are skipped; options are
split on white space and double quotes group; any line may add --precise.
Each question gives one line: the answer, or "error: MESSAGE".

Exit codes: 0 answered; 1 usage error; 2 input rejected ("p must be in [0, 1]",
a table N outside 0..1547, meaningless input with --precise); 3 arithmetic
error (never with --precise). A batch exits with the code of
its first question that was not answered, or 0.

Examples:
  kyvopdf calc --dist normal --range "X<A" --mean 10 --sd 2 --a 13
      0.9331928
  kyvopdf calc --dist inverse-normal --range "X<=A" --mean 100 --sd 15 --prob 0.95
      124.6781716
  kyvopdf calc --dist binomial --range "A<=X<=B" --p 0.5 --n 10 --a 3 --b 6 --decimals 4
      0.7734
  kyvopdf calc --dist student-t --range XLeA --df 10 --a 2.228 --raw
      9.74994114091444308767e-01
  kyvopdf calc --dist inverse-normal --range "X<=A" --mean 0 --sd 1 --prob 0.975 --precise
      1.9599640
  kyvopdf table factorials 20
)";
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // The command line always speaks with '.' as the decimal point.
  SetFormatSettings(FormatSettings{});
  if (args.empty()) {
    out << CommandLineHelp();
    return ExitAnswered;
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    if (!rest.empty()) return UsageError(err, "--help takes no arguments");
    out << CommandLineHelp();
    return ExitAnswered;
  }
  if (command == "--version") {
    if (!rest.empty()) return UsageError(err, "--version takes no arguments");
    out << KyvoProductName << ' ' << KyvoVersionText << '\n';
    return ExitAnswered;
  }
  if (command == "calc") return RunCalc(rest, out, err);
  if (command == "batch") return RunBatch(rest, in, out, err);
  if (command == "table") return RunTable(rest, out, err);
  return UsageError(err, "unknown command " + Quoted(command));
}

#include "cli/CommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include "cli/LineReader.h"
#include "engine/ExtendedText.h"
#include "engine/NumberText.h"
#include "engine/Version.h"
#include "tables/TableRows.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// An argument as it may be shown on a terminal: control characters, DEL and
// bytes that are not UTF-8 escaped as \xNN, and no more than 40 characters.
std::string Printable(const std::string& s) {
  constexpr int MaxShown = 40;
  std::string shown;
  int characters = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (characters == MaxShown) return shown + "...";
    const auto byte = static_cast<unsigned char>(s[i]);
    std::size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
    bool valid = length > 0 && i + length <= s.size();
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (valid && length > 1) {
      // No overlong forms, surrogates or code points above U+10FFFF.
      const auto second = static_cast<unsigned char>(s[i + 1]);
      valid = !(byte == 0xC0 || byte == 0xC1 || (byte == 0xE0 && second < 0xA0) || (byte == 0xED && second >= 0xA0) ||
                (byte == 0xF0 && second < 0x90) || byte > 0xF4 || (byte == 0xF4 && second >= 0x90));
    }
    if (!valid || byte < 0x20 || byte == 0x7F) {
      static const char hex[] = "0123456789abcdef";
      shown += "\\x";
      shown += hex[byte >> 4];
      shown += hex[byte & 15];
      ++i;
    } else {
      shown.append(s, i, length);
      i += length;
    }
    ++characters;
  }
  return shown;
}

std::string Quoted(const std::string& s) { return "'" + Printable(s) + "'"; }

// --- Numbers ------------------------------------------------------------------

// [+-]digits[.digits][e[+-]digits] or [+-].digits..., '.' as the decimal
// point, to the nearest extended value; beyond the extended range is refused.
std::optional<long double> ParseReal(const std::string& text) {
  long double value = 0;
  if (ReadExtended(text, value) != ExtendedReadStatus::Ok) return std::nullopt;
  return value;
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

// The --dist names, by distribution kind.
const char* const DistributionNames[DistributionKindCount] = {
    "normal",     "inverse-normal", "binomial",          "poisson",            "exponential", "student-t",
    "chi-square", "f",              "inverse-student-t", "inverse-chi-square", "inverse-f"};

std::optional<int> ParseDistribution(const std::string& text) {
  const std::string name = Lower(text);
  for (int kind = 0; kind < DistributionKindCount; ++kind)
    if (name == DistributionNames[kind] || name == std::to_string(kind)) return kind;
  return std::nullopt;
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
const OptionSpec KnownOptions[] = {{"dist", true},     {"range", true}, {"mean", true},    {"sd", true},
                                   {"a", true},        {"b", true},     {"prob", true},    {"fix", true},
                                   {"p", true},        {"n", true},     {"lambda", true},  {"df", true},
                                   {"df1", true},      {"df2", true},   {"decimals", true}, {"raw", false},
                                   {"precise", false}, {"classic", false}};

const char* DistributionName(int kind) { return DistributionNames[kind]; }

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
    const auto known = std::find_if(std::begin(KnownOptions), std::end(KnownOptions),
                                   [&](const OptionSpec& s) { return name == s.name; });
    if (known == std::end(KnownOptions)) {
      message = "unknown option --" + name;
      return false;
    }
    if (values.count(name)) {
      message = "option --" + name + " given twice";
      return false;
    }
    if (known->takesValue && !inlineValue) {
      if (i + 1 >= options.size()) {
        message = "option --" + name + " needs a value";
        return false;
      }
      value = options[++i];
    } else if (!known->takesValue && inlineValue) {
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

  // An inverse question: the probability, and for ranges 5 to 12 the fixed
  // end with the end it names.
  const auto probabilityAndEnd = [&] {
    if (!real("prob", q.a)) return false;
    if (!twoBounds) return true;
    const auto fix = take("fix");
    if (!fix) return message = "missing option --fix (A or B) for a range with two bounds", false;
    if (Lower(*fix) == "a") return q.fixType = FixA, real("a", q.b);
    if (Lower(*fix) == "b") return q.fixType = FixB, real("b", q.b);
    return message = "invalid value " + Quoted(*fix) + " for --fix (A or B)", false;
  };
  // The classic Student t reads whole degrees of freedom; every precise
  // distribution takes them as decimals.
  const bool classic = values.count("classic") > 0;

  bool ok = false;
  switch (*kind) {
    case Normal: ok = real("mean", q.mean) && real("sd", q.sdev) && bounds(false); break;
    case InverseNormal: ok = real("mean", q.mean) && real("sd", q.sdev) && probabilityAndEnd(); break;
    case Binomial: ok = real("p", q.mean) && whole("n", q.sdev) && bounds(true); break;
    case Poisson: ok = real("lambda", q.mean) && bounds(true); break;
    case Exponential: ok = real("mean", q.mean) && bounds(false); break;
    case StudentT: ok = (classic ? whole("df", q.mean) : real("df", q.mean)) && bounds(false); break;
    case ChiSquare: ok = real("df", q.mean) && bounds(false); break;
    case FisherF: ok = real("df1", q.mean) && real("df2", q.sdev) && bounds(false); break;
    case InverseStudentT:
    case InverseChiSquare: ok = real("df", q.mean) && probabilityAndEnd(); break;
    case InverseFisherF: ok = real("df1", q.mean) && real("df2", q.sdev) && probabilityAndEnd(); break;
  }
  if (!ok) return false;

  if (const auto decimals = take("decimals")) {
    const auto d = ParseInteger(*decimals);
    if (!d || *d < 0 || *d > 10) return message = "invalid value " + Quoted(*decimals) + " for --decimals (0 to 10)", false;
    request.decimals = *d;
  }
  request.raw = take("raw").has_value();
  // The precise algorithms are the default; --precise is still taken so that
  // older scripts keep working.
  const bool precise = take("precise").has_value();
  q.classic = take("classic").has_value();
  if (precise && q.classic) return message = "options --classic and --precise exclude each other", false;

  if (!values.empty()) {
    const std::string name = values.begin()->first;
    if ((name == "b" || name == "fix") && !twoBounds)
      message = "option --" + name + " is only used with ranges 5 to 12";
    else
      message = "option --" + name + " is not used by " + DistributionName(*kind) +
                (IsInverseKind(*kind) && twoBounds && (name == "a" || name == "b") ? " with this --fix" : "");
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
      line = request.raw ? RawText(e.value) : FloatToFixedString(e.value, request.decimals);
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

// The answers could not be written (a full disk, a closed pipe or output).
int WriteError(std::ostream& err, int errorNumber) {
  err << "kyvopdf: cannot write the answers";
  if (errorNumber != 0) err << ": " << std::strerror(errorNumber);
  err << '\n';
  return ExitOutputError;
}

// Flushes the answers; an output that failed on the way turns the run's code
// into the write error.
// errno is cleared before each write, so that it still tells why a failed
// write failed.
int Finish(int code, std::ostream& out, std::ostream& err) {
  if (out) {
    errno = 0;
    out.flush();
  }
  if (!out) return WriteError(err, errno);
  return code;
}

int RunCalc(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
  std::string line;
  const int code = AnswerCalc(options, line);
  if (code == ExitUsageError) return UsageError(err, line);
  errno = 0;
  (code == ExitAnswered ? out : err) << line << '\n';
  return Finish(code, out, err);
}

int RunBatch(const std::vector<std::string>& args, int inputFd, std::ostream& out, std::ostream& err) {
  if (args.size() > 1) return UsageError(err, "batch takes at most one file");
  std::string sourceName = "standard input";
  int fd = inputFd;
  struct FileCloser {
    int fd = -1;
    ~FileCloser() {
      if (fd >= 0) ::close(fd);
    }
  } file;
  if (args.size() == 1 && args[0] != "-") {
    sourceName = Quoted(args[0]);
    file.fd = ::open(args[0].c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file.fd < 0) {
      err << "kyvopdf: cannot read " << sourceName << ": " << std::strerror(errno) << '\n';
      return ExitUsageError;
    }
    if (::fstat(file.fd, &status) == 0 && S_ISDIR(status.st_mode)) {
      err << "kyvopdf: cannot read " << sourceName << ": it is a folder\n";
      return ExitUsageError;
    }
    fd = file.fd;
  }

  LineReader reader(fd);
  return RunBatchLines(reader, sourceName, out, err);
}

// A whole number written out, whatever its size: [+-]digits.
bool IsWholeNumberText(const std::string& text) {
  const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

int RunTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return UsageError(err, "table needs a kind and N");
  const std::string kindName = Lower(args[0]);
  TListKind kind;
  if (kindName == "coefficients") kind = lkCoefficients;
  else if (kindName == "factorials") kind = lkFactorials;
  else if (kindName == "permutations") kind = lkPermutations;
  else return UsageError(err, "unknown table " + Quoted(args[0]) + " (coefficients, factorials or permutations)");
  if (!IsWholeNumberText(args[1])) return UsageError(err, "invalid whole number " + Quoted(args[1]) + " for N");
  // Any whole number outside the table's range, however large, is refused by
  // the table's own rule.
  const auto n = ParseInteger(args[1]);
  if (!n || !IsTableSize(*n)) {
    err << TableLimitWarning << '\n';
    return ExitRejected;
  }
  std::string text;
  for (const std::string& row : BuildTableRowTexts(kind, *n)) text += row + '\n';
  errno = 0;
  out << text;
  return Finish(ExitAnswered, out, err);
}

}  // namespace

int RunBatchLines(LineReader& reader, const std::string& sourceName, std::ostream& out, std::ostream& err) {
  int result = ExitAnswered;
  const auto answer = [&](int code, const std::string& line) {
    errno = 0;
    if (code == ExitAnswered) out << line << '\n';
    else out << "error: " << line << '\n';
    if (result == ExitAnswered) result = code;
  };
  std::string text;
  std::vector<std::string> words;
  for (;;) {
    const LineReader::Result next = reader.Next(text);
    if (next == LineReader::Result::End) break;
    if (next == LineReader::Result::Error) {
      // What was answered stays answered; the rest could not be read.
      out.flush();
      err << "kyvopdf: cannot read " << sourceName << ": " << std::strerror(reader.ErrorNumber()) << '\n';
      if (!out) return WriteError(err, 0);
      return ExitInputError;
    }
    if (next == LineReader::Result::TooLong) {
      answer(ExitUsageError, "line too long (more than " + std::to_string(LineReader::DefaultLineLimit / 1024) +
                                 " KiB)");
      out.flush();  // the rest of the line may take long to arrive, or never end
    } else {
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
      answer(code, line);
    }
    if (!out) return WriteError(err, errno);
  }
  return Finish(result, out, err);
}

std::string CommandLineHelp() {
  return R"(Usage:
  kyvopdf                      open the calculator window
  kyvopdf calc --dist DIST --range RANGE PARAMETERS [--decimals D] [--raw] [--classic]
  kyvopdf batch [FILE]         one calc question a line (FILE or standard input)
  kyvopdf table coefficients|factorials|permutations N
  kyvopdf report answer|table|text ... (--pdf FILE | --printer NAME)
  kyvopdf plot CALC-OPTIONS (--svg FILE | --png FILE | --pdf FILE) [--size WxH] [--dpi N]
  kyvopdf --version | --help

DIST: normal, inverse-normal, binomial, poisson, exponential, student-t,
  chi-square, f, inverse-student-t, inverse-chi-square, inverse-f (or 0 to 10).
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
  student-t       --df DF --a A [--b B]           (DF a whole number with --classic)
  chi-square      --df DF --a A [--b B]
  f               --df1 DF1 --df2 DF2 --a A [--b B]
  inverse-student-t, inverse-chi-square
                  --df DF --prob P, and --fix as for inverse-normal
  inverse-f       --df1 DF1 --df2 DF2 --prob P, and --fix as for inverse-normal
  Degrees of freedom may be decimals (9.63).
Numbers use '.' as the decimal point. The answer is printed with D decimals
(0 to 10, default 7); --raw prints the value with 21 significant digits.
The precise algorithms answer: every digit shown is right, also far out in
the tails, and there are no overflow limits (any n, lambda and degrees of
freedom). They refuse meaningless input instead of answering 0: a standard
deviation or exponential mean of 0 or below, degrees of freedom of 0 or
below, n or lambda below 0, a probability outside (0, 1) for an inverse
kind, or an inverse question that no bound answers. --classic answers with
the classic algorithms instead, to reproduce the digits of old printed
tables and reports, with their conventions and errors; chi-square, f and
the inverse t, chi-square and f have none and answer precisely. --precise
is accepted and changes nothing.

A table prints N + 1 lines "i|value" for N from 0 to 1547.

In a batch, blank lines and lines starting with # are skipped; options are
split on white space and double quotes group; any line may add --classic.
Each question gives one line: the answer, or "error: MESSAGE".

Exit codes: 0 answered; 1 usage error; 2 input rejected ("p must be in [0, 1]",
a table N outside 0..1547, meaningless input); 3 arithmetic error (only with
--classic); 4 the answers could not be written (a full disk, a closed output);
5 a batch's questions could not be read to the end (the answers before the
failure are kept). A batch exits with the code of its first question
that was not answered, or 0. A batch line longer than 64 KiB is answered
"error: line too long" and skipped.

Reports (no display needed):
  kyvopdf report answer CALC-OPTIONS OUTPUT       the answer report of a calc question
  kyvopdf report table coefficients|factorials|permutations N OUTPUT
  kyvopdf report text FILE [--title T] OUTPUT      a text file, titled T (else FILE)
OUTPUT: --pdf FILE [--paper A4|Letter], or --printer NAME [--paper A4|Letter]
  [--pages SELECTION] [--copies N]. A PDF is on Letter paper in a US-style
  locale and A4 elsewhere; a printer uses its own paper. SELECTION: pages
  and ranges separated by commas (2,4-6,8-), EVEN, ODD or ALL. The footer's
  date is SOURCE_DATE_EPOCH when that is set. A question that is rejected or
  raises an arithmetic error gives no report (exit codes 2 and 3). Exit code 1
  and no file: an unknown printer, a queue that refuses the job (with the
  spooler's reason), a print server that does not answer within 5 seconds, a
  page selection that matches no page, a text file over 4 MiB, no fonts
  installed, or a PDF that cannot be written. --pdf - writes to standard
  output; a FIFO or a device is written through, an existing file replaced
  whole with its mode kept, and a read-only file refused. The answer report
  ends with the question's graph; --no-graph leaves it out.

Graphs (no display needed):
  kyvopdf plot CALC-OPTIONS OUTPUT [--size WxH] [--dpi N]
  The distribution drawn to scale with the range of the question shaded, the
  bounds, the mean and the answer. OUTPUT: --svg FILE, --png FILE or --pdf
  FILE. WxH: the size in pixels of 1/96 inch, 240x160 to 10000x10000 (default
  800x500). --dpi: the PNG's resolution (default 96; 192 draws it twice as
  large and as sharp). The exit codes are those of report; a question without
  a graph (a classic answer to meaningless input) is exit code 2. The file is
  delivered as a report's PDF is (- for standard output); no file is left
  behind on failure.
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
  kyvopdf report answer --dist normal --range "X<=A" --mean 0 --sd 1 --a 1.96 --decimals 4 --pdf answer.pdf
  kyvopdf report table factorials 1547 --printer PDF --pages 2-3
  kyvopdf plot --dist normal --range "A<X<=B" --mean 0 --sd 1 --a -1 --b 1 --png graph.png
)";
}

namespace {
TReportCommand InstalledReportCommand = nullptr;
TReportCommand InstalledPlotCommand = nullptr;
}  // namespace

void InstallReportCommand(TReportCommand command) { InstalledReportCommand = command; }
void InstallPlotCommand(TReportCommand command) { InstalledPlotCommand = command; }

int RunCommandLine(const std::vector<std::string>& args, int inputFd, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    out << CommandLineHelp();
    return Finish(ExitAnswered, out, err);
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    if (!rest.empty()) return UsageError(err, "--help takes no arguments");
    out << CommandLineHelp();
    return Finish(ExitAnswered, out, err);
  }
  if (command == "--version") {
    if (!rest.empty()) return UsageError(err, "--version takes no arguments");
    out << KyvoProductName << ' ' << KyvoVersionText << '\n';
    return Finish(ExitAnswered, out, err);
  }
  if (command == "calc") return RunCalc(rest, out, err);
  if (command == "batch") return RunBatch(rest, inputFd, out, err);
  if (command == "table") return RunTable(rest, out, err);
  if (command == "report") {
    if (!InstalledReportCommand) return UsageError(err, "report is not available in this program");
    return InstalledReportCommand(rest, err);
  }
  if (command == "plot") {
    if (!InstalledPlotCommand) return UsageError(err, "plot is not available in this program");
    return InstalledPlotCommand(rest, err);
  }
  return UsageError(err, "unknown command " + Quoted(command));
}

/*
 * Turns a command's argument words into answers on one stream, messages on another and an exit
 * code. RunCommandLine picks the command by its first word. Both calc and batch end in AnswerCalc,
 * which parses the options, evaluates the question and words the result, while table builds rows
 * or a table object and prints that. Report, plot and history go through function pointers, which
 * have to be installed before the command is run. The calc, batch and table paths clear errno
 * before they write and finish by checking the stream, so that a lost answer becomes
 * ExitOutputError.
 */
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

#include "cli/CalcOptions.h"
#include "cli/LineReader.h"
#include "engine/NumberText.h"
#include "engine/Version.h"
#include "cli/TableOptions.h"
#include "tables/TableRows.h"

// Quotes are dropped and only switch the splitting off, so one may open in the middle of a word:
// --range="X < A" gives the single word --range=X < A. A quote itself cannot be escaped. After a
// false return, words still holds what was split up to the end of the line.
bool SplitBatchLine(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // Even an empty pair of quotes starts a word, so "" yields an empty word instead of
      // vanishing.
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

// One digit before the point and 20 after it make the 21 significant digits of --raw.
std::string RawText(long double value) {
  if (value == 0) value = 0;  // never -0
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 20);
  return std::string(buffer, r.ptr);
}

// The cast drops a fraction, so the value has to be whole already and within long long: 7.0 gives
// "7".
std::string WholeText(long double value) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
  return std::string(buffer, r.ptr);
}

// The range of a discrete bound question with the bound found put in:
// "P(X <= 7)", "P(3 <= X < 9)".
std::string BoundSentence(const Question& q, long double bound) {
  // Indexed by the range's number, so the order has to stay that of the range types, 0 to 12 as
  // the help lists them. The capitals A and B are placeholders; other characters are copied.
  static const char* const Written[RangeTypeCount] = {
      "X = A",     "X < A",          "X <= A",          "X > A",           "X >= A",
      "A < X < B", "A < X <= B",     "A <= X < B",      "A <= X <= B",     "X < A or X > B",
      "X < A or X >= B", "X <= A or X > B", "X <= A or X >= B"};
  if (!IsRangeType(q.range)) return "P";
  // The bound found stands at B only if the range has a B and A was the fixed end. For A <= X < B
  // with A fixed at 3 and 9 found, the result is "P(3 <= X < 9)"; with B fixed at 9 and 3 found it
  // reads the same. In a range with one bound the value found is A.
  const bool findB = UsesBoundB(q.range) && q.fixType == FixA;
  const std::string found = WholeText(bound), given = WholeText(static_cast<long double>(q.GivenEnd().asInteger));
  std::string text;
  for (const char* c = Written[q.range]; *c; ++c) {
    if (*c == 'A') text += findB ? given : found;
    else if (*c == 'B') text += findB ? found : given;
    else text += *c;
  }
  return "P(" + text + ")";
}

// One calc question: the answer line, or the error message and its exit code.
int AnswerCalc(const std::vector<std::string>& options, std::string& line) {
  CalcRequest request;
  std::string message;
  if (!ParseCalcOptions(options, request, message)) {
    line = message;
    return ExitUsageError;
  }
  // Has to come before the evaluation: the options were well formed, but one of their values
  // already rules out an answer.
  if (!request.rejection.empty()) {
    line = request.rejection;
    return ExitRejected;
  }
  const Evaluation e = EvaluateQuestion(request.question);
  // The display rule (tiny numbers in scientific form); the classic
  // algorithms keep the fixed form of the old printed tables.
  const auto number = [&](long double v) {
    // --raw goes before the classic and the display form, and then --decimals has no effect.
    if (request.raw) return RawText(v);
    return e.classic ? FloatToFixedString(v, request.decimals) : DisplayNumberString(v, request.decimals);
  };
  switch (e.outcome) {
    case Evaluation::Outcome::Answered:
      // A discrete kind's bound is a whole number.
      line = e.hasBoundProbability && !request.raw ? WholeText(e.value) : number(e.value);
      // The bound inside the sentence is written whole even with --raw; only the probability after
      // the equals sign follows the number form chosen.
      if (request.verbose && e.hasBoundProbability)
        line += "\n" + BoundSentence(request.question, e.value) + " = " + number(e.boundProbability);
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
  // A stream that has already failed is not flushed, and errno is left alone, since it may still
  // hold the reason of that earlier failure.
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
  // Only usage errors get the program's name and the hint at --help; rejections and arithmetic
  // errors go out below as the bare message.
  if (code == ExitUsageError) return UsageError(err, line);
  errno = 0;
  (code == ExitAnswered ? out : err) << line << '\n';
  return Finish(code, out, err);
}

int RunBatch(const std::vector<std::string>& args, int inputFd, std::ostream& out, std::ostream& err) {
  if (args.size() > 1) return UsageError(err, "batch takes at most one file");
  std::string sourceName = "standard input";
  int fd = inputFd;
  // Closes only a file opened here, on every return path; inputFd stays with the caller. Declared
  // before the reader, it is destroyed after it, so the descriptor outlives its user.
  struct FileCloser {
    int fd = -1;
    ~FileCloser() {
      if (fd >= 0) ::close(fd);
    }
  } file;
  if (args.size() == 1 && args[0] != "-") {
    sourceName = QuotedArgument(args[0]);
    file.fd = ::open(args[0].c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file.fd < 0) {
      err << "kyvopdf: cannot read " << sourceName << ": " << std::strerror(errno) << '\n';
      return ExitUsageError;
    }
    // Opening a folder for reading succeeds, so it has to be told apart here to give a clear
    // message.
    if (::fstat(file.fd, &status) == 0 && S_ISDIR(status.st_mode)) {
      err << "kyvopdf: cannot read " << sourceName << ": it is a folder\n";
      return ExitUsageError;
    }
    fd = file.fd;
  }

  LineReader reader(fd);
  return RunBatchLines(reader, sourceName, out, err);
}

int RunTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TableRequest request;
  std::string message;
  switch (ParseTableArguments(args, true, request, message)) {
    case TableParse::UsageError: return UsageError(err, message);
    case TableParse::Rejected: err << message << '\n'; return ExitRejected;
    case TableParse::Ok: break;
  }
  // Only the plain counting table takes this short way; with --csv it goes through the table
  // object like the others.
  if (request.kind == TableRequest::Kind::Counting && !request.csv) {
    // The rows of the tables window, "i|value".
    std::string text;
    for (const std::string& row : BuildTableRowTexts(request.list, request.n, request.decimals)) text += row + '\n';
    errno = 0;
    out << text;
    return Finish(ExitAnswered, out, err);
  }
  const std::unique_ptr<NumberTable> table = MakeRequestedTable(request, message);
  if (!table) {
    err << message << '\n';
    return ExitRejected;
  }
  // A long table goes out as it is worked out.
  errno = 0;
  if (request.csv) WriteCsv(*table, out);
  else WriteAligned(*table, out);
  return Finish(ExitAnswered, out, err);
}

}  // namespace

int RunBatchLines(LineReader& reader, const std::string& sourceName, std::ostream& out, std::ostream& err) {
  int result = ExitAnswered;
  // Errors go to out as well, so that answers keep step with the questions. The first code other
  // than ExitAnswered is kept: codes 0, 2, 1, 0 give 2.
  const auto answer = [&](int code, const std::string& line) {
    errno = 0;
    if (code == ExitAnswered) out << line << '\n';
    else out << "error: " << line << '\n';
    if (result == ExitAnswered) result = code;
  };
  std::string text;
  std::vector<std::string> words;
  bool firstLine = true;
  for (;;) {
    const LineReader::Result next = reader.Next(text);
    // A byte-order mark says only that the input is UTF-8: it is no question.
    if (firstLine && next == LineReader::Result::Line && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    firstLine = false;
    if (next == LineReader::Result::End) break;
    if (next == LineReader::Result::Error) {
      // What was answered stays answered; the rest could not be read.
      out.flush();
      err << "kyvopdf: cannot read " << sourceName << ": " << std::strerror(reader.ErrorNumber()) << '\n';
      // A failed write outranks the read error, and both outrank the code collected from the
      // questions.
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
        // The leading calc is optional in a batch line, and only one is taken off.
        if (!words.empty() && words.front() == "calc") words.erase(words.begin());
        code = AnswerCalc(words, line);
        // One line a question: what --verbose adds follows a tab.
        std::replace(line.begin(), line.end(), '\n', '\t');
      }
      answer(code, line);
    }
    // Stops at the first failed write instead of working through the remaining input; errno was
    // cleared in answer, just before that write.
    if (!out) return WriteError(err, errno);
  }
  return Finish(result, out, err);
}

namespace {
// Null until installed, which RunCommandLine reports as a usage error; installing again replaces
// the earlier function.
TReportCommand InstalledReportCommand = nullptr;
TReportCommand InstalledPlotCommand = nullptr;
TOutputCommand InstalledHistoryCommand = nullptr;
}  // namespace

void InstallReportCommand(TReportCommand command) { InstalledReportCommand = command; }
void InstallPlotCommand(TReportCommand command) { InstalledPlotCommand = command; }
void InstallHistoryCommand(TOutputCommand command) { InstalledHistoryCommand = command; }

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
    // An installed command's code is returned as it is, without passing through Finish.
    return InstalledReportCommand(rest, err);
  }
  if (command == "plot") {
    if (!InstalledPlotCommand) return UsageError(err, "plot is not available in this program");
    return InstalledPlotCommand(rest, err);
  }
  if (command == "history") {
    if (!InstalledHistoryCommand) return UsageError(err, "history is not available in this program");
    return InstalledHistoryCommand(rest, out, err);
  }
  return UsageError(err, "unknown command " + QuotedArgument(command));
}

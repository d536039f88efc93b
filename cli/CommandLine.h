#pragma once

// The command-line front end: answers calculator questions and lists tables
// without a display. It calls the same question evaluation as the window.

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Question.h"

enum ExitCode : int {
  ExitAnswered = 0,
  ExitUsageError = 1,
  ExitRejected = 2,
  ExitArithmeticError = 3,
  ExitOutputError = 4,  // the answers could not be written
  ExitInputError = 5,   // a batch could not be read to its end
};

// Runs one command (the program's arguments without the program name) and
// returns the exit code. Answers go to out, messages to err; batch reads the
// file descriptor inputFd when no file is named.
int RunCommandLine(const std::vector<std::string>& args, int inputFd, std::ostream& out, std::ostream& err);

// A calc question as parsed from its options.
struct CalcRequest {
  Question question;
  int decimals = 7;
  bool raw = false;
  bool verbose = false;  // a second line: the probability at a discrete bound found
  // A rejection found in reading the options (a probability the 64 bits
  // cannot hold), answered as the question's own rejection.
  std::string rejection;
};

// Parses the options of one calc question; on failure returns false with a
// message naming the bad option or value.
bool ParseCalcOptions(const std::vector<std::string>& options, CalcRequest& request, std::string& message);

// Splits a batch line on white space; double quotes group. False for an
// unterminated quote.
bool SplitBatchLine(const std::string& line, std::vector<std::string>& words);

class LineReader;
// Answers the questions of a batch, one a line, until the reader ends or
// fails; sourceName names the input in a read error's message.
int RunBatchLines(LineReader& reader, const std::string& sourceName, std::ostream& out, std::ostream& err);

std::string CommandLineHelp();

// "report" draws its pages with the toolkit (fonts, printers, PDF files), which
// the rest of the command line does without: the program installs it at start.
// Without it "report" is a usage error.
using TReportCommand = int (*)(const std::vector<std::string>& args, std::ostream& err);
void InstallReportCommand(TReportCommand command);
// "plot" likewise.
void InstallPlotCommand(TReportCommand command);
// "history" reads the history's file with the toolkit's core likewise.
using TOutputCommand = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
void InstallHistoryCommand(TOutputCommand command);

// The command line's parsing: batch input of any bytes, read in chunks of any
// size and perhaps ending in a read error, through RunBatchLines (which
// splits each line with SplitBatchLine, reads its options with
// ParseCalcOptions and answers the question); and argument lists of any
// words through ParseCalcOptions and the command dispatcher.
//
// Input: one byte of mode, one byte of chunk sizes, then the batch text (or,
// in the argument mode, the words separated by NUL bytes).

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "engine/Kinds.h"
#include "cli/LineReader.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr std::size_t LineLimit = 256;

// What a batch must answer: one line for each line that is not blank or a
// comment, and for each line longer than the limit.
std::size_t ExpectedAnswers(const std::string& text) {
  std::size_t answers = 0, begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (line.size() > LineLimit) {
      ++answers;
    } else {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto first = line.find_first_not_of(" \t");
      if (first != std::string::npos && line[first] != '#') ++answers;
    }
    begin = end + 1;
  }
  return answers;
}

std::size_t CountLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

void RunBatch(const std::string& text, std::uint8_t chunking) {
  // Chunks of 1 to 64 bytes, or whatever is left; perhaps a failed read
  // after the last byte instead of the end.
  const std::size_t chunk = chunking & 0x40 ? text.size() + 1 : (chunking & 0x3F) + 1;
  const bool failAtEnd = chunking & 0x80;
  std::size_t at = 0;
  LineReader reader(
      [&](char* buffer, std::size_t n) -> long {
        if (at == text.size()) {
          if (!failAtEnd) return 0;
          errno = EIO;
          return -1;
        }
        const std::size_t take = std::min({n, chunk, text.size() - at});
        std::memcpy(buffer, text.data() + at, take);
        at += take;
        return static_cast<long>(take);
      },
      LineLimit);
  std::ostringstream out, err;
  const int code = RunBatchLines(reader, "fuzz input", out, err);
  const std::string& shown = text;
  FUZZ_CHECK(code >= ExitAnswered && code <= ExitInputError && code != ExitOutputError, shown);
  FUZZ_CHECK((code == ExitInputError) == failAtEnd, shown);
  // Every line read is answered. A failed read loses the line it was
  // reading, unless that was already known to be too long.
  std::size_t expected = ExpectedAnswers(text);
  if (failAtEnd && !text.empty() && text.back() != '\n') {
    const std::size_t lastLine = text.size() - text.rfind('\n') - 1;  // npos + 1 is 0
    expected = ExpectedAnswers(text.substr(0, text.size() - lastLine)) + (lastLine > LineLimit ? 1 : 0);
  }
  FUZZ_CHECK(CountLines(out.str()) == expected, shown);
  FUZZ_CHECK(err.str().empty() == !failAtEnd, shown);
}

void RunArguments(const std::string& bytes) {
  std::vector<std::string> words;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = bytes.find('\0', begin);
    words.push_back(bytes.substr(begin, end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  std::string shown = bytes;
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  CalcRequest request;
  std::string message;
  if (ParseCalcOptions(words, request, message)) {
    FUZZ_CHECK(message.empty() && request.decimals >= 0 && request.decimals <= 10, shown);
    FUZZ_CHECK(IsDistributionKind(request.question.distribution) && IsRangeType(request.question.range), shown);
  } else {
    FUZZ_CHECK(!message.empty(), shown);
  }
  // The whole command; batch would read this process's input or a file
  // named by the input, so it is left to the batch mode above.
  if (!words.empty() && words[0] == "batch") return;
  std::ostringstream out, err;
  const int code = RunCommandLine(words, -1, out, err);
  FUZZ_CHECK(code >= ExitAnswered && code <= ExitArithmeticError, shown);
  FUZZ_CHECK((code == ExitAnswered) == err.str().empty(), shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::uint8_t mode = input.Byte();
  const std::uint8_t chunking = input.Byte();
  if (mode & 1) RunArguments(input.RestBytes());
  else RunBatch(input.RestBytes(), chunking);
  return 0;
}

#pragma once

// Reads lines from a file descriptor in bounded memory: a line longer than the
// limit is reported once and skipped to its end without being held whole, and
// a failed read is told apart from the end of the input.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class LineReader {
 public:
  static constexpr std::size_t DefaultLineLimit = 64 * 1024;

  enum class Result {
    Line,     // `line` holds the next line, without its end-of-line characters
    TooLong,  // the next line passed the limit; the rest of it will be skipped
    End,      // no more input
    Error,    // a read failed; ErrorNumber() tells why
  };

  // Reads up to n bytes into the buffer: the count, 0 at the end, or -1 with
  // errno set.
  using ReadFunction = std::function<long(char* buffer, std::size_t n)>;

  explicit LineReader(int fd, std::size_t lineLimit = DefaultLineLimit);
  explicit LineReader(ReadFunction read, std::size_t lineLimit = DefaultLineLimit);

  Result Next(std::string& line);
  int ErrorNumber() const { return errorNumber_; }

 private:
  bool Fill();

  ReadFunction read_;
  std::size_t lineLimit_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool atEnd_ = false;
  bool skipping_ = false;  // inside a line that was too long
  int errorNumber_ = 0;
};

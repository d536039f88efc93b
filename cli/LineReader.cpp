/*
 * Cuts a byte stream into lines held in one buffer, where the bytes from begin_ up to end_ are
 * read but not yet handed out. Next searches that span and calls Fill when it holds no newline.
 * Fill appends bytes or records the end or an error, both of which are final.
 */
#include "cli/LineReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

LineReader::LineReader(int fd, std::size_t lineLimit)
    : LineReader([fd](char* buffer, std::size_t n) { return static_cast<long>(::read(fd, buffer, n)); }, lineLimit) {}

// Room for lineLimit bytes and one more lets an overlong line be recognised without the buffer
// growing.
LineReader::LineReader(ReadFunction read, std::size_t lineLimit)
    : read_(std::move(read)), lineLimit_(lineLimit), buffer_(std::max<std::size_t>(64 * 1024, lineLimit + 1)) {}

// Reads more input behind what is buffered; false at the end or on an error.
bool LineReader::Fill() {
  if (atEnd_ || errorNumber_ != 0) return false;
  // Moving the unread bytes to the front makes room behind them. Next takes its pointers again
  // after each Fill, since the old ones no longer hold.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  for (;;) {
    const long n = read_(buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      atEnd_ = true;
      return false;
    }
    if (errno == EINTR) continue;
    errorNumber_ = errno;
    return false;
  }
}

LineReader::Result LineReader::Next(std::string& line) {
  std::size_t scanned = 0;  // bytes after begin_ known to hold no newline
  for (;;) {
    const char* first = buffer_.data() + begin_;
    const char* newline = static_cast<const char*>(std::memchr(first + scanned, '\n', end_ - begin_ - scanned));
    if (skipping_) {
      // Drop the rest of a long line as it arrives, keeping nothing of it.
      if (newline) {
        begin_ += static_cast<std::size_t>(newline - first) + 1;
        skipping_ = false;
        scanned = 0;
        continue;
      }
      begin_ = end_ = 0;
      if (!Fill()) return errorNumber_ != 0 ? Result::Error : Result::End;
      continue;
    }
    const std::size_t length = newline ? static_cast<std::size_t>(newline - first) : end_ - begin_;
    if (length > lineLimit_) {
      // The bytes stay buffered; the next call drops them up to the newline, so the caller gets
      // TooLong once per long line.
      skipping_ = true;
      scanned = 0;
      return Result::TooLong;
    }
    if (newline || (atEnd_ && length > 0)) {
      line.assign(first, length);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      begin_ += length + (newline ? 1 : 0);
      return Result::Line;
    }
    scanned = length;
    if (!Fill()) {
      if (errorNumber_ != 0) return Result::Error;
      if (end_ > begin_) continue;  // a last line without a newline
      return Result::End;
    }
  }
}

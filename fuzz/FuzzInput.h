#pragma once

// What the fuzz targets share: taking an input apart into choices, numbers
// and bytes, and failing loudly on a broken property so that the fuzzer
// keeps the input. Free of the toolkit, as the command line is.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  // The next sizeof(T) bytes as they lie (zeros past the end).
  template <class T>
  T Raw() {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
    std::memcpy(bytes, data_, n);
    data_ += n;
    size_ -= n;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  std::string RestBytes() {
    std::string rest(reinterpret_cast<const char*>(data_), size_);
    data_ += size_;
    size_ = 0;
    return rest;
  }
  std::size_t Remaining() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

inline std::string Shown(const std::string& text) { return text; }

// A broken property: says which and what input broke it, then aborts.
#define FUZZ_CHECK(condition, text)                                                                 \
  do {                                                                                              \
    if (!(condition)) {                                                                             \
      std::fprintf(stderr, "%s:%d: %s failed for \"%s\"\n", __FILE__, __LINE__, #condition,        \
                   Shown(text).c_str());                                                            \
      std::abort();                                                                                 \
    }                                                                                               \
  } while (false)

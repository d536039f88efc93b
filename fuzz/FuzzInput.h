#pragma once

// What the fuzz targets share: taking an input apart into choices, numbers
// and text, picking regional settings, and failing loudly on a broken
// property so that the fuzzer keeps the input.

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/KyvoConvert.h"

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
  // The rest as UTF-8, or as UTF-16 (every QChar reachable) when asked.
  QString RestText(bool utf16) {
    const std::string bytes = RestBytes();
    if (!utf16) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString(reinterpret_cast<const QChar*>(bytes.data()), static_cast<qsizetype>(bytes.size() / 2));
  }
  std::size_t Remaining() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// Regional settings as users have them: the decimal and thousands separator
// pairs of real locales, date and time separators and orders, a currency.
inline FormatSettings PickFormatSettings(std::uint8_t choice) {
  static const char16_t* const separators[][2] = {{u".", u","}, {u",", u"."}, {u",", u"\u00A0"}, {u"\u066B", u"\u066C"}};
  static const char16_t* const dates[][2] = {
      {u"/", u"d/mm/yyyy"}, {u"-", u"yyyy/mm/dd"}, {u".", u"dd/mm/yyyy"}, {u"/", u"m/d/yy"}};
  static const char16_t* const currencies[] = {u"$", u"\u20AC", u"kr", u"\u00A3"};
  FormatSettings s;
  s.decimalSeparator = QChar(separators[choice & 3][0][0]);
  s.thousandSeparator = QChar(separators[choice & 3][1][0]);
  s.dateSeparator = QChar(dates[(choice >> 2) & 3][0][0]);
  s.shortDateFormat = QString::fromUtf16(dates[(choice >> 2) & 3][1]);
  s.timeSeparator = (choice >> 4) & 1 ? u'.' : u':';
  s.currencyString = QString::fromUtf16(currencies[(choice >> 5) & 3]);
  return s;
}

// A broken property: says which and what input text broke it, then aborts.
#define FUZZ_CHECK(condition, text)                                                              \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "%s:%d: %s failed for \"%s\"\n", __FILE__, __LINE__, #condition,     \
                   QString(text).toUtf8().constData());                                          \
      std::abort();                                                                              \
    }                                                                                            \
  } while (false)

#pragma once

// Decimal text to the nearest extended value, independent of the C locale.

#include <string>

enum class ExtendedReadStatus {
  Ok,        // value holds the nearest extended value (subnormals included;
             // a magnitude below the smallest subnormal reads as zero)
  Overflow,  // beyond the largest extended value
  Malformed, // not of the form [+-]digits[.digits][(e|E)[+-]digits]
};

// Reads `text` whole, with '.' as the decimal point.
ExtendedReadStatus ReadExtended(const std::string& text, long double& value);

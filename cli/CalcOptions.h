#pragma once

// The options of a calc question (also of a batch line, "report answer" and
// "plot"), read from the table of kinds, and the text helpers the command
// line's messages share.

#include <cstdint>
#include <optional>
#include <string>

// An argument as it may be shown on a terminal, in quotes: control
// characters, DEL and bytes that are not UTF-8 escaped as \xNN, and no more
// than 40 characters (a longer one cut, saying how long it was).
std::string QuotedArgument(const std::string& s);

// A whole number written in decimal digits, with an optional sign; nothing
// else.
std::optional<std::int32_t> ParseInt32(const std::string& text);

// A number as calc reads it: [+-]digits[.digits][e[+-]digits], '.' as the
// decimal point, to the nearest extended value; beyond the extended range is
// refused.
std::optional<long double> ParseRealNumber(const std::string& text);
// A whole number in any writing of a number (3, +3, 3.0, 1e7), within 2^53.
std::optional<std::int64_t> ParseWholeNumber(const std::string& text);

#pragma once

// What "report" and "plot" share in reading their own options: the valued
// options taken out of the argument list, whole numbers, quoted values and
// the usage error.

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Takes the options named in names (--name VALUE or --name=VALUE) out of
// args into values; the rest stays in args, in its order. False with a
// message for an option given twice or without a value.
bool TakeValuedOptions(std::vector<std::string>& args, const std::set<std::string>& names,
                       std::map<std::string, std::string>& values, std::string& message);

// A whole number written in decimal digits, with an optional + sign; nothing
// else.
std::optional<int> WholeNumber(const std::string& text);

std::string Quoted(const std::string& s);

// The message and the hint on standard error; returns the usage error's exit
// code.
int UsageError(std::ostream& err, const std::string& message);

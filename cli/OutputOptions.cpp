/*
 * Splits a command's valued options from its other words, reads whole numbers and words usage
 * errors, keeping nothing between calls.
 */
#include "cli/OutputOptions.h"

#include <charconv>

#include "cli/CalcOptions.h"
#include "cli/CommandLine.h"

bool TakeValuedOptions(std::vector<std::string>& args, const std::set<std::string>& names,
                       std::map<std::string, std::string>& values, std::string& message) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // --size=800x500 gives the name size and the value 800x500; a word without the dashes gets an
    // empty name and so lands in rest.
    std::string name = word.size() > 2 && word.compare(0, 2, "--") == 0 ? word.substr(2) : std::string();
    std::string value;
    const auto equals = name.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) value = name.substr(equals + 1), name = name.substr(0, equals);
    if (!names.count(name)) {
      rest.push_back(word);
      continue;
    }
    if (values.count(name)) return message = "option --" + name + " given twice", false;
    if (!inlineValue) {
      if (i + 1 >= args.size()) return message = "option --" + name + " needs a value", false;
      value = args[++i];
    }
    if (value.empty()) return message = "option --" + name + " needs a value", false;
    values[name] = value;
  }
  // Assigned only on success: after a failure args is as the caller gave it, though values may
  // hold options already read.
  args = rest;
  return true;
}

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  if (!text.empty() && text[0] == '+') ++first;
  // ec catches a number too large for int and ptr catches trailing characters, so 12x is refused
  // rather than read as 12.
  const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Quoted(const std::string& s) { return QuotedArgument(s); }

int UsageError(std::ostream& err, const std::string& message) {
  err << "kyvopdf: " << message << "\nTry 'kyvopdf --help'.\n";
  return ExitUsageError;
}

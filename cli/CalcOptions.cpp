#include "cli/CalcOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "cli/CommandLine.h"
#include "engine/ExtendedText.h"
#include "engine/Kinds.h"

namespace {


std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// An argument as it may be shown on a terminal: control characters, DEL and
// bytes that are not UTF-8 escaped as \xNN, and no more than 40 characters.
std::string Printable(const std::string& s) {
  constexpr int MaxShown = 40;
  std::string shown;
  int characters = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (characters == MaxShown) return shown + "...(" + std::to_string(s.size()) + " characters)";
    const auto byte = static_cast<unsigned char>(s[i]);
    std::size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
    bool valid = length > 0 && i + length <= s.size();
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (valid && length > 1) {
      // No overlong forms, surrogates or code points above U+10FFFF.
      const auto second = static_cast<unsigned char>(s[i + 1]);
      valid = !(byte == 0xC0 || byte == 0xC1 || (byte == 0xE0 && second < 0xA0) || (byte == 0xED && second >= 0xA0) ||
                (byte == 0xF0 && second < 0x90) || byte > 0xF4 || (byte == 0xF4 && second >= 0x90));
    }
    if (!valid || byte < 0x20 || byte == 0x7F) {
      static const char hex[] = "0123456789abcdef";
      shown += "\\x";
      shown += hex[byte >> 4];
      shown += hex[byte & 15];
      ++i;
    } else {
      shown.append(s, i, length);
      i += length;
    }
    ++characters;
  }
  return shown;
}


// --- Numbers ------------------------------------------------------------------

// [+-]digits[.digits][e[+-]digits] or [+-].digits..., '.' as the decimal
// point, to the nearest extended value; beyond the extended range is refused.
std::optional<long double> ParseReal(const std::string& text) {
  long double value = 0;
  if (ReadExtended(text, value) != ExtendedReadStatus::Ok) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseInteger(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  if (i == text.size()) return std::nullopt;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  if (text[i] == '-' && i > 0) return std::nullopt;
  return value;
}

// The largest whole number a question takes: every whole number up to it is
// exact in the extended and the double type.
constexpr long double LargestWhole = 9007199254740992.0L;  // 2^53
const char* const WholeRange = " (a whole number from -9007199254740992 to 9007199254740992)";

// A whole number in any writing of a number (3, +3, 3.0, 1e7), within 2^53.
std::optional<std::int64_t> ParseWhole(const std::string& text) {
  const auto v = ParseReal(text);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > LargestWhole) return std::nullopt;
  return static_cast<std::int64_t>(*v);
}

// Whether a number as written is exactly one: its digits, leading and
// trailing zeros dropped, are "1" at the units place. (A number close to 1
// may read as 1 in 64 bits without being 1.)
bool WrittenAsOne(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  std::string digits;
  long long point = 0;  // the digits before the decimal point
  bool seenPoint = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') seenPoint = true;
    else if (std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i], point += seenPoint ? 0 : 1;
    else return false;
  }
  long long exponent = 0;
  if (i < text.size()) {
    const auto [ptr, ec] = std::from_chars(text.data() + i + 1 + (text.size() > i + 1 && text[i + 1] == '+'),
                                           text.data() + text.size(), exponent);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  }
  std::size_t first = 0;
  while (first < digits.size() && digits[first] == '0') ++first, --point;
  const std::size_t last = digits.find_last_not_of('0');
  return last != std::string::npos && last == first && digits[first] == '1' && point + exponent == 1;
}

// --- Names --------------------------------------------------------------------

// A --dist value: a name of the table of kinds (any case) or a kind's number.
const DistributionRow* ParseDistribution(const std::string& text) {
  if (const DistributionRow* row = FindDistributionNamed(text)) return row;
  for (const DistributionRow& row : DistributionRows())
    if (text == std::to_string(row.number)) return &row;
  return nullptr;
}

const char* const RangeNames[RangeTypeCount] = {"XEqA",       "XLtA",       "XLeA",       "XGtA",      "XGeA",
                                                "ALtXLtB",    "ALtXLeB",    "ALeXLtB",    "ALeXLeB",   "XLtAOrXGtB",
                                                "XLtAOrXGeB", "XLeAOrXGtB", "XLeAOrXGeB"};
const char* const RangeForms[RangeTypeCount] = {"x=a",       "x<a",        "x<=a",        "x>a",        "x>=a",
                                                "a<x<b",     "a<x<=b",     "a<=x<b",      "a<=x<=b",    "x<aorx>b",
                                                "x<aorx>=b", "x<=aorx>b",  "x<=aorx>=b"};

std::optional<int> ParseRange(const std::string& text) {
  if (const auto n = ParseInteger(text)) {
    if (IsRangeType(*n) && text.find_first_not_of("0123456789") == std::string::npos) return *n;
    return std::nullopt;
  }
  for (int k = 0; k < RangeTypeCount; ++k)
    if (Lower(text) == Lower(RangeNames[k])) return k;
  // The written form: blanks dropped, signs as <= and >=, an optional P(...).
  std::string form;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "\u2264") == 0) form += "<=", i += 2;
    else if (text.compare(i, 3, "\u2265") == 0) form += ">=", i += 2;
    else if (!std::isspace(static_cast<unsigned char>(text[i]))) form += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  if (form.size() > 3 && form.compare(0, 2, "p(") == 0 && form.back() == ')') form = form.substr(2, form.size() - 3);
  for (int k = 0; k < RangeTypeCount; ++k)
    if (form == RangeForms[k]) return k;
  return std::nullopt;
}


}  // namespace

std::string QuotedArgument(const std::string& s) { return "'" + Printable(s) + "'"; }

std::optional<std::int32_t> ParseInt32(const std::string& text) { return ParseInteger(text); }
std::optional<long double> ParseRealNumber(const std::string& text) { return ParseReal(text); }
std::optional<std::int64_t> ParseWholeNumber(const std::string& text) { return ParseWhole(text); }

namespace {

// The options a calc question may take besides the parameters of its kind.
struct OptionSpec {
  const char* name;
  bool takesValue;
};
const OptionSpec QuestionOptions[] = {{"dist", true},     {"range", true},    {"a", true},       {"b", true},
                                      {"prob", true},     {"fix", true},      {"decimals", true}, {"raw", false},
                                      {"precise", false}, {"classic", false}, {"verbose", false}};

// Whether --name is an option of calc: one of the above, or a parameter of
// some kind; and whether it takes a value.
std::optional<bool> OptionTakesValue(const std::string& name) {
  for (const OptionSpec& spec : QuestionOptions)
    if (name == spec.name) return spec.takesValue;
  for (const DistributionRow& row : DistributionRows())
    for (const KindParameter& parameter : row.Parameters())
      if (name == parameter.option) return true;
  return std::nullopt;
}

}  // namespace

bool ParseCalcOptions(const std::vector<std::string>& options, CalcRequest& request, std::string& message) {
  std::map<std::string, std::string> values;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const std::string& word = options[i];
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      message = "unexpected argument " + QuotedArgument(word);
      return false;
    }
    std::string name = word.substr(2), value;
    const auto equals = name.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) value = name.substr(equals + 1), name = name.substr(0, equals);
    const std::optional<bool> takesValue = OptionTakesValue(name);
    if (!takesValue) {
      message = "unknown option --" + name;
      return false;
    }
    if (values.count(name)) {
      message = "option --" + name + " given twice";
      return false;
    }
    if (*takesValue && !inlineValue) {
      if (i + 1 >= options.size()) {
        message = "option --" + name + " needs a value";
        return false;
      }
      value = options[++i];
    } else if (!*takesValue && inlineValue) {
      message = "option --" + name + " takes no value";
      return false;
    }
    values[name] = value;
  }

  const auto take = [&](const char* name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    std::string v = it->second;
    values.erase(it);
    return v;
  };

  const auto dist = take("dist");
  if (!dist) return message = "missing option --dist", false;
  const DistributionRow* kind = ParseDistribution(*dist);
  if (!kind) return message = "unknown distribution " + QuotedArgument(*dist) + " for --dist", false;
  const auto rangeText = take("range");
  if (!rangeText) return message = "missing option --range", false;
  const auto range = ParseRange(*rangeText);
  if (!range) return message = "unknown range " + QuotedArgument(*rangeText) + " for --range", false;

  Question& q = request.question;
  q = Question{};
  q.distribution = kind->number;
  q.range = *range;

  const auto real = [&](const char* name, FieldValue& field) {
    const auto text = take(name);
    if (!text) return message = std::string("missing option --") + name + " for " + kind->name, false;
    const auto v = ParseReal(*text);
    if (!v) return message = "invalid number " + QuotedArgument(*text) + " for --" + name, false;
    field = FieldValue::Float(*v);
    return true;
  };
  const auto whole = [&](const char* name, FieldValue& field) {
    const auto text = take(name);
    if (!text) return message = std::string("missing option --") + name + " for " + kind->name, false;
    const auto v = ParseWhole(*text);
    if (!v) return message = "invalid whole number " + QuotedArgument(*text) + " for --" + name + WholeRange, false;
    field = FieldValue::Integer(*v);
    return true;
  };
  const auto read = [&](bool integer, const char* name, FieldValue& field) {
    return integer ? whole(name, field) : real(name, field);
  };
  const bool twoBounds = UsesBoundB(*range);
  const bool classic = values.count("classic") > 0;
  // A bound question: an inverse kind, or --prob with any other kind (the
  // kinds with an inverse entry become that entry, so that its algorithms
  // answer, the classic ones included).
  const bool bound = kind->IsInverse() || values.count("prob") > 0;
  if (bound && !kind->IsInverse()) {
    if (kind->inverseKind >= 0) q.distribution = kind->inverseKind;
    else q.findBound = true;
  }

  for (int i = 0; i < kind->parameterCount; ++i) {
    const KindParameter& parameter = kind->parameters[i];
    if (!read(IsWholeParameter(parameter, classic), parameter.option, q.parameters[i])) return false;
  }
  if (bound) {
    // The probability, and for ranges 5 to 12 the fixed end with the end it
    // names. A probability inside (0, 1) as written that the 64 bits cannot
    // tell from 0 or 1 is refused as such.
    const auto written = values.find("prob");
    const std::string probability = written != values.end() ? written->second : std::string();
    if (!real("prob", q.a)) return false;
    if (q.a.asFloat == 1 && !WrittenAsOne(probability))
      request.rejection = "The probability is too close to 1 for 64-bit precision";
    else if (q.a.asFloat == 0 && probability.find_first_of("123456789") != std::string::npos &&
             probability.find_first_of("123456789") < probability.find_first_of("eE"))
      request.rejection = "The probability is too close to 0 for 64-bit precision";
    if (twoBounds) {
      const auto fix = take("fix");
      if (!fix) return message = "missing option --fix (A or B) for a range with two bounds", false;
      const bool wholeEnd = kind->discrete;
      if (Lower(*fix) == "a") {
        q.fixType = FixA;
        if (!read(wholeEnd, "a", q.b)) return false;
      } else if (Lower(*fix) == "b") {
        q.fixType = FixB;
        if (!read(wholeEnd, "b", q.b)) return false;
      } else {
        return message = "invalid value " + QuotedArgument(*fix) + " for --fix (A or B)", false;
      }
    }
  } else {
    if (!read(kind->discrete, "a", q.a)) return false;
    if (twoBounds && !read(kind->discrete, "b", q.b)) return false;
  }

  if (const auto decimals = take("decimals")) {
    const auto d = ParseInteger(*decimals);
    if (!d || *d < 0 || *d > 10)
      return message = "invalid value " + QuotedArgument(*decimals) + " for --decimals (0 to 10)", false;
    request.decimals = *d;
  }
  request.raw = take("raw").has_value();
  request.verbose = take("verbose").has_value();
  // The precise algorithms are the default; --precise is still taken so that
  // older scripts keep working.
  const bool precise = take("precise").has_value();
  q.classic = take("classic").has_value();
  if (precise && q.classic) return message = "options --classic and --precise exclude each other", false;

  if (!values.empty()) {
    const std::string name = values.begin()->first;
    if ((name == "b" || name == "fix") && !twoBounds)
      message = "option --" + name + " is only used with ranges 5 to 12";
    else
      message = "option --" + name + " is not used by " + kind->name +
                (bound && twoBounds && (name == "a" || name == "b") ? " with this --fix" : "");
    return false;
  }
  return true;
}

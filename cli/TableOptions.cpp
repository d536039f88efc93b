/*
 * Turns the words after a table command into a filled TableRequest, and such a request into the
 * table object itself. The words are first sorted into --csv, options with values and the rest;
 * then the branch of the kind checks and converts what belongs to it; --decimals comes last, over
 * the kind's default. Bad input ends the parse at once with a message and a TableParse code, so a
 * request is ready for MakeRequestedTable only after TableParse::Ok.
 */
#include "cli/TableOptions.h"

#include <algorithm>
#include <map>

#include "cli/CalcOptions.h"
#include "cli/CommandLine.h"
#include "engine/Kinds.h"

namespace {

// tolower is undefined for most negative values, so the characters go in as unsigned char. Only
// the kind is folded this way; option names must match in case.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A whole number written out, whatever its size: [+-]digits.
bool IsWholeNumberText(const std::string& text) {
  // The index where the digits must start. A lone "+" has size 1 and digits 1, so it fails the
  // size test below; "-5" has size 2 and passes.
  const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The options of a calc question that a table has no use for.
bool CalcOnly(const std::string& name) {
  // Refusing these names early also keeps a second --dist, --range, --a or --prob out of the words
  // handed to calc's parser, where the distribution branch puts its own.
  static const char* const Names[] = {"dist", "range", "a", "b", "prob", "fix", "raw", "precise", "classic", "verbose"};
  return std::find(std::begin(Names), std::end(Names), name) != std::end(Names);
}

}  // namespace

TableParse ParseTableArguments(const std::vector<std::string>& args, bool allowCsv, TableRequest& request,
                               std::string& message) {
  const auto usage = [&](const std::string& text) {
    message = text;
    return TableParse::UsageError;
  };
  const auto rejected = [&](const std::string& text) {
    message = text;
    return TableParse::Rejected;
  };
  if (args.empty()) return usage(std::string("table needs a kind: ") + TableKindsText);
  // Clears what an earlier parse left. With no arguments the return above comes first, and the
  // caller's request stays as it was.
  request = TableRequest{};
  const std::string name = Lower(args[0]);

  // The words after the kind: --csv, valued options, and the rest (N of a
  // counting table, or the kind's parameters).
  std::vector<std::string> rest;
  std::map<std::string, std::string> values;
  static const char* const TableOptions[] = {"decimals", "from", "to", "step", "alpha"};
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--csv") {
      if (!allowCsv) return usage("option --csv is not used by report table");
      if (request.csv) return usage("option --csv given twice");
      request.csv = true;
      continue;
    }
    // A word without leading dashes, or just "--", gives an empty option name, which is in neither
    // list and so ends up in rest. "--from=3" gives the option "from" and the value "3"; the value
    // must be cut out before the name is shortened.
    std::string option = word.size() > 2 && word.compare(0, 2, "--") == 0 ? word.substr(2) : std::string();
    const auto equals = option.find('=');
    std::string value;
    if (equals != std::string::npos) value = option.substr(equals + 1), option = option.substr(0, equals);
    if (std::find(std::begin(TableOptions), std::end(TableOptions), option) == std::end(TableOptions)) {
      if (CalcOnly(option)) return usage("option --" + option + " is not used by table");
      // Kept whole, dashes and any =value included, because the distribution branch passes these
      // words on to calc's parser.
      rest.push_back(word);
      continue;
    }
    if (values.count(option)) return usage("option --" + option + " given twice");
    if (equals == std::string::npos) {
      // The next word is taken whatever it looks like, so "--from -3" works, and i moves past it
      // to keep it out of rest. "--from=" counts as given with an empty value and takes no further
      // word.
      if (i + 1 >= args.size()) return usage("option --" + option + " needs a value");
      value = args[++i];
    }
    values[option] = value;
  }
  // Asks with count because values[option] would insert an empty entry for a missing option and
  // make it look given from then on.
  const auto given = [&](const char* option) { return values.count(option) > 0; };
  const auto refuse = [&](const char* option, const std::string& why) -> std::optional<TableParse> {
    if (given(option)) return usage("option --" + std::string(option) + " " + why);
    return std::nullopt;
  };

  // Options of neither the table nor its kind.
  const auto strayOption = [&]() -> std::optional<TableParse> {
    // Called for counting and statistical tables; a distribution leaves unknown options to calc's
    // parser. The name is cut at "=", so "--mean=3" is reported as "--mean".
    for (const std::string& word : rest)
      if (word.size() > 2 && word.compare(0, 2, "--") == 0)
        return usage("option " + QuotedArgument(word.substr(0, word.find('='))) + " is not used by table " + name);
    return std::nullopt;
  };

  const DistributionRow* kind = FindDistributionNamed(name);
  const auto statistical = StatisticalTableNamed(name);
  if (name == "coefficients" || name == "factorials" || name == "permutations") {
    request.kind = TableRequest::Kind::Counting;
    request.list = name == "coefficients" ? lkCoefficients : name == "factorials" ? lkFactorials : lkPermutations;
    for (const char* option : {"from", "to", "step", "alpha"})
      if (auto refused = refuse(option, "is not used by table " + name)) return *refused;
    // Comes before the word count, so that an unknown option is named in the message instead of
    // being taken for N.
    if (auto stray = strayOption()) return *stray;
    if (rest.size() != 1) return usage("table " + name + " needs N");
    // "12x" stops here as a usage error, while a number of twenty digits passes, fails ParseInt32
    // and ends as Rejected.
    if (!IsWholeNumberText(rest[0])) return usage("invalid whole number " + QuotedArgument(rest[0]) + " for N");
    // Any whole number outside the table's range, however large, is refused
    // by the table's own rule.
    const auto n = ParseInt32(rest[0]);
    if (!n || !IsTableSize(*n)) return rejected(TableLimitWarning);
    request.n = *n;
  } else if (statistical) {
    request.kind = TableRequest::Kind::Statistical;
    request.statistical = *statistical;
    request.decimals = StatisticalTableDecimals;
    for (const char* option : {"from", "to", "step"})
      if (auto refused = refuse(option, "is not used by table " + name)) return *refused;
    if (*statistical != StatisticalTableKind::FCritical)
      if (auto refused = refuse("alpha", "is only used with table f-critical")) return *refused;
    if (auto stray = strayOption()) return *stray;
    if (!rest.empty()) return usage("unexpected argument " + QuotedArgument(rest.front()) + " for table " + name);
    if (given("alpha")) {
      const auto alpha = ParseRealNumber(values["alpha"]);
      if (!alpha) return usage("invalid number " + QuotedArgument(values["alpha"]) + " for --alpha");
      // Both ends are excluded, and put this way round the test also turns down a NaN. Without
      // --alpha the request keeps DefaultFAlpha.
      if (!(*alpha > 0 && *alpha < 1)) return rejected(AlphaRejection);
      request.alpha = *alpha;
    }
  } else if (kind) {
    request.kind = TableRequest::Kind::Distribution;
    request.decimals = 7;
    // The parameters as calc reads them, through calc's own parser.
    std::vector<std::string> calc = {"--dist", kind->name, "--range", "0", "--a", "0"};
    // The fixed words supply what the user cannot give here, with a probability in place of --a
    // for an inverse kind. The user's own words follow them.
    if (kind->IsInverse()) calc = {"--dist", kind->name, "--range", "1", "--prob", "0.5"};
    calc.insert(calc.end(), rest.begin(), rest.end());
    CalcRequest parsed;
    if (!ParseCalcOptions(calc, parsed, message)) return TableParse::UsageError;
    request.question = parsed.question;
    const DistributionRow* base = BaseDistribution(kind->number);
    if (base->discrete) {
      if (auto refused = refuse("step", "is only used with continuous kinds")) return *refused;
    }
    if (auto refused = refuse("alpha", "is only used with table f-critical")) return *refused;
    for (const char* option : {"from", "to", "step"}) {
      if (!given(option)) continue;
      const std::string& text = values[option];
      if (base->discrete) {
        // --step was refused above for discrete kinds, so an option that is not "from" can only be
        // "to" here.
        const auto v = ParseWholeNumber(text);
        if (!v) return usage("invalid whole number " + QuotedArgument(text) + " for --" + option);
        (std::string(option) == "from" ? request.choice.from : request.choice.to) = static_cast<long double>(*v);
      } else {
        const auto v = ParseRealNumber(text);
        if (!v) return usage("invalid number " + QuotedArgument(text) + " for --" + option);
        (std::string(option) == "from" ? request.choice.from
                                       : std::string(option) == "to" ? request.choice.to : request.choice.step) = *v;
      }
    }
  } else {
    return usage("unknown table " + QuotedArgument(args[0]) + " (" + TableKindsText + ")");
  }

  if (given("decimals")) {
    const auto d = ParseInt32(values["decimals"]);
    // The message spells the limits out, so its text has to change together with
    // MostTableDecimals.
    if (!d || *d < 0 || *d > MostTableDecimals)
      return usage("invalid value " + QuotedArgument(values["decimals"]) + " for --decimals (0 to 10)");
    request.decimals = *d;
    request.decimalsGiven = true;
  }
  // Copied only now, so that a distribution's rows get the final number, be it the default or the
  // one from --decimals.
  request.choice.decimals = request.decimals;
  return TableParse::Ok;
}

// Only a distribution can fill in rejection; the other two kinds leave the caller's string
// untouched.
std::unique_ptr<NumberTable> MakeRequestedTable(const TableRequest& request, std::string& rejection) {
  switch (request.kind) {
    case TableRequest::Kind::Counting: return std::make_unique<CountingTable>(request.list, request.n, request.decimals);
    case TableRequest::Kind::Statistical:
      return MakeStatisticalTable(request.statistical, request.alpha, request.decimals);
    case TableRequest::Kind::Distribution: return DistributionTable::Make(request.question, request.choice, rejection);
  }
  return nullptr;
}

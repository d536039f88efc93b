// The command line: option parsing in-process, and a handful of runs of the
// real program checking its output, messages and exit codes.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cli/CommandLine.h"
#include "cli/LineReader.h"
#include "engine/Kinds.h"
#include "tests/support/ProgramRun.h"

namespace {

// Runs the program through the shell with the given argument text; the
// redirections follow the standard ones and so take their place.
ProgramRun RunProgram(const std::string& arguments, const std::string& input = "",
                      const std::string& redirections = "") {
  // The process id keeps test processes running at the same time from sharing an input file. Calls
  // within one process reuse the same name, which works because each call removes its file before
  // it returns.
  const std::string inFile =
      (std::filesystem::temp_directory_path() / ("kyvo_cli_in_" + std::to_string(::getpid()))).string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file. A named stream would still hold unwritten text when the shell opens the file below.
  std::ofstream(inFile) << input;
  // Only the program's path and the input file are quoted. The argument text goes to the shell as
  // it stands, so a case can use the shell's own quotes or a $(printf ...) to make raw bytes, and
  // a case with spaces or < in a value must quote it itself.
  const ProgramRun run =
      RunShell(std::string("'") + KYVOPDF_PATH + "' " + arguments + " <'" + inFile + "' " + redirections);
  std::filesystem::remove(inFile);
  return run;
}

// Splits option text with the same function that splits batch lines, so the in-process tests write
// their options as a batch file would. A line that does not split is recorded as a failure but
// does not stop the test; the caller still gets whatever words were collected.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  EXPECT_TRUE(SplitBatchLine(line, words)) << line;
  return words;
}

}  // namespace

// Checks that a range is recognised by number, by name in either case, and as a formula with ASCII
// or Unicode signs, with or without spaces and the P( ) around it. The numbers 0 and 12 are the
// two ends of what is accepted; 13 is refused in BadOptionsAreNamed.
TEST(CalcOptions, RangesInEveryWriting) {
  const struct { const char* range; int expected; } cases[] = {
      {"0", XEqA},          {"12", XLeAOrXGeB},      {"XLeA", XLeA},        {"xlea", XLeA},
      {"X<=A", XLeA},       {"X \u2264 A", XLeA},    {"P(X >= A)", XGeA},   {"A<X<=B", ALtXLeB},
      {"A \u2264 X < B", ALeXLtB}, {"X<A or X>=B", XLtAOrXGeB}, {"X \u2264 A or X \u2265 B", XLeAOrXGeB},
  };
  for (const auto& c : cases) {
    CalcRequest request;
    std::string message;
    // The expected range decides whether --b is passed. It is required for a range with two bounds
    // and is an error for one with a single bound, so a fixed option list could not serve all the
    // rows.
    const bool twoBounds = UsesBoundB(c.expected);
    std::vector<std::string> options = {"--dist", "normal", "--range", c.range, "--mean", "0", "--sd", "1", "--a", "1"};
    if (twoBounds) options.insert(options.end(), {"--b", "2"});
    // ASSERT rather than EXPECT, because after a failed parse the request holds nothing worth
    // comparing; the first bad row ends the test and shows its message.
    ASSERT_TRUE(ParseCalcOptions(options, request, message)) << c.range << ": " << message;
    EXPECT_EQ(request.question.range, c.expected) << c.range;
  }
}

// Checks which field of the request each option lands in, and in which numeric form. One request
// is reused for all the parses, so each group of checks belongs to the parse just above it.
TEST(CalcOptions, FieldsAsTheWindowReadsThem) {
  CalcRequest r;
  std::string message;
  // The values are written in the less usual ways on purpose: .25 without its leading zero, a
  // minus sign that must not be taken for an option, and a plus sign.
  ASSERT_TRUE(ParseCalcOptions(Words("--dist binomial --range 5 --p .25 --n 10 --a -3 --b +4 --decimals 3 --raw"), r, message))
      << message;
  EXPECT_EQ(r.question.distribution, Binomial);
  // Numbers are compared with long double literals because they are parsed at that precision. For
  // 0.25 it makes no difference, but further down 0.2L and 0.2 differ where long double is wider
  // than double, so dropping the L would break those checks.
  EXPECT_EQ(r.question.parameters[0].asFloat, 0.25L);
  // The count n is read through the integer member, while p is read through the floating one. Each
  // check has to use the member that matches how its option is parsed.
  EXPECT_EQ(r.question.parameters[1].asInteger, 10);
  EXPECT_EQ(r.question.a.asInteger, -3);
  EXPECT_EQ(r.question.b.asInteger, 4);
  EXPECT_EQ(r.decimals, 3);
  EXPECT_TRUE(r.raw);

  // The inverse normal keeps the probability in A and the given end in B.
  ASSERT_TRUE(ParseCalcOptions(Words("--dist 1 --range 9 --mean 0 --sd 1 --prob 0.2 --fix B --b 1"), r, message));
  // With --fix B the value of --b is the given end and stays in B, next to the probability in A.
  EXPECT_EQ(r.question.fixType, FixB);
  EXPECT_EQ(r.question.a.asFloat, 0.2L);
  EXPECT_EQ(r.question.b.asFloat, 1);
  // The same kind with the = form of the options, a lower-case end, and the other end fixed. The
  // value of --a still goes to B, since A is taken by the probability; fixType alone tells which
  // end the number stands for.
  ASSERT_TRUE(ParseCalcOptions(Words("--dist inverse-normal --range=5 --mean=0 --sd=1 --prob=0.3 --fix=a --a=0.5"), r, message));
  EXPECT_EQ(r.question.fixType, FixA);
  EXPECT_EQ(r.question.b.asFloat, 0.5L);

  // Degrees of freedom: nu (nu1) in the first field, nu2 in the second,
  // decimals, except for the classic Student t; the inverse kinds as the
  // inverse normal.
  ASSERT_TRUE(ParseCalcOptions(Words("--dist f --range 5 --df1 2.5 --df2 7 --a 1 --b 3"), r, message)) << message;
  EXPECT_EQ(r.question.distribution, FisherF);
  EXPECT_EQ(r.question.parameters[0].asFloat, 2.5L);
  EXPECT_EQ(r.question.parameters[1].asFloat, 7);
  EXPECT_EQ(r.question.b.asFloat, 3);
  // A kind given by number, here 9, must select the same row as its name. The fixed end A = 0.5 is
  // again found in B, and the 0.1 of --prob in A.
  ASSERT_TRUE(ParseCalcOptions(Words("--dist 9 --range 9 --df 4 --prob 0.1 --fix A --a 0.5"), r, message)) << message;
  EXPECT_EQ(r.question.distribution, InverseChiSquare);
  EXPECT_EQ(r.question.fixType, FixA);
  EXPECT_EQ(r.question.a.asFloat, 0.1L);
  EXPECT_EQ(r.question.b.asFloat, 0.5L);
  ASSERT_TRUE(ParseCalcOptions(Words("--dist inverse-f --range 6 --df1 3 --df2 12 --prob 0.3 --fix b --b 2"), r, message))
      << message;
  EXPECT_EQ(r.question.distribution, InverseFisherF);
  EXPECT_EQ(r.question.fixType, FixB);
  EXPECT_EQ(r.question.parameters[1].asFloat, 12);
  ASSERT_TRUE(ParseCalcOptions(Words("--dist student-t --range 2 --df 9.63 --a 2"), r, message)) << message;
  EXPECT_EQ(r.question.parameters[0].asFloat, 9.63L);
  // With --classic the degrees of freedom of Student t are a whole number and are read from the
  // integer member. The fractional 9.63 accepted a few lines above is refused with --classic, as
  // BadOptionsAreNamed shows.
  ASSERT_TRUE(ParseCalcOptions(Words("--dist 5 --range 2 --df 10 --a 2 --classic"), r, message)) << message;
  EXPECT_EQ(r.question.parameters[0].asInteger, 10);
  for (const char* name : {"chi-square", "6", "inverse-student-t", "8"}) {
    // Range 2 has one bound, so the direct kind gets that bound through --a, while the inverse
    // kind gets --prob and no --a, which it would refuse for such a range.
    const std::string line = std::string("--dist ") + name + " --range 2 --df 3 " +
                             (std::string(name) == "6" || std::string(name) == "chi-square" ? "--a 1" : "--prob 0.5");
    EXPECT_TRUE(ParseCalcOptions(Words(line), r, message)) << line << ": " << message;
  }
}

// Each bad line must fail with exactly the message listed, naming the option at fault. The texts
// lack the "kyvopdf: " in front and the "Try" line after, which appear only in the runs of the
// real program.
TEST(CalcOptions, BadOptionsAreNamed) {
  // The whole-number limit is 2^53 = 9007199254740992, so 1e16 is refused for its size although it
  // is whole, and 10.5 because it is not. 1e99999 is refused as a number since it exceeds the
  // range of long double. With --fix A the missing option is --a, with --fix B it is --b.
  const struct { const char* line; const char* message; } cases[] = {
      {"--dist normal --range 1 --mean 0 --sd 1", "missing option --a for normal"},
      {"--dist normal --range 1 --mean 0 --sd 1 --a 1,5", "invalid number '1,5' for --a"},
      {"--dist normal --range 1 --mean 0 --sd 1 --a 1e99999", "invalid number '1e99999' for --a"},
      {"--dist binomial --range 1 --p 0.5 --n 10.5 --a 1",
       "invalid whole number '10.5' for --n (a whole number from -9007199254740992 to 9007199254740992)"},
      {"--dist binomial --range 1 --p 0.5 --n 1e16 --a 1",
       "invalid whole number '1e16' for --n (a whole number from -9007199254740992 to 9007199254740992)"},
      {"--dist normal --range 1 --mean 0 --sd 1 --a 1 --b 2", "option --b is only used with ranges 5 to 12"},
      {"--dist poisson --range 1 --lambda 2 --a 1 --sd 3", "option --sd is not used by poisson"},
      {"--dist zeta --range 1", "unknown distribution 'zeta' for --dist"},
      {"--dist normal --range 13", "unknown range '13' for --range"},
      {"--dist normal --range 1 --mean 0 --sd 1 --a 1 --decimals 11", "invalid value '11' for --decimals (0 to 10)"},
      {"--dist normal --range 1 --mean 0 --mean 1", "option --mean given twice"},
      {"--dist normal --range 1 --colour red", "unknown option --colour"},
      {"--dist inverse-normal --range 5 --mean 0 --sd 1 --prob 0.3", "missing option --fix (A or B) for a range with two bounds"},
      {"--dist inverse-normal --range 5 --mean 0 --sd 1 --prob 0.3 --fix A --b 1",
       "missing option --a for inverse-normal"},
      {"--dist student-t --range 2 --df 9.63 --a 1 --classic",
       "invalid whole number '9.63' for --df (a whole number from -9007199254740992 to 9007199254740992)"},
      {"--dist f --range 2 --df1 2 --a 1", "missing option --df2 for f"},
      {"--dist chi-square --range 2 --df 3 --a 1 --df2 4", "option --df2 is not used by chi-square"},
      {"--dist inverse-f --range 5 --df1 3 --df2 12 --prob 0.3 --fix B --a 1", "missing option --b for inverse-f"},
      {"--dist inverse-chi-square --range 2 --df 3 --prob 0.5 --a 1", "option --a is not used by inverse-chi-square"},
      {"--dist 21 --range 1", "unknown distribution '21' for --dist"},
      {"--dist hypergeometric --range 1 --population 10 --successes 3", "missing option --draws for hypergeometric"},
      {"--dist gamma --range 2 --shape 2 --scale 1 --prob 0.5 --a 1", "option --a is not used by gamma"},
      {"--dist normal --range 1 --mean", "option --mean needs a value"},
      {"normal", "unexpected argument 'normal'"},
  };
  for (const auto& c : cases) {
    // A new request and message for each row, so that text left by an earlier row cannot satisfy
    // the comparison of a later one.
    CalcRequest r;
    std::string message;
    EXPECT_FALSE(ParseCalcOptions(Words(c.line), r, message)) << c.line;
    EXPECT_EQ(message, c.message) << c.line;
  }
}

// Every calc example of --help gives the answer printed under it.
TEST(Help, ExamplesGiveTheAnswersShown) {
  const std::string text = CommandLineHelp();
  // Starting at the Examples heading keeps the usage lines above it, which may also begin with the
  // command, from being run as examples. If the heading is gone, find gives npos and substr
  // throws, which fails the test.
  std::istringstream help(text.substr(text.find("\nExamples:")));
  int examples = 0;
  std::string line, answer;
  while (std::getline(help, line)) {
    const std::string prefix = "  kyvopdf calc ";
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    // Takes the line after the command as its answer, so the loop advances by two lines for each
    // example. A command on the last line of the help has no answer and ends the test here.
    ASSERT_TRUE(std::getline(help, answer)) << line;
    std::vector<std::string> args = Words(line.substr(prefix.size()));
    // The prefix that was cut off included the command word, and RunCommandLine expects it as the
    // first argument, so it is put back.
    args.insert(args.begin(), "calc");
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(args, -1, out, err), ExitAnswered) << line << ": " << err.str();
    // Only the indentation of the shown answer is removed; the rest must agree character for
    // character, with the newline that getline took off put back.
    EXPECT_EQ(out.str(), answer.substr(answer.find_first_not_of(' ')) + "\n") << line;
    ++examples;
  }
  // Without this, a change to the indentation or the prefix in the help would match no line and
  // the test would pass without running anything.
  EXPECT_GT(examples, 0);
}

// The documents: the help topics, the manual page, Readme.Txt and the What's
// New file, read from the source tree.
namespace {

// Reads a whole file relative to the source tree. A file that cannot be opened is recorded as a
// failure and comes back as empty text, so the caller's own searches then fail as well.
std::string SourceFile(const std::string& path) {
  std::ifstream file(std::string(KYVO_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(file) << path;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty: an empty string is found at any position and the
  // loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A help topic's text as the reader sees it in a <pre> block.
std::string HtmlText(std::string text) {
  // Tags go before the entities are decoded; the other way round, a decoded "X < A or X > B" would
  // lose "< A or X >" as if it were a tag. &amp; is decoded last, so that &amp;lt; reads as &lt;
  // and not as <.
  text = std::regex_replace(text, std::regex("<[^>]*>"), "");
  return Replaced(Replaced(Replaced(Replaced(text, "&lt;", "<"), "&gt;", ">"), "&quot;", "\""), "&amp;", "&");
}

// The manual page's text with the escapes of roff undone (\- is -, \\ is \, \(<= is ≤).
std::string ManualText(std::string text) {
  // Doubled backslashes are parked as a control character until the other escapes are undone.
  // Turning them into single ones first would make \\& into \&, which the next step deletes,
  // although the reader of the page sees \& there.
  text = Replaced(text, "\\\\", "\x01");
  text = Replaced(Replaced(Replaced(text, "\\-", "-"), "\\&", ""), "\\(dq", "\"");
  text = Replaced(Replaced(text, "\\(<=", "\u2264"), "\\(>=", "\u2265");
  return Replaced(text, "\x01", "\\");
}

// Makes line wraps and indentation irrelevant to a comparison by turning each run of white space
// into one space. A run at the start or the end also leaves one space, so this does not trim.
std::string Squeezed(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

std::set<std::string> KindNames() {
  // Built from the table of kinds, which serves as the reference for the documents: a kind added
  // there must appear in each list compared with this set.
  std::set<std::string> names;
  for (const DistributionRow& row : DistributionRows()) names.insert(row.name);
  return names;
}

// "Normal Distribution" is "Normal" in a list of kinds.
std::set<std::string> KindCaptions() {
  // The suffix is cut only at the end of the caption; a caption without it is taken whole.
  std::set<std::string> captions;
  for (const DistributionRow& row : DistributionRows())
    captions.insert(std::regex_replace(row.caption, std::regex(" Distribution$"), ""));
  return captions;
}

// The items of a list written "a, b, c and d." (or with a comma before "and").
std::set<std::string> ListItems(const std::string& list) {
  // White space is squeezed first because the pattern for the last "and" expects single spaces,
  // and a list in a document may wrap right there.
  std::string text = Squeezed(list);
  text = std::regex_replace(text, std::regex("[.\\s]+$"), "");
  // Turns the last separator into a comma: "a, b, c and d" becomes "a, b, c, d". The spaces in the
  // pattern leave a name that merely contains those letters intact.
  text = std::regex_replace(text, std::regex(",? and "), ", ");
  std::set<std::string> items;
  std::stringstream words(text);
  // Commas alone separate the items, so a name of several words stays whole once its outer spaces
  // are trimmed. Repeated items merge in the set, so a name listed twice goes unnoticed.
  for (std::string item; std::getline(words, item, ',');)
    items.insert(std::regex_replace(item, std::regex("^\\s+|\\s+$"), ""));
  return items;
}

// The text between the first `from` and the next `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  EXPECT_NE(start, std::string::npos) << from;
  // A missing start leaves nothing to return. A missing end is also recorded, but then the text
  // runs on to its end, so that the caller's checks still have something to show.
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(to, start + from.size());
  EXPECT_NE(end, std::string::npos) << to;
  // The length leaves out both markers. For "a[bc]d" between "[" and "]", start is 1 and end is 4,
  // so substr(2, 2) gives "bc".
  return text.substr(start + from.size(), end == std::string::npos ? std::string::npos : end - start - from.size());
}

// Each kind's entry of a document's table of parameters names its options:
// the parameters, then --prob for an inverse kind or --a for the others.
void ExpectParametersOfEveryKind(const std::map<std::string, std::string>& entries, const std::string& document) {
  for (const DistributionRow& row : DistributionRows()) {
    const auto entry = entries.find(row.name);
    // A kind with no entry is reported and passed over, so one run lists all the kinds that are
    // absent.
    if (entry == entries.end()) {
      ADD_FAILURE() << document << " has no parameters of " << row.name;
      continue;
    }
    // The space after the option name is part of the search: without it, --df would be found
    // inside --df1. An entry must therefore have something after each option, if only a space.
    for (const KindParameter& parameter : row.Parameters())
      EXPECT_NE(entry->second.find("--" + std::string(parameter.option) + " "), std::string::npos)
          << document << ": " << row.name << " without --" << parameter.option;
    EXPECT_NE(entry->second.find(row.IsInverse() ? "--prob P" : "--a A"), std::string::npos) << document << ": " << row.name;
  }
  // The loop has shown that each kind has its entry, so a different size can only mean additional
  // names, or one of the kinds already reported absent.
  EXPECT_EQ(entries.size(), DistributionRows().size()) << document << " names a kind there is not";
}

// A command shown in a document with the output shown under it.
struct ShownExample {
  // The output holds each line with its newline, ready to compare with what a run printed. It is
  // empty when the document shows none, and then only the exit code is checked.
  std::string where, command, output;
};

// The examples of a text whose command lines match `prompt` (the command is
// its first group) and whose output follows on the lines up to the next
// command or a blank line; lines (if `indent` is not empty) are output only
// when they start with it.
std::vector<ShownExample> Examples(const std::string& where, const std::string& text, const std::regex& prompt,
                                   const std::string& indent = "") {
  std::vector<ShownExample> examples;
  std::istringstream lines(text);
  // Tells whether the lines now being read belong to the last command found. It is set only after
  // an example has been added, so examples.back() below is valid whenever it is used.
  bool open = false;
  for (std::string line; std::getline(lines, line);) {
    std::smatch command;
    // regex_match must cover the whole line, so the prompt has to include any indentation before
    // the command. Commands are tested before the output indent, so a command line directly after
    // another one's output starts a new example.
    if (std::regex_match(line, command, prompt)) {
      examples.push_back({where, command[1].str(), ""});
      open = true;
    } else if (line.empty() || (!indent.empty() && line.compare(0, indent.size(), indent) != 0)) {
      // Once closed, lines are ignored until the next command, so explanatory text after a blank
      // line is not taken for output.
      open = false;
    } else if (open) {
      // getline dropped the newline, which is put back because the program's own output has it.
      // With an empty indent, substr(0) keeps the whole line.
      examples.back().output += line.substr(indent.size()) + "\n";
    }
  }
  return examples;
}

// Every example of the help topics' <pre> blocks, the manual page's EXAMPLES,
// --help's Examples and Readme.Txt's command line (where a command goes on
// in a line indented further).
std::vector<ShownExample> EveryShownExample() {
  std::vector<ShownExample> examples;
  const auto add = [&examples](std::vector<ShownExample> more) {
    examples.insert(examples.end(), more.begin(), more.end());
  };
  // The order of the directory's entries is unspecified, so the examples of the topics come in no
  // fixed order; nothing that uses the list may depend on it.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KYVO_SOURCE_DIR) + "/resources/help")) {
    if (entry.path().extension() != ".html") continue;
    const std::string page = entry.path().filename().string();
    // Must be a named string that outlives the loop below, because a regex iterator keeps
    // iterators into the text it searches.
    const std::string html = SourceFile("resources/help/" + page);
    // [\s\S] is used because a dot does not match a newline in this regex grammar. The lazy *?
    // stops at the nearest </pre>; a greedy one would join the first block to the last.
    static const std::regex pre("<pre>([\\s\\S]*?)</pre>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), pre); it != std::sregex_iterator(); ++it)
      // A synopsis (the one that ends with --version) shows no commands to run.
      if ((*it)[1].str().find("kyvopdf --version") == std::string::npos)
        add(Examples(page, HtmlText((*it)[1].str()), std::regex("(kyvopdf .*)")));
  }
  const std::string manual = ManualText(SourceFile("resources/install/kyvopdf.1"));
  // Here a command is what follows "$ ", whatever it begins with, so pipelines are taken along
  // with plain calls of the program.
  add(Examples("kyvopdf.1", Between(manual, ".SH EXAMPLES\n.nf\n", ".fi"), std::regex("\\$ (.*)")));
  // A line break followed by five or more spaces is a continuation and is joined to its command by
  // one space. It has to be done before Examples, which works line by line and would take the
  // second half for output.
  const std::string readme =
      std::regex_replace(Between(SourceFile("resources/Readme.Txt"), "display:\n\n", "\n\n"), std::regex("\n {5,}"), " ");
  add(Examples("Readme.Txt", readme, std::regex("  (kyvopdf .*)")));
  const std::string help = CommandLineHelp();
  // Output in --help is indented by six spaces and commands by two, so the indent both recognises
  // the output lines and is stripped from them.
  add(Examples("--help", help.substr(help.find("\nExamples:\n")), std::regex("  (kyvopdf .*)"), "      "));
  return examples;
}

}  // namespace

// Every kind is in each list of kinds of the documents, and no list names a
// kind the program does not have.
TEST(Help, ListsOfKindsNameEveryKind) {
  // The files are read once, before the loop, since each kind is looked up in all three of them.
  const std::string index = SourceFile("resources/help/index.html");
  const std::string tutorial = SourceFile("resources/help/tutorial.html");
  const std::string contents = SourceFile("resources/help/KyvoPDF.qhp");
  for (const DistributionRow& row : DistributionRows()) {
    // The closing quote is part of the search, so a link to a section within a topic, with a #
    // after the file name, does not count as a link to the topic.
    const std::string link = "href=\"" + std::string(row.helpTopic) + "\"";
    EXPECT_NE(index.find(link), std::string::npos) << "index.html does not link " << row.helpTopic;
    // The tutorial asks about a kind or links its topic.
    EXPECT_TRUE(tutorial.find(link) != std::string::npos ||
                tutorial.find("<span class=\"ui\">" + std::string(row.caption) + "</span>") != std::string::npos)
        << "tutorial.html leaves out " << row.caption;
    EXPECT_NE(contents.find("ref=\"" + std::string(row.helpTopic) + "\""), std::string::npos)
        << "the contents have no " << row.helpTopic;
  }
  for (const char* topic : {"graph.html", "precise.html", "command-line.html", "bounds.html"})
    EXPECT_NE(index.find("href=\"" + std::string(topic) + "\""), std::string::npos) << "index.html does not link " << topic;

  // The markers are literal text of the documents, spacing included; rewording a heading fails
  // here until the marker is changed with it. Comparing sets finds both missing and surplus kinds,
  // while the order of the list is free.
  EXPECT_EQ(ListItems(Between(SourceFile("resources/Readme.Txt"), "  Distributions   ", "  Range types")), KindCaptions());
  EXPECT_EQ(ListItems(Between(SourceFile("resources/PDFNew.Txt"), "thirteen range types:", "  * ")), KindCaptions());

  // --help's and the manual's --dist, the command line topic's table of numbers.
  const std::string help = CommandLineHelp();
  // "(or 0 to" begins the remark on the numbers that can stand for the names, so the list ends
  // just before it.
  EXPECT_EQ(ListItems(Between(help, "DIST:", "(or 0 to")), KindNames());
  const std::string manual = ManualText(SourceFile("resources/install/kyvopdf.1"));
  std::string dist = Between(manual, ".BI --dist \" DIST\"\n", "(or 0 to");
  // ManualText undoes the escapes but leaves the macro requests, so the font request, its quotes
  // and the line breaks are blanked out here. What remains is a plain list with commas for
  // ListItems.
  dist = std::regex_replace(dist, std::regex("\\.BR |\"|\n"), " ");
  EXPECT_EQ(ListItems(dist), KindNames());
  // The kinds are numbered from 0, so the highest number is one less than their count. Adding a
  // kind makes the remarks in --help and in the manual out of date, and the two checks below
  // notice it.
  const std::string last = std::to_string(DistributionRows().size() - 1);
  EXPECT_NE(help.find("(or 0 to " + last + ")"), std::string::npos);
  EXPECT_NE(manual.find("(or 0 to " + last + ","), std::string::npos);
  const std::string commandLine = SourceFile("resources/help/command-line.html");
  for (const DistributionRow& row : DistributionRows())
    EXPECT_NE(commandLine.find("<td>" + std::to_string(row.number) + "</td><td><code>" + row.name + "</code></td>"),
              std::string::npos)
        << "command-line.html: " << row.number << " " << row.name;

  // The tables of parameters: the manual's PARAMETERS and the topic's.
  std::map<std::string, std::string> manualEntries;
  {
    // The manual sets its parameters in unfilled text: names at the left margin, two or more
    // spaces, then the options, with indented lines continuing the options.
    std::istringstream lines(Between(manual, "only for ranges 5 to 12:\n.RS\n.nf\n", ".fi"));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line[0] != ' ') {
        // Two spaces mark the end of the names, since the list of names itself contains single
        // ones. Without such a gap the whole line is names, and the parameters are expected on the
        // lines after it.
        const std::size_t gap = line.find("  ");
        names.clear();
        // One entry may serve several kinds, such as "a, b and c"; each name then collects the
        // same options.
        for (const std::string& name : ListItems(line.substr(0, gap))) names.push_back(name);
        line = gap == std::string::npos ? "" : line.substr(gap);
      }
      // Appending, not assigning, gathers the continuation lines too. The added space lets an
      // option at the end of a line be found, since the check looks for the name followed by a
      // space.
      for (const std::string& name : names) manualEntries[name] += line + " ";
    }
  }
  ExpectParametersOfEveryKind(manualEntries, "kyvopdf.1");
  std::map<std::string, std::string> topicEntries;
  const std::string table = Between(commandLine, "<tr><th>Distribution</th><th>Parameters</th></tr>", "</table>");
  // Both cells are matched lazily, so one match stays within one row of the table even where a row
  // spans several lines.
  static const std::regex entry("<tr><td>([\\s\\S]*?)</td><td>([\\s\\S]*?)</td></tr>");
  for (auto it = std::sregex_iterator(table.begin(), table.end(), entry); it != std::sregex_iterator(); ++it)
    for (const std::string& name : ListItems(HtmlText((*it)[1].str())))
      topicEntries[name] = Squeezed(HtmlText((*it)[2].str()));
  ExpectParametersOfEveryKind(topicEntries, "command-line.html");
}

// The topics that say which kinds have classic algorithms name those the
// table of kinds marks, and no other.
TEST(Help, KindsWithClassicAlgorithmsAsTheTableHasThem) {
  std::set<std::string> classic;
  for (const DistributionRow& row : DistributionRows()) {
    if (!row.classic) continue;
    std::string name = std::regex_replace(row.caption, std::regex(" Distribution$"), "");
    // The topics name the kinds in running text, so both sides are compared in lower case. The
    // unsigned char parameter matters: tolower is undefined for a negative char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    classic.insert(name);
  }
  for (const char* page : {"distributions.html", "command-line.html"}) {
    // The text is squeezed before ListItems and lower-cased after the markers are found, since the
    // marker "Only the " is matched with its capital.
    std::string list = Squeezed(Between(SourceFile(std::string("resources/help/") + page), "Only the ",
                                        " distributions have classic algorithms"));
    std::transform(list.begin(), list.end(), list.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(ListItems(list), classic) << page;
  }
}

// The commands and options of --help's usage are in the synopses of the
// manual and of the command line topic.
TEST(Help, SynopsesNameEveryCommand) {
  const std::string help = CommandLineHelp();
  // The usage ends at the first blank line, so it must not contain one between its commands.
  const std::string usage = Between(help, "Usage:\n", "\n\n");
  // Removes line breaks, font requests, quotes and inline font escapes from the synopsis.
  // Otherwise a command and its name, set in different fonts, would not stand next to each other
  // as they do in the usage.
  const std::string manual =
      Squeezed(std::regex_replace(Between(ManualText(SourceFile("resources/install/kyvopdf.1")), ".SH SYNOPSIS\n",
                                          ".SH DESCRIPTION"),
                                  std::regex("\\.br\n|\\.[BIR]+ |\"|\\\\f[BIRP]"), " "));
  const std::string topic =
      Squeezed(HtmlText(Between(SourceFile("resources/help/command-line.html"), "<pre>", "</pre>")));
  std::istringstream lines(usage);
  int commands = 0;
  for (std::string line; std::getline(lines, line);) {
    std::smatch command;
    // Lines that do not start with the program and a further word, such as continuation lines, are
    // passed over, and so are any options on them.
    if (!std::regex_search(line, command, std::regex("^  kyvopdf (\\S+)"))) continue;
    for (const std::string& synopsis : {manual, topic}) {
      EXPECT_NE(synopsis.find("kyvopdf " + command[1].str()), std::string::npos) << command[1] << " in " << synopsis;
      // Each option in brackets of the usage's line is in the synopsis too.
      static const std::regex option("\\[(--[a-z]+)");
      for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator(); ++it)
        EXPECT_NE(synopsis.find((*it)[1].str()), std::string::npos) << (*it)[1] << " of " << command[1];
    }
    ++commands;
  }
  // Guards against a changed layout of the usage, which would match too few lines and let the test
  // pass almost unchecked.
  EXPECT_GE(commands, 6);
}

// Each command example of the help topics, the manual page and --help runs
// without a fault and gives the output shown under it, where one is shown.
TEST(Help, CommandExamplesGiveTheOutputShown) {
  // Examples run in a folder of their own, so the files they name without a path are found and
  // written there and not in the directory the tests were started from.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kyvo_examples_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The program's text files are installed beside it, and an example prints one.
  std::filesystem::copy_file(std::string(KYVO_SOURCE_DIR) + "/resources/Readme.Txt", folder / "Readme.Txt");
  int run = 0;
  for (const ShownExample& example : EveryShownExample()) {
    const std::string where = example.where + ": " + example.command;
    // Skipped: a printer needs a print queue (named PDF or NAME), the window
    // a display, a batch of questions.txt the reader's own questions.
    if (example.command.find("--printer ") != std::string::npos || example.command == "kyvopdf" ||
        example.command.find("questions.txt") != std::string::npos)
      continue;
    // The program's name is replaced only at the start or after "| ", so both ends of a pipeline
    // run the program under test, while the word inside an argument or a file name stays. $1 puts
    // back what stood before it.
    const std::string command = std::regex_replace(example.command, std::regex("(^|\\| )kyvopdf\\b"),
                                                   std::string("$1'") + KYVOPDF_PATH + "'");
    // The parentheses make the redirection apply to the whole pipeline, so an example that reads
    // standard input meets its end at once and does not wait for a terminal. The && keeps it from
    // running elsewhere if the folder cannot be entered.
    const ProgramRun result = RunShell("cd '" + folder.string() + "' && (" + command + ") </dev/null");
    // For a pipeline the shell gives the exit code of its last command, so the error text is added
    // to the failure to show what an earlier one said.
    EXPECT_EQ(result.code, 0) << where << "\n" << result.err;
    if (!example.output.empty()) EXPECT_EQ(result.out, example.output) << where;
    ++run;
  }
  // Needed before a later run could use the same name: copy_file without options throws when its
  // target already exists.
  std::filesystem::remove_all(folder);
  // Counts the examples actually run, not the skipped ones, so a pattern that stops finding
  // commands is noticed.
  EXPECT_GT(run, 30);
}

// A quoted value stays one word and loses its quotes, and the double space between options yields
// no empty word. A quote that is never closed makes the split fail instead of running to the end
// of the line.
TEST(BatchLines, QuotesGroupWords) {
  EXPECT_EQ(Words("--range \"X < A or X >= B\"  --a 1"),
            (std::vector<std::string>{"--range", "X < A or X >= B", "--a", "1"}));
  std::vector<std::string> words;
  EXPECT_FALSE(SplitBatchLine("--range \"X < A", words));
}

// Runs the built program and checks exit code, standard output and standard error together. Code 0
// is an answer, 1 a usage error, 2 a question refused by the rules of the distribution or table,
// and 3 a floating point fault in the classic algorithms.
TEST(Program, AnswersRejectionsAndErrors) {
  // In the first row (13 - 10) / 2 = 1.5, whose normal probability is 0.9331928. The same question
  // with XEqA gives 0, a single point of a continuous distribution, shown with the two decimals
  // asked for. The long unknown name has 43 characters, of which the message shows the first 40
  // and then the full count.
  const struct { const char* args; int code; const char* out; const char* err; } cases[] = {
      {"calc --dist normal --range 'X<A' --mean 10 --sd 2 --a 13", 0, "0.9331928\n", ""},
      {"calc --dist normal --range XEqA --mean 10 --sd 2 --a 13 --decimals 2", 0, "0.00\n", ""},
      {"calc --dist student-t --range 2 --df 10 --a 2.228 --raw --classic", 0, "9.74994114091444308767e-01\n", ""},
      {"calc --dist binomial --range 1 --p 1.5 --n 10 --a 3", 2, "", "p must be in [0, 1]\n"},
      {"calc --dist student-t --range 2 --df 3212 --a 1 --classic", 3, "", "Floating point overflow\n"},
      {"calc --dist poisson --range 0 --lambda 2 --a 1548 --classic", 3, "", "Floating point division by zero\n"},
      {"calc --dist normal --range 1 --mean 0 --sd 1 --a x", 1, "",
       "kyvopdf: invalid number 'x' for --a\nTry 'kyvopdf --help'.\n"},
      {"frobnicate", 1, "", "kyvopdf: unknown command 'frobnicate'\nTry 'kyvopdf --help'.\n"},
      {"table factorials 1548", 2, "", "KyvoPDF can only handles values between 0 and 1547\n"},
      {"table coefficients 5", 0, "0|1\n1|5\n2|10\n3|10\n4|5\n5|1\n", ""},
      // Any whole number outside 0..1547 is the table's rejection, however large.
      {"table coefficients 99999999999", 2, "", "KyvoPDF can only handles values between 0 and 1547\n"},
      {"table coefficients -99999999999", 2, "", "KyvoPDF can only handles values between 0 and 1547\n"},
      {"table permutations 2147483648", 2, "", "KyvoPDF can only handles values between 0 and 1547\n"},
      {"table factorials 1e3", 1, "", "kyvopdf: invalid whole number '1e3' for N\nTry 'kyvopdf --help'.\n"},
      // Subnormal extended values are read as themselves, not as 0.
      {"calc --dist exponential --range 1 --mean 3.3e-4932 --a 1 --classic", 0, "1.0000000\n", ""},
      {"calc --dist exponential --range 1 --mean 1e-4940 --a 1 --classic", 3, "", "Floating point overflow\n"},
      {"calc --dist exponential --range 1 --mean 1e-5000 --a 1 --classic", 0, "0.0000000\n", ""},
      {"calc --dist exponential --range 1 --mean 1e-4940 --a 1", 0, "1.0000000\n", ""},
      {"calc --dist exponential --range 1 --mean 1e-5000 --a 1", 2, "", "The mean must be above 0\n"},
      // Echoed arguments are made safe for a terminal and cut.
      {"calc \"$(printf '\\033[2J\\001\\377')\"", 1, "",
       "kyvopdf: unexpected argument '\\x1b[2J\\x01\\xff'\nTry 'kyvopdf --help'.\n"},
      {"calc --dist 0123456789012345678901234567890123456789abc", 1, "",
       "kyvopdf: unknown distribution '0123456789012345678901234567890123456789...(43 characters)' for --dist\n"
       "Try 'kyvopdf --help'.\n"},
      {"--version", 0, "Kyvo PDF Analysis 1.0.2.68\n", ""},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.args);
    // Comparing both streams in full also proves that a refused question prints nothing on
    // standard output, so a script reading the answers cannot mistake a message for one.
    EXPECT_EQ(run.code, c.code) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
}

// A distribution's table and the statistical tables: their text, CSV and
// decimals, and their refusals with the exit codes of calc.
TEST(Program, DistributionAndStatisticalTables) {
  // With n = 4 and p = 0.5 there are 16 equal outcomes, so the row for k = 1 reads 4/16 = 0.2500,
  // 5/16 = 0.3125 and 15/16 = 0.9375. The step of 0.001 up to 1e9 would need about 10^12 rows and
  // is refused by the limit on rows.
  const struct {
    const char* args;
    int code;
    const char* out;  // the whole output, or a line of it where partial is set
    const char* err;
    // Rows that leave this out compare the whole output. The default lets the short tables be
    // written with four values and only the long ones add true.
    bool partial = false;
  } cases[] = {
      {"table binomial --n 4 --p 0.5 --decimals 4 --csv", 0,
       "k,P(X = k),P(X \u2264 k),P(X \u2265 k)\n0,0.0625,0.0625,1.0000\n1,0.2500,0.3125,0.9375\n"
       "2,0.3750,0.6875,0.6875\n3,0.2500,0.9375,0.3125\n4,0.0625,1.0000,0.0625\n",
       ""},
      {"table poisson --lambda 2 --from 1 --to 2 --decimals 3 --csv", 0,
       "k,P(X = k),P(X \u2264 k),P(X \u2265 k)\n1,0.271,0.406,0.865\n2,0.271,0.677,0.594\n", ""},
      {"table normal --mean 0 --sd 1 --from -1 --to 1 --step 1 --decimals 4 --csv", 0,
       "x,f(x),P(X \u2264 x),P(X > x)\n-1,0.2420,0.1587,0.8413\n0,0.3989,0.5000,0.5000\n1,0.2420,0.8413,0.1587\n", ""},
      // The inverse kinds have the table of the distribution they invert.
      {"table inverse-normal --mean 0 --sd 1 --from 0 --to 0 --step 1 --csv", 0,
       "x,f(x),P(X \u2264 x),P(X > x)\n0,0.3989423,0.5000000,0.5000000\n", ""},
      {"table binomial --n 20 --p 0.3", 0, "20  3.4867844E-11  1.0000000  3.4867844E-11", "", true},
      {"table z", 0, "1.9  0.9713  0.9719  0.9726  0.9732  0.9738  0.9744  0.9750  0.9756  0.9761  0.9767", "", true},
      {"table z-negative --decimals 5", 0, "-1.9  0.02872  0.02807  0.02743  0.02680  0.02619  0.02559  0.02500  0.02442  "
       "0.02385  0.02330", "", true},
      {"table t-critical --csv", 0, "1,3.0777,6.3138,12.7062,31.8205,63.6567,318.3088,636.6192", "", true},
      {"table chi-square-critical --csv", 0, "1,3.9270E-5,0.0002,0.0010,0.0039,0.0158,2.7055,3.8415,5.0239,6.6349,7.8794",
       "", true},
      {"table f-critical --csv", 0, "\u221e,3.8415,2.9957,2.6049,2.3719,2.2141,2.0986,2.0096,1.9384,1.8799,1.8307,"
       "1.7522,1.6664,1.5705,1.5173,1.4591,1.3940,1.3180,1.2214,1.0000", "", true},
      {"table f-critical --alpha 0.01 --csv", 0, "1,4052.1807,4999.5000,5403.3520,5624.5833,5763.6496,5858.9861,5928.3557,"
       "5981.0703,6022.4732,6055.8467,6106.3207,6157.2846,6208.7302,6234.6309,6260.6486,6286.7821,6313.0301,"
       "6339.3913,6365.8644", "", true},
      {"table factorials 5 --csv", 0, "N,Value\n0,1\n1,1\n2,2\n3,6\n4,24\n5,120\n", ""},
      {"table factorials 3 --decimals 2", 0, "0|1.00\n1|1.00\n2|2.00\n3|6.00\n", ""},
      // Refused by the program's own rules: exit code 2.
      {"table binomial --n 20 --p 1.5", 2, "", "p must be in [0, 1]\n"},
      {"table normal --mean 0 --sd 1 --from 3 --to 1", 2, "", "From must not be above To\n"},
      {"table normal --mean 0 --sd 1 --from 0 --to 1 --step 0", 2, "", "Step must be above 0\n"},
      {"table normal --mean 0 --sd 1 --from 0 --to 1e9 --step 0.001", 2, "",
       "A table has at most 1000001 rows: choose From and To closer together, or a larger Step\n"},
      {"table f-critical --alpha 1.5", 2, "", "\u03b1 must be in (0, 1)\n"},
      // Usage errors: exit code 1, naming the option.
      {"table binomial --n 20", 1, "", "kyvopdf: missing option --p for binomial\nTry 'kyvopdf --help'.\n"},
      {"table binomial --n 20 --p 0.3 --step 2", 1, "",
       "kyvopdf: option --step is only used with continuous kinds\nTry 'kyvopdf --help'.\n"},
      {"table binomial --n 20 --p 0.3 --from 2.5", 1, "",
       "kyvopdf: invalid whole number '2.5' for --from\nTry 'kyvopdf --help'.\n"},
      {"table binomial --n 20 --p 0.3 --a 3", 1, "", "kyvopdf: option --a is not used by table\nTry 'kyvopdf --help'.\n"},
      {"table z --alpha 0.1", 1, "",
       "kyvopdf: option --alpha is only used with table f-critical\nTry 'kyvopdf --help'.\n"},
      {"table z --decimals 11", 1, "", "kyvopdf: invalid value '11' for --decimals (0 to 10)\nTry 'kyvopdf --help'.\n"},
      {"table z --csv --csv", 1, "", "kyvopdf: option --csv given twice\nTry 'kyvopdf --help'.\n"},
      {"table factorials 3 --title x", 1, "",
       "kyvopdf: option '--title' is not used by table factorials\nTry 'kyvopdf --help'.\n"},
      {"table squares", 1, "",
       "kyvopdf: unknown table 'squares' (coefficients, factorials, permutations, z, z-negative, t-critical, "
       "chi-square-critical, f-critical or a distribution)\nTry 'kyvopdf --help'.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.args);
    EXPECT_EQ(run.code, c.code) << c.args;
    // The newlines on both sides make the match a complete line, so a row that merely ends or
    // begins with the same digits does not count. A first line cannot be matched this way, having
    // no newline before it.
    if (c.partial) EXPECT_NE(run.out.find(std::string("\n") + c.out + "\n"), std::string::npos) << c.args << "\n" << run.out;
    else EXPECT_EQ(run.out, c.out) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
}

// The table runs from 0 to the largest factorial the program offers, so its length, one known row
// and its last row are checked instead of the whole text.
TEST(Program, FactorialTableEndsInScientificForm) {
  const ProgramRun run = RunProgram("table factorials 1547");
  ASSERT_EQ(run.code, 0);
  std::istringstream lines(run.out);
  std::string line, last, row20;
  int count = 0;
  while (std::getline(lines, line)) {
    // The rows start at N = 0 without a heading, so the line read when count is 20 is that of 20!
    // = 2432902008176640000, shown in scientific form without its trailing zeros.
    if (count == 20) row20 = line;
    last = line;
    ++count;
  }
  // N runs from 0 to 1547, both included, which makes 1548 rows.
  EXPECT_EQ(count, 1548);
  EXPECT_EQ(row20, "20|2.43290200817664E18");
  EXPECT_EQ(last, "1547|1.91341984560442984E4264");
}

TEST(Program, BatchAnswersLineByLine) {
  // The comment and the empty line give no output, so seven lines give five answers. The word calc
  // may stand at the start of a line or be left out. A refused question takes the place of its
  // answer, which keeps the answers in step with the questions.
  const std::string input =
      "# comment\n"
      "\n"
      "--dist normal --range \"X < A\" --mean 10 --sd 2 --a 13\n"
      "calc --dist binomial --range 1 --p 2 --n 10 --a 3\n"
      "--dist student-t --range 2 --df 3212 --a 1 --classic\n"
      "--dist exponential --range \"A<X<B\" --mean 2 --a 1 --b 3 --decimals 10\n"
      "--dist poisson --range 1 --lambda 2\n";
  const ProgramRun run = RunProgram("batch", input);
  EXPECT_EQ(run.out,
            "0.9331928\n"
            "error: p must be in [0, 1]\n"
            "error: Floating point overflow\n"
            "0.3834004996\n"
            "error: missing option --a for poisson\n");
  // The later failures would give 3 and 1 on their own, so this also shows that neither the last
  // nor the highest code wins.
  EXPECT_EQ(run.code, 2);  // the first question not answered was rejected
  // A file that cannot be opened counts as a usage error, unlike a failure while reading standard
  // input, which ends with 5.
  EXPECT_EQ(RunProgram("batch /nonexistent/questions.txt").code, 1);
  // A byte-order mark at the start says only that the file is UTF-8.
  EXPECT_EQ(RunProgram("batch", "\xEF\xBB\xBF--dist normal --range 2 --mean 0 --sd 1 --a 1\n").out, "0.8413447\n");
}

// The precise algorithms answer unless --classic is given; --precise is still
// taken, and changes nothing.
TEST(Program, AlgorithmChoice) {
  // The pairs ask the same question both ways, so a row shows which algorithms really answered:
  // 1.9599640 by default and with --precise, 1.9603949 with --classic. With A fixed at 0 only half
  // of the probability lies above it, so no B can give 0.6.
  const struct { const char* args; int code; const char* out; const char* err; } cases[] = {
      {"calc --dist inverse-normal --range 'X<=A' --mean 0 --sd 1 --prob 0.975", 0, "1.9599640\n", ""},
      {"calc --dist inverse-normal --range 'X<=A' --mean 0 --sd 1 --prob 0.975 --precise", 0, "1.9599640\n", ""},
      {"calc --dist inverse-normal --range 'X<=A' --mean 0 --sd 1 --prob 0.975 --classic", 0, "1.9603949\n", ""},
      {"calc --dist inverse-normal --range 'X<=A' --mean 100 --sd 15 --prob 0.95", 0, "124.6728044\n", ""},
      {"calc --dist student-t --range 2 --df 3212 --a 1 --decimals 10", 0, "0.8413070823\n", ""},
      {"calc --dist binomial --range 0 --p 0.5 --n 1000000 --a 500000 --decimals 10", 0, "0.0007978844\n", ""},
      {"calc --dist binomial --range 0 --p 0.5 --n 1000000 --a 500000 --classic", 0, "0.0000000\n", ""},
      {"calc --dist poisson --range 0 --lambda 1500 --a 1548 --decimals 10", 0, "0.0047420369\n", ""},
      {"calc --dist normal --range 1 --mean 0 --sd 0 --a 1", 2, "", "The standard deviation must be above 0\n"},
      {"calc --dist normal --range 1 --mean 0 --sd 0 --a 1 --classic", 0, "0.0000000\n", ""},
      {"calc --dist inverse-normal --range 5 --mean 0 --sd 1 --prob 0.6 --fix A --a 0", 2, "",
       "No bound gives this probability\n"},
      {"calc --dist binomial --range 1 --p 0.5 --n 10 --a 3 --precise=yes", 1, "",
       "kyvopdf: option --precise takes no value\nTry 'kyvopdf --help'.\n"},
      {"calc --dist binomial --range 1 --p 0.5 --n 10 --a 3 --classic --precise", 1, "",
       "kyvopdf: options --classic and --precise exclude each other\nTry 'kyvopdf --help'.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.args);
    EXPECT_EQ(run.code, c.code) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  // Batch lines choose the algorithms one by one.
  const ProgramRun batch = RunProgram("batch",
                                      "--dist student-t --range 2 --df 3212 --a 1 --classic\n"
                                      "--dist student-t --range 2 --df 3212 --a 1\n"
                                      "--dist poisson --range 0 --lambda -2 --a 1 --precise\n");
  // The first two lines ask the same question and only the first has --classic. The answer to the
  // second shows that the option does not carry over from one line to the next.
  EXPECT_EQ(batch.out, "error: Floating point overflow\n0.8413071\nerror: \u03bb must be 0 or more\n");
}

// Chi-square, F and the inverse t, chi-square and F through the real program
// (answers checked against mpmath), with their rejections; they have no
// classic algorithms, so --classic changes nothing.
TEST(Program, ChiSquareFAndTheirInverses) {
  // The first two rows differ only in --classic and must agree. The rejections cover zero and
  // negative degrees of freedom, a probability of exactly 1, a fixed end that leaves too little
  // probability, and a bound too large to represent.
  const struct { const char* args; int code; const char* out; const char* err; } cases[] = {
      {"calc --dist chi-square --range 'X>A' --df 3 --a 7.815", 0, "0.0499939\n", ""},  // 0.049993903
      {"calc --dist chi-square --range 'X>A' --df 3 --a 7.815 --classic", 0, "0.0499939\n", ""},
      {"calc --dist f --range 'X>=A' --df1 2 --df2 27 --a 3.354", 0, "0.0500052\n", ""},  // 0.050005240
      {"calc --dist inverse-student-t --range 'X>A' --df 9.63 --prob 0.025", 0, "2.2397977\n", ""},  // 2.23979768
      {"calc --dist inverse-chi-square --range 3 --df 4 --prob 0.05 --decimals 10", 0, "9.4877290368\n", ""},
      {"calc --dist inverse-f --range XGtA --df1 3 --df2 16 --prob 0.05", 0, "3.2388715\n", ""},  // 3.23887152
      {"calc --dist chi-square --range 3 --df 0 --a 1", 2, "", "\u03bd must be above 0\n"},
      {"calc --dist student-t --range 3 --df -1 --a 1", 2, "", "\u03bd must be above 0\n"},
      {"calc --dist f --range 3 --df1 1 --df2 -1 --a 1", 2, "", "\u03bd\u2081 and \u03bd\u2082 must be above 0\n"},
      {"calc --dist inverse-chi-square --range 3 --df 4 --prob 1", 2, "", "The probability must be in (0, 1)\n"},
      {"calc --dist inverse-f --range 10 --df1 3 --df2 12 --prob 0.2 --fix A --a 0.5", 2, "",
       "No bound gives this probability\n"},
      {"calc --dist inverse-student-t --range 3 --df 0.01 --prob 1e-300", 2, "",
       "The bound lies beyond the largest number\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.args);
    EXPECT_EQ(run.code, c.code) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  const ProgramRun batch = RunProgram("batch",
                                      "--dist 6 --range 3 --df 3 --a 7.815\n"
                                      "--dist 10 --range 3 --df1 3 --df2 16 --prob 0.05\n"
                                      "--dist 7 --range 3 --df1 0 --df2 16 --a 1\n");
  // Kinds given by number must answer as their names do in the table above: 6 gives the chi-square
  // value and 10 that of the inverse F.
  EXPECT_EQ(batch.out, "0.0499939\n3.2388715\nerror: \u03bd\u2081 and \u03bd\u2082 must be above 0\n");
  // Two questions were answered and one refused; the single refusal is enough to set the exit
  // code.
  EXPECT_EQ(batch.code, 2);
}

// The kinds of the table beyond the first eleven, the bound of any kind with
// --prob (a discrete one the tightest whole bound, with what it gives under
// --verbose), whole numbers in any writing up to 2^53, and probabilities the
// 64 bits cannot tell from 1.
TEST(Program, EveryKindAndItsBound) {
  // A discrete bound is chosen so that it gives at least the probability asked. For n = 20 and p =
  // 0.3, P(X <= 5) is about 0.416 and P(X <= 6) is 0.608, so 0.5 gives 6. For the geometric kind
  // P(X > 10) is 0.107 and P(X > 11) about 0.086, so 0.1 gives 10. The second row feeds the
  // Weibull bound of the first back in and gets its 0.1 again.
  const struct { const char* args; int code; const char* out; const char* err; } cases[] = {
      {"calc --dist weibull --range 'X<=A' --shape 1.5 --scale 1000 --prob 0.1", 0, "223.0755256\n", ""},  // B10 life
      {"calc --dist 15 --range 2 --shape 1.5 --scale 1000 --a 223.0755256", 0, "0.1000000\n", ""},
      {"calc --dist hypergeometric --range 0 --population 50 --successes 5 --draws 10 --a 1", 0, "0.4313372\n", ""},
      {"calc --dist cauchy --range 3 --location 0 --scale 1 --a 1e300 --raw", 0, "3.18309886183790671516e-301\n", ""},
      {"calc --dist normal --range 2 --mean 100 --sd 15 --prob 0.95", 0, "124.6728044\n", ""},
      {"calc --dist binomial --range 2 --p 0.3 --n 20 --prob 0.5", 0, "6\n", ""},
      {"calc --dist binomial --range 2 --p 0.3 --n 20 --prob 0.5 --verbose", 0, "6\nP(X <= 6) = 0.6080098\n", ""},
      {"calc --dist binomial --range 8 --p 0.3 --n 20 --prob 0.5 --fix A --a 3 --verbose", 0,
       "6\nP(3 <= X <= 6) = 0.5725267\n", ""},
      {"calc --dist geometric --range 3 --p 0.2 --prob 0.1 --verbose", 0, "10\nP(X > 10) = 0.1073742\n", ""},
      {"calc --dist binomial --range 2 --p 0.5 --n 1e7 --a 5000000.0", 0, "0.5001262\n", ""},
      {"calc --dist binomial --range 2 --p 0.5 --n 2147483648 --a 1073741824", 0, "0.5000086\n", ""},
      {"calc --dist normal --range 2 --mean 0 --sd 1 --prob 0.99999999999999999999", 2, "",
       "The probability is too close to 1 for 64-bit precision\n"},
      {"calc --dist normal --range 2 --mean 0 --sd 1 --prob 1.000", 2, "", "The probability must be in (0, 1)\n"},
      {"calc --dist normal --range 2 --mean 0 --sd 1 --prob 1e-5000", 2, "",
       "The probability is too close to 0 for 64-bit precision\n"},
      {"calc --dist poisson --range 2 --lambda 3 --prob 1e-300", 0, "0\n", ""},
      {"calc --dist beta --range 3 --shape1 2 --shape2 0 --a 0.5", 2, "", "\u03b1 and \u03b2 must be above 0\n"},
      // Numbers that read at any size: a tiny answer in the scientific form,
      // the classic algorithms in the fixed one; an exponent in any option.
      {"calc --dist normal --range 3 --mean 0 --sd 1 --a 10", 0, "7.6198530E-24\n", ""},
      {"calc --dist normal --range 3 --mean 0 --sd 1 --a 10 --decimals 2", 0, "7.62E-24\n", ""},
      {"calc --dist normal --range 3 --mean 0 --sd 1 --a 10 --classic", 0, "0.0000000\n", ""},
      {"calc --dist normal --range 2 --mean 0 --sd 1e-3 --a 1.5E-3", 0, "0.9331928\n", ""},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.args);
    EXPECT_EQ(run.code, c.code) << c.args;
    EXPECT_EQ(run.out, c.out) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
  }
  // A batch line keeps to one line: what --verbose adds follows a tab.
  const ProgramRun batch = RunProgram("batch", "--dist binomial --range 4 --p 0.3 --n 20 --prob 0.5 --verbose\n");
  // Outside a batch the same addition goes on a line of its own, as the --verbose rows above show.
  // Here that would shift the answers against the questions.
  EXPECT_EQ(batch.out, "6\tP(X >= 6) = 0.5836292\n");
}

// Failures of the streams have codes of their own: 4 when the answers cannot be written and 5 when
// standard input cannot be read. /dev/full can be opened but refuses each write for lack of space,
// while >&- and <&- start the program with the stream closed.
TEST(Program, ReadAndWriteFailuresAreReported) {
  const std::string question = "calc --dist normal --range 1 --mean 0 --sd 1 --a 1";
  const struct { std::string args, redirections; int code; const char* err; } cases[] = {
      {"batch " + std::filesystem::temp_directory_path().string(), "", 1, "it is a folder"},
      {"batch", "<&-", 5, "kyvopdf: cannot read standard input: Bad file descriptor\n"},
      {question, ">/dev/full", 4, "kyvopdf: cannot write the answers: No space left on device\n"},
      {question, ">&-", 4, "kyvopdf: cannot write the answers: Bad file descriptor\n"},
      {"table factorials 1547", ">/dev/full", 4, "kyvopdf: cannot write the answers: No space left on device\n"},
      {"batch", ">/dev/full", 4, "kyvopdf: cannot write the answers: No space left on device\n"},
      {"--version", ">/dev/full", 4, "kyvopdf: cannot write the answers: No space left on device\n"},
  };
  for (const auto& c : cases) {
    // The same input is offered to all rows, though only those that run batch from standard input
    // make use of it; it gives them an answer to fail to write.
    const ProgramRun run = RunProgram(c.args, "--dist normal --range 1 --mean 0 --sd 1 --a 1\n", c.redirections);
    EXPECT_EQ(run.code, c.code) << c.args << ' ' << c.redirections;
    // Only part of the message is looked for, because the one about the folder depends on where
    // the temporary directory is.
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args << ' ' << c.redirections << ": " << run.err;
  }
}

TEST(Program, LongLineIsAnsweredAndSkipped) {
  // The middle line of 200 KiB is well over the limit of 64 KiB. It must give a single error
  // however many reads it takes, and the line after it must still be answered.
  const std::string input = "--dist normal --range 1 --mean 0 --sd 1 --a 1\n" + std::string(200 * 1024, 'x') +
                            "\n--dist normal --range 1 --mean 0 --sd 1 --a 2\n";
  const ProgramRun run = RunProgram("batch", input);
  EXPECT_EQ(run.out, "0.8413447\nerror: line too long (more than 64 KiB)\n0.9772499\n");
  // A line that is too long counts as a usage error, and the two answers around it do not hide
  // that.
  EXPECT_EQ(run.code, 1);
}

namespace {

// A read source that hands out its chunks one read at a time, then fails
// with `failure` (0: the end of the input).
LineReader::ReadFunction Scripted(std::vector<std::string> chunks, int failure) {
  // The position is held through a shared pointer so that copies of the returned function go on
  // from the same place. It also lets the lambda advance it, since its captures are const.
  auto next = std::make_shared<std::size_t>(0);
  return [chunks = std::move(chunks), failure, next](char* buffer, std::size_t n) -> long {
    // Once the chunks are used up, each further call gives the same end or failure again, so a
    // reader that asks once more gets a consistent answer.
    if (*next == chunks.size()) {
      if (failure == 0) return 0;
      // Follows the convention of the system's read: -1 for a failure, with the reason in errno.
      errno = failure;
      return -1;
    }
    const std::string& chunk = chunks[(*next)++];
    // Handing out part of a chunk would move the boundaries between reads that a test sets up, so
    // a chunk that does not fit is an error of the test itself.
    if (chunk.size() > n) throw std::logic_error("chunk larger than the read");
    std::copy(chunk.begin(), chunk.end(), buffer);
    // An empty chunk would return 0 here and look like the end of the input, so scripts must not
    // contain one.
    return static_cast<long>(chunk.size());
  };
}

}  // namespace

TEST(LineReading, LinesAcrossReadsLongLinesAndFailures) {
  // The limit is 12 characters. "abc" comes from two reads and loses its \r\n, "def" also spans
  // two reads, and the 20 x characters go over the limit in their second read. That read also
  // holds the newline and "last", which must not be thrown away with the long line.
  LineReader reader(Scripted({"ab", "c\r\nde", "f\n", std::string(10, 'x'), std::string(10, 'x') + "\nlast"}, 0), 12);
  std::string line;
  EXPECT_EQ(reader.Next(line), LineReader::Result::Line);
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(reader.Next(line), LineReader::Result::Line);
  EXPECT_EQ(line, "def");
  // The whole long line yields one result; the next call already starts behind its newline.
  EXPECT_EQ(reader.Next(line), LineReader::Result::TooLong);
  EXPECT_EQ(reader.Next(line), LineReader::Result::Line);  // a last line without its newline
  EXPECT_EQ(line, "last");
  EXPECT_EQ(reader.Next(line), LineReader::Result::End);

  // A line cut off by a failed read is not handed out.
  LineReader failing(Scripted({"one\ntw"}, EIO));
  EXPECT_EQ(failing.Next(line), LineReader::Result::Line);
  // The "tw" read before the failure stays inside the reader. Handing it out would let half a
  // question be answered as if it were complete.
  EXPECT_EQ(failing.Next(line), LineReader::Result::Error);
  EXPECT_EQ(failing.ErrorNumber(), EIO);
}

// Drives the batch loop in-process with a source that breaks off in the middle of the third
// question, to check that answers already given survive and that the cut-off line gets neither an
// answer nor an error of its own.
TEST(LineReading, BatchKeepsTheAnswersBeforeAReadError) {
  LineReader reader(Scripted({"--dist normal --range 1 --mean 0 --sd 1 --a 1\n",
                              "--dist normal --range 1 --mean 0 --sd 1 --a 2\n--dist normal"},
                             EIO));
  std::ostringstream out, err;
  // The name passed here is what the message on the error stream calls the source. The read
  // failure decides the exit code although both complete questions were answered.
  EXPECT_EQ(RunBatchLines(reader, "the questions", out, err), ExitInputError);
  EXPECT_EQ(out.str(), "0.8413447\n0.9772499\n");
  EXPECT_EQ(err.str(), "kyvopdf: cannot read the questions: Input/output error\n");
}

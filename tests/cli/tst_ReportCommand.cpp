// "kyvopdf report": the real program writing PDF files without a display,
// read back with pdftotext and pdfinfo.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// The program with a fixed date and no display at all.
ProgramRun Kyvo(const std::string& arguments, const std::string& environment = "") {
  return RunShell("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb SOURCE_DATE_EPOCH=1700000000 LC_ALL=C " +
               environment + " '" KYVOPDF_PATH "' " + arguments);
}

class ReportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kyvo_report_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string PdfText(const std::string& name) const { return RunShell("pdftotext -layout '" + Path(name) + "' -").out; }
  std::string PdfInfo(const std::string& name) const { return RunShell("pdfinfo '" + Path(name) + "'").out; }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
};

// The non-blank lines of a text, each without its leading and trailing blanks.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \f");
    if (first == std::string::npos) continue;
    lines.push_back(line.substr(first, line.find_last_not_of(' ') - first + 1));
  }
  return lines;
}

// Blanks as pdftotext guesses them, each run as one.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

TEST_F(ReportCommand, AnswerReportWithoutDisplay) {
  const ProgramRun run = Kyvo("report answer --dist normal --range 'X<=A' --mean 0 --sd 1 --a 1.96 --decimals 4 "
                              "--pdf '" + Path("answer.pdf") + "' --paper A4 --no-graph");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> lines = Lines(PdfText("answer.pdf"));
  ASSERT_EQ(lines.size(), 9u) << PdfText("answer.pdf");
  const std::vector<std::string> body(lines.begin(), lines.end() - 1);
  EXPECT_EQ(body, (std::vector<std::string>{"Kyvo Probability Distribution Function Analysis",
                                            "Distribution Type: Normal Distribution", "Range: P (X \u2264 A)",
                                            "Mean (\u03bc): 0.0000", "Standard Deviation (\u03c3): 1.0000",
                                            "A: 1.9600", "Result", "Probability: 0.9750"}));
  EXPECT_EQ(lines.back().rfind("Tue, 14 Nov 2023 22:13", 0), 0u) << lines.back();
  EXPECT_NE(lines.back().find("Printed by "), std::string::npos);
  EXPECT_NE(lines.back().find("Page 1."), std::string::npos);
  const std::string info = PdfInfo("answer.pdf");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  // Titled by its heading, made by this program.
  EXPECT_NE(info.find("Title:           Kyvo Probability Distribution Function Analysis"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Kyvo PDF Analysis"), std::string::npos) << info;
}

TEST_F(ReportCommand, AnswerReportWithItsGraphDrawnAsVectors) {
  const ProgramRun run = Kyvo("report answer --dist binomial --range 'X<A' --p 0.5 --n 10 --a 3 --decimals 4 "
                              "--pdf '" + Path("graph.pdf") + "' --paper A4");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(PdfText("graph.pdf"));
  ASSERT_GE(lines.size(), 14u) << PdfText("graph.pdf");
  // The page as without the graph, then the graph's answer, its shape, its
  // labels, the probability axis and the ticks under the bars.
  EXPECT_EQ(lines[7], "Probability: 0.0547");
  EXPECT_EQ(lines[8], "P(X < A) = 0.0547");
  EXPECT_EQ(lines[9], "\u03bc = 5, \u03c3 = 1.5811");
  const auto squeezed = [](std::string line) {  // pdftotext guesses the blanks
    std::erase(line, ' ');
    return line;
  };
  EXPECT_EQ(squeezed(lines[10]), "A=3\u03bc=5");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Probability"), lines.end()) << PdfText("graph.pdf");
  EXPECT_EQ(squeezed(lines[lines.size() - 2]), "012345678910");
  EXPECT_NE(lines.back().find("Page 1."), std::string::npos);
  // Drawn, not pasted in as a picture.
  const std::string images = RunShell("pdfimages -list '" + Path("graph.pdf") + "'").out;
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
  EXPECT_NE(PdfInfo("graph.pdf").find("Pages:           1"), std::string::npos);
}

// An answer whose distribution lies beyond what a graph can draw (a standard
// deviation near the top of the extended range) has its report, which says
// in a line that there is no graph and why.
TEST_F(ReportCommand, AnswerWithoutAGraphSaysSo) {
  const ProgramRun run = Kyvo("report answer --dist normal --range 'X<=A' --mean 0 --sd 1e4932 --a 1 --pdf '" +
                              Path("wide.pdf") + "' --paper A4");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(PdfText("wide.pdf"));
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "No graph: The distribution lies beyond the numbers the graph can draw"),
            lines.end())
      << PdfText("wide.pdf");
  const ProgramRun plot = Kyvo("plot --dist inverse-normal --range 2 --mean 0 --sd 1e-4900 --prob 0.3 --svg '" +
                               Path("tiny.svg") + "'");
  EXPECT_EQ(plot.code, 2);
  EXPECT_EQ(plot.err,
            "kyvopdf: no graph for this question: The distribution lies beyond the numbers the graph can draw\n");
}

// The F's two degrees of freedom with their captions; the inverse F has no
// classic algorithm, so --classic leaves no "classic" line on the page.
TEST_F(ReportCommand, AnswerReportOfAnInverseF) {
  const ProgramRun run = Kyvo("report answer --dist inverse-f --range 'X>A' --df1 3 --df2 16 --prob 0.05 --decimals 4 "
                              "--classic --no-graph --pdf '" + Path("inverse-f.pdf") + "' --paper A4");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(PdfText("inverse-f.pdf"));
  ASSERT_EQ(lines.size(), 9u) << PdfText("inverse-f.pdf");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1),
            (std::vector<std::string>{"Distribution Type: Inverse F Distribution", "Range: P (X > A)",
                                      "Numerator DF (\u03bd\u2081): 3.0000", "Denominator DF (\u03bd\u2082): 16.0000",
                                      "Probability: 0.0500", "Result", "A: 3.2389"}));
}

TEST_F(ReportCommand, FullFactorialTableOnLetterPaper) {
  const ProgramRun run = Kyvo("report table factorials 1547 --pdf '" + Path("f.pdf") + "' --paper letter");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string info = PdfInfo("f.pdf");
  EXPECT_NE(info.find("Pages:           28"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Factorials\n"), std::string::npos) << info;
  const std::string text = PdfText("f.pdf");
  EXPECT_NE(text.find("Factorials up to N = 1547"), std::string::npos);
  EXPECT_NE(text.find("1547                 "), std::string::npos);
  EXPECT_NE(text.find("Page 28."), std::string::npos);
}

// The statistical tables as handouts: each on as few pages as it fits,
// landscape where it is wider than the portrait page, the title, the
// explanation and the headings on every page, the entries in four decimals.
TEST_F(ReportCommand, StatisticalTablesAsHandouts) {
  const struct {
    const char* table;
    int pages;
    const char* size;
    std::vector<std::string> everyPage;
    std::vector<std::string> rows;
  } cases[] = {
      {"z", 1, "595 x 842", {"Standard Normal Distribution \u03a6(z)", "z 0.00 0.01 0.02"},
       {"0.0 0.5000 0.5040 0.5080 0.5120 0.5160 0.5199 0.5239 0.5279 0.5319 0.5359",
        "1.9 0.9713 0.9719 0.9726 0.9732 0.9738 0.9744 0.9750 0.9756 0.9761 0.9767"}},
      {"z-negative", 1, "842 x 595", {"Standard Normal Distribution \u03a6(z), Negative z"},
       {"-1.9 0.0287 0.0281 0.0274 0.0268 0.0262 0.0256 0.0250 0.0244 0.0239 0.0233"}},
      {"t-critical", 1, "595 x 842",
       {"Critical Values of the t Distribution", "Entries are x with P(X > x) = \u03b1",
        "two-tailed \u03b1 0.20 0.10 0.05 0.02 0.01 0.002 0.001"},
       {"1 3.0777 6.3138 12.7062 31.8205 63.6567 318.3088 636.6192",
        "\u221e 1.2816 1.6449 1.9600 2.3263 2.5758 3.0902 3.2905"}},
      {"chi-square-critical", 1, "842 x 595", {"Critical Values of the \u03c7\u00b2 Distribution"},
       {"1 3.9270E-5 0.0002 0.0010 0.0039 0.0158 2.7055 3.8415 5.0239 6.6349 7.8794"}},
      {"f-critical --alpha 0.01", 2, "842 x 595",
       {"Critical Values of the F Distribution for \u03b1 = 0.01 (\u03bd\u2081 numerator, \u03bd\u2082 denominator)",
        "Entries are x with P(X > x) = \u03b1", "\u03bd\u2082 \\ \u03bd\u2081"},
       {"1 4052.1807 4999.5000 5403.3520", "\u221e 6.6349 4.6052 3.7816"}},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Kyvo(std::string("report table ") + c.table + " --paper A4 --pdf '" + Path("t.pdf") + "'");
    ASSERT_EQ(run.code, 0) << c.table << ": " << run.err;
    const std::string info = PdfInfo("t.pdf");
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos) << c.table << info;
    EXPECT_NE(info.find(c.size), std::string::npos) << c.table << info;
    std::string all;
    for (int page = 1; page <= c.pages; ++page) {
      const std::string text = Collapsed(RunShell("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                                  std::to_string(page) + " '" + Path("t.pdf") + "' -").out);
      for (const std::string& line : c.everyPage) EXPECT_NE(text.find(line), std::string::npos) << c.table << page << text;
      EXPECT_NE(text.find("Page " + std::to_string(page) + "."), std::string::npos) << c.table;
      all += text;
    }
    for (const std::string& row : c.rows) EXPECT_NE(all.find("\n" + row), std::string::npos) << c.table << ": " << row << all;
  }
}

// A distribution's table: titled by the distribution and its parameters,
// its columns headed on the page.
TEST_F(ReportCommand, DistributionTable) {
  const ProgramRun run = Kyvo("report table binomial --n 30 --p 0.4 --decimals 4 --paper A4 --pdf '" + Path("b.pdf") + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string info = PdfInfo("b.pdf");
  EXPECT_NE(info.find("Title:           Binomial Distribution: p = 0.4, n = 30\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  const std::vector<std::string> lines = Lines(PdfText("b.pdf"));
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Binomial Distribution: p = 0.4, n = 30");
  const std::string text = Collapsed(PdfText("b.pdf"));
  for (const char* row : {"\nk P(X = k) P(X \u2264 k) P(X \u2265 k)\n0 2.2107E-7 2.2107E-7 1.0000\n",
                          "\n12 0.1474 0.5785 0.5689\n", "\n30 1.1529E-12 1.0000 1.1529E-12\n"})
    EXPECT_NE(text.find(row), std::string::npos) << row << text;
}

TEST_F(ReportCommand, PaperFollowsTheLocaleWhenNotGiven) {
  const struct {
    const char* locale;
    const char* size;
  } cases[] = {{"en_US.UTF-8", "612 x 792"}, {"de_DE.UTF-8", "595 x 842"}, {"en_GB.UTF-8", "595 x 842"}};
  for (const auto& c : cases) {
    const ProgramRun run = Kyvo("report table coefficients 4 --pdf '" + Path("t.pdf") + "'",
                                std::string("LC_ALL=") + c.locale);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(PdfInfo("t.pdf").find(c.size), std::string::npos) << c.locale;
  }
}

TEST_F(ReportCommand, TextFileWithTitle) {
  std::ofstream(Path("notes.txt")) << "first line\n\tindented\n";
  const ProgramRun run =
      Kyvo("report text '" + Path("notes.txt") + "' --title \"What's New File\" --pdf '" + Path("n.pdf") + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(PdfText("n.pdf"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "What's New File");
  EXPECT_EQ(lines[1], "first line");
  EXPECT_EQ(lines[2], "indented");
  const std::string info = PdfInfo("n.pdf");
  EXPECT_NE(info.find("Title:           What's New File\n"), std::string::npos) << info;
}

TEST_F(ReportCommand, FailuresLeaveNoFile) {
  const std::string pdf = " --pdf '" + Path("out.pdf") + "'";
  const struct {
    std::string arguments;
    int code;
    const char* message;
  } cases[] = {
      {"report answer --dist binomial --range 1 --p 1.5 --n 10 --a 3" + pdf, 2, "p must be in [0, 1]"},
      {"report answer --dist student-t --range 2 --df 3212 --a 1 --classic" + pdf, 3, "Floating point overflow"},
      {"report answer --dist normal --range 1 --mean 0 --sd 0 --a 1" + pdf, 2, "The standard deviation must be above 0"},
      {"report answer --dist normal --range 1 --mean 0 --sd 1 --a 1 --raw" + pdf, 1, "--raw"},
      {"report answer --dist normal --range 1 --mean 0 --sd 1 --a 1 --no-graph --no-graph" + pdf, 1,
       "--no-graph given twice"},
      {"report answer --dist normal --range 1 --mean 0 --sd 1" + pdf, 1, "missing option --a"},
      {"report table factorials 1548" + pdf, 2, "KyvoPDF can only handles values between 0 and 1547"},
      // Any whole number outside the table's range, however large, as "table" says it.
      {"report table factorials 99999999999" + pdf, 2, "KyvoPDF can only handles values between 0 and 1547"},
      {"report table factorials -99999999999" + pdf, 2, "KyvoPDF can only handles values between 0 and 1547"},
      {"report table factorials 1.5" + pdf, 1, "invalid whole number '1.5' for N"},
      // An option a report does not take is named.
      {"report table factorials 3 --title x" + pdf, 1, "option '--title' is not used by report table"},
      {"report table factorials 3 --dist=normal" + pdf, 1, "option '--dist' is not used by report table"},
      {"report text '" + Path("missing.txt") + "' --decimals 3" + pdf, 1, "option '--decimals' is not used by report text"},
      {"report table squares 3" + pdf, 1, "unknown table 'squares'"},
      {"report table factorials 3", 1, "give either --pdf FILE or --printer NAME"},
      {"report table factorials 3 --printer x" + pdf, 1, "give either --pdf FILE or --printer NAME"},
      {"report table factorials 3 --pages 2" + pdf, 1, "--pages is only used with --printer"},
      {"report table factorials 3" + pdf + " --pdf=x.pdf", 1, "option --pdf given twice"},
      {"report table factorials 3 --pdf", 1, "option --pdf needs a value"},
      {"report table factorials 3 --paper= --printer x", 1, "option --paper needs a value"},
      {"report table factorials 3 --paper A5" + pdf, 1, "invalid value 'A5' for --paper"},
      {"report table factorials 3 --printer x --copies 0", 1, "invalid value '0' for --copies"},
      {"report table factorials 3 --printer x --pages 2-y", 1, "'y' is not a valid integer value"},
      {"report table factorials 3 --printer 'No Such Printer'", 1, "the printer 'No Such Printer' is not installed"},
      {"report text '" + Path("missing.txt") + "'" + pdf, 1, "cannot read"},
      {"report table factorials 3 --pdf '" + Path("no/such/folder/out.pdf") + "'", 1, "cannot write"},
      {"report chart 3" + pdf, 1, "unknown report 'chart'"},
      {"report table z --csv" + pdf, 1, "option --csv is not used by report table"},
      {"report table binomial --n 20 --p 2" + pdf, 2, "p must be in [0, 1]"},
      {"report table poisson --lambda 5 --from 0 --to 30000" + pdf, 2,
       "A printed table has at most 20000 rows: choose From and To closer together"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Kyvo(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    EXPECT_EQ(Files(), std::vector<std::string>{}) << c.arguments;
  }
}

// Where a PDF goes when the path is not a plain new file: standard output,
// a FIFO, a device, an existing file (its mode kept, or refused when it is
// read-only).
TEST_F(ReportCommand, TargetsAreWrittenThroughOrRefusedNeverReplaced) {
  const std::string table = "report table factorials 3 --pdf ";

  const ProgramRun dash = Kyvo(table + "-");
  ASSERT_EQ(dash.code, 0) << dash.err;
  EXPECT_EQ(dash.out.rfind("%PDF-", 0), 0u);
  EXPECT_NE(dash.out.find("%%EOF", dash.out.size() - 16), std::string::npos);

  const ProgramRun devStdout = Kyvo(table + "/dev/stdout");
  ASSERT_EQ(devStdout.code, 0) << devStdout.err;
  EXPECT_EQ(devStdout.out.rfind("%PDF-", 0), 0u);

  // A FIFO read by another process: the PDF goes through it, the FIFO stays.
  const std::string fifo = Path("pipe"), copy = Path("copy.pdf");
  ASSERT_EQ(RunShell("mkfifo '" + fifo + "'").code, 0);
  const ProgramRun piped = RunShell("cat '" + fifo + "' > '" + copy + "' & env -u DISPLAY SOURCE_DATE_EPOCH=1 '" +
                                    KYVOPDF_PATH "' " + table + "'" + fifo + "'; code=$?; wait; exit $code");
  ASSERT_EQ(piped.code, 0) << piped.err;
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_NE(PdfInfo("copy.pdf").find("Pages:           1"), std::string::npos);

  // An existing file keeps its mode; a read-only one is refused, also for
  // root, and keeps its content.
  const std::string kept = Path("kept.pdf"), locked = Path("locked.pdf");
  std::ofstream(kept) << "old";
  std::ofstream(locked) << "old";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const ProgramRun replaced = Kyvo(table + "'" + kept + "'");
  ASSERT_EQ(replaced.code, 0) << replaced.err;
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_NE(PdfInfo("kept.pdf").find("Pages:"), std::string::npos);
  const ProgramRun refused = Kyvo(table + "'" + locked + "'");
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.err, "kyvopdf: cannot write '" + locked + "': the file is read-only\n");
  EXPECT_EQ(fs::status(locked).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::stringstream content;
  content << std::ifstream(locked).rdbuf();
  EXPECT_EQ(content.str(), "old");
  fs::permissions(locked, fs::perms::owner_all);
}

// /dev/full in a /dev of the test's own (a mount namespace): the device is
// written to, reports the full disk, and is still a device afterwards.
TEST_F(ReportCommand, AFullDeviceIsReportedAndStaysADevice) {
  if (::geteuid() != 0) GTEST_SKIP() << "a private /dev (unshare -m, mount, mknod) needs root";
  if (RunShell("unshare -m true").code != 0) GTEST_SKIP() << "no mount namespace can be made here (unshare -m)";
  const ProgramRun run = RunShell(
      "unshare -m sh -c 'mount -t tmpfs -o mode=755 kyvo-dev /dev && mknod -m 666 /dev/full c 1 7 && "
      "mknod -m 666 /dev/null c 1 3 && env -u DISPLAY SOURCE_DATE_EPOCH=1 \"" KYVOPDF_PATH
      "\" report table factorials 3 --pdf /dev/full; echo \"code $?\"; test -c /dev/full && echo device'");
  EXPECT_EQ(run.out, "code 1\ndevice\n") << run.err;
  EXPECT_EQ(run.err, "kyvopdf: cannot write '/dev/full': No space left on device\n");
}

// A text file is read only up to a stated size: an endless device is
// refused with a message, not read until memory runs out.
TEST_F(ReportCommand, TextFilesAreReadToAStatedSize) {
  const ProgramRun endless = Kyvo("report text /dev/zero --pdf '" + Path("z.pdf") + "'");
  EXPECT_EQ(endless.code, 1);
  EXPECT_EQ(endless.err, "kyvopdf: cannot read '/dev/zero': it is larger than 4 MiB, the most a text report takes\n");
  const std::string big = Path("big.txt");
  std::ofstream(big).close();
  fs::resize_file(big, 4 * 1024 * 1024 + 1);
  EXPECT_EQ(Kyvo("report text '" + big + "' --pdf '" + Path("b.pdf") + "'").code, 1);
  fs::resize_file(big, 4 * 1024 * 1024);
  const ProgramRun limit = Kyvo("report text '" + big + "' --pdf '" + Path("b.pdf") + "'");
  EXPECT_EQ(limit.code, 0) << limit.err;
  EXPECT_EQ(Files().size(), 2u);  // big.txt and b.pdf
}

// With no font at all the pages would be blank: refused.
TEST_F(ReportCommand, NoFontsAtAll) {
  std::ofstream(Path("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << Path("none")
                                    << "</dir><cachedir>" << Path("cache") << "</cachedir></fontconfig>\n";
  const ProgramRun run = Kyvo("report table factorials 3 --pdf '" + Path("f.pdf") + "'",
                              "FONTCONFIG_FILE='" + Path("fonts.conf") + "' QT_QPA_FONTDIR='" + Path("none") + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "kyvopdf: no fonts are installed: the report would have no text\n");
  EXPECT_FALSE(fs::exists(Path("f.pdf")));
}

}  // namespace

// Nothing lost: a full disk is a failure with its reason and the old file
// stays whole; the text file is never written over by its own report; a
// name is used byte for byte; a byte-order mark is no text; a closed
// standard output is said to be closed.
TEST_F(ReportCommand, FullDiskLeavesTheOldFileWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "a small tmpfs of its own needs root";
  const std::string disk = Path("disk");
  fs::create_directories(disk);
  if (RunShell("mount -t tmpfs -o size=64k tmpfs '" + disk + "'").code != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string pdf = disk + "/table.pdf";
  ASSERT_EQ(Kyvo("report table factorials 10 --pdf '" + pdf + "'").code, 0);
  const auto size = fs::file_size(pdf);
  RunShell("dd if=/dev/zero of='" + disk + "/fill' bs=1k count=200 2>/dev/null");
  for (const std::string command : {"report table factorials 10 --pdf '" + pdf + "'",
                                    "plot --dist normal --range 2 --mean 0 --sd 1 --a 1 --svg '" + pdf + "'"}) {
    const ProgramRun run = Kyvo(command);
    EXPECT_EQ(run.code, 1) << command;
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(fs::file_size(pdf), size) << command;
  }
  int leftovers = 0;
  for (const auto& entry : fs::directory_iterator(disk)) leftovers += entry.path().filename().string()[0] == '.';
  EXPECT_EQ(leftovers, 0);  // no temporary file behind
  RunShell("umount '" + disk + "'");
}

TEST_F(ReportCommand, TheTextFileIsNeverItsOwnReport) {
  const std::string notes = Path("notes.txt");
  std::ofstream(notes) << "hello\n";
  const ProgramRun run = Kyvo("report text '" + notes + "' --pdf '" + notes + "'");
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "kyvopdf: cannot write '" + notes + "': it is the text file being printed\n");
  std::ifstream in(notes);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello\n");
}

TEST_F(ReportCommand, NamesByteForByteAndNoByteOrderMark) {
  const std::string bad = Path("bad\xff\xfe.txt");
  std::ofstream(bad) << "\xEF\xBB\xBFplain words\n";
  std::ofstream(Path("bad\xEF\xBF\xBD\xEF\xBF\xBD.txt")) << "the wrong file\n";
  // The raw bytes go through the shell inside single quotes.
  const ProgramRun run = Kyvo("report text '" + bad + "' --pdf '" + Path("out\xff.pdf") + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(Path("out\xff.pdf")));
  const std::string text = RunShell("pdftotext '" + Path("out\xff.pdf") + "' -").out;
  EXPECT_NE(text.find("plain words"), std::string::npos) << text;
  EXPECT_EQ(text.find("wrong"), std::string::npos);
  EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);  // the mark is not printed
  // A name in a message shows a byte that is no UTF-8 as \xNN.
  const ProgramRun missing = Kyvo("report text '" + Path("gone\xff.txt") + "' --pdf '" + Path("x.pdf") + "'");
  EXPECT_NE(missing.err.find("gone\\xff.txt"), std::string::npos) << missing.err;
}

TEST_F(ReportCommand, ClosedStandardOutputIsSaid) {
  for (const std::string command : {"report table factorials 3 --pdf -",
                                    "plot --dist normal --range 2 --mean 0 --sd 1 --a 1 --png -"}) {
    const ProgramRun run = Kyvo(command + " >&-");
    EXPECT_EQ(run.code, 4) << command;
    EXPECT_EQ(run.err, "kyvopdf: standard output is closed\n") << command;
  }
  const ProgramRun calc = Kyvo("calc --dist normal --range 2 --mean 0 --sd 1 --a 1 >&-");
  EXPECT_EQ(calc.code, 4);
}

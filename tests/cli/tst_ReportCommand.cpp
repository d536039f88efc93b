// "kyvopdf report": the real program writing PDF files without a display,
// read back with pdftotext and pdfinfo.

#include <gtest/gtest.h>
#include <sys/wait.h>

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

TEST_F(ReportCommand, AnswerReportWithoutDisplay) {
  const ProgramRun run = Kyvo("report answer --dist normal --range 'X<=A' --mean 0 --sd 1 --a 1.96 --decimals 4 "
                              "--pdf '" + Path("answer.pdf") + "' --paper A4");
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
  EXPECT_NE(info.find("PDF Details"), std::string::npos) << info;
}

TEST_F(ReportCommand, FullFactorialTableOnLetterPaper) {
  const ProgramRun run = Kyvo("report table factorials 1547 --pdf '" + Path("f.pdf") + "' --paper letter");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string info = PdfInfo("f.pdf");
  EXPECT_NE(info.find("Pages:           28"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  const std::string text = PdfText("f.pdf");
  EXPECT_NE(text.find("Factorials up to N = 1547"), std::string::npos);
  EXPECT_NE(text.find("1547                 "), std::string::npos);
  EXPECT_NE(text.find("Page 28."), std::string::npos);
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
      {"report table factorials 3 --paper A5" + pdf, 1, "invalid value 'A5' for --paper"},
      {"report table factorials 3 --printer x --copies 0", 1, "invalid value '0' for --copies"},
      {"report table factorials 3 --printer x --pages 2-y", 1, "'y' is not a valid integer value"},
      {"report table factorials 3 --printer 'No Such Printer'", 1, "the printer 'No Such Printer' is not installed"},
      {"report text '" + Path("missing.txt") + "'" + pdf, 1, "cannot read"},
      {"report table factorials 3 --pdf '" + Path("no/such/folder/out.pdf") + "'", 1, "cannot write"},
      {"report chart 3" + pdf, 1, "unknown report 'chart'"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Kyvo(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    EXPECT_EQ(Files(), std::vector<std::string>{}) << c.arguments;
  }
}

}  // namespace

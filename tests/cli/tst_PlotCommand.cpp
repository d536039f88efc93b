// "kyvopdf plot": the real program writing SVG, PNG and PDF files without a
// display, read back with poppler's tools and from the files themselves.

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the real kyvopdf program and checks the graphs it writes, by their own bytes, by an XML
// reader and by poppler's tools. Kyvo removes both display variables yet names the xcb platform,
// so a run that needed a display would fail, and it sets a German locale to expose decimal commas.
// Its arguments are raw shell text, which lets tests add pipes and background jobs. The fixture
// makes a directory before each test and removes it afterwards; tests build target names with Path
// and look at the results with Read and Files.
ProgramRun Kyvo(const std::string& arguments) {
  return RunShell("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb LC_ALL=de_DE.UTF-8 '" KYVOPDF_PATH "' " +
                  arguments);
}

// The directory's name holds the process id, so test processes running side by side do not meet.
// Tests within one process reuse the name, which works because TearDown deletes the directory
// before the next SetUp.
class PlotCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kyvo_plot_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
  // not an error.
  std::string Read(const std::string& name) const {
    std::stringstream s;
    s << std::ifstream(Path(name), std::ios::binary).rdbuf();
    return s.str();
  }
  // The order of the names is whatever the directory yields, so sort them before comparing with a
  // list of several.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    return names;
  }
  fs::path dir_;
};

// The trailing space matters: tests append the next option directly. One standard deviation either
// side of the mean gives the 0.6826895 expected below.
const std::string Normal = "--dist normal --range 'A<X<=B' --mean 0 --sd 1 --a -1 --b 1 ";

// The width and height in a PNG file's header.
std::pair<unsigned, unsigned> PngSize(const std::string& png) {
  // Reads four bytes, highest first: 00 00 03 20 gives 3 * 256 + 32 = 800. The cast stops a byte
  // of 0x80 or more from being sign-extended, and at() throws when the file is too short.
  const auto be = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png.at(at + i));
    return v;
  };
  // The 8-byte signature and the first chunk's length and type, 4 bytes each, come before the
  // width at 16; the height follows at 20.
  return {be(16), be(20)};
}

TEST_F(PlotCommand, WritesEachFormatAtItsSize) {
  ProgramRun run = Kyvo("plot " + Normal + "--png '" + Path("g.png") + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");
  const std::string png = Read("g.png");
  // Starts at 1 because the first byte of a PNG signature is not a letter.
  ASSERT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(PngSize(png), std::make_pair(800u, 500u));

  run = Kyvo("plot " + Normal + "--png '" + Path("big.png") + "' --size 300x200 --dpi 192");
  ASSERT_EQ(run.code, 0) << run.err;
  // Sizes count 96 to the inch, so 192 dpi doubles them: 300x200 becomes 600x400 pixels.
  EXPECT_EQ(PngSize(Read("big.png")), std::make_pair(600u, 400u));

  // The SVG: vectors and text, its description the graph's sentence; numbers
  // with '.' whatever the locale.
  run = Kyvo("plot " + Normal + "--svg '" + Path("g.svg") + "' --size 640x400");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string svg = Read("g.svg");
  // The same 96 to the inch in millimetres: 640 / 96 * 25.4 = 169.333 and 400 / 96 * 25.4 =
  // 105.833.
  EXPECT_NE(svg.find("width=\"169.333mm\" height=\"105.833mm\""), std::string::npos) << svg.substr(0, 400);
  EXPECT_NE(svg.find("viewBox=\"0 0 640 400\""), std::string::npos);
  EXPECT_NE(svg.find("<desc>The normal distribution with \u03bc = 0.0000000 and \u03c3 = 1.0000000"),
            std::string::npos);
  EXPECT_NE(svg.find(">P(A &lt; X \u2264 B) = 0.6826895<"), std::string::npos);
  EXPECT_NE(svg.find(">A = -1.0000000<"), std::string::npos);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos);

  // The PDF: one page of the graph's size, its text extractable.
  run = Kyvo("plot " + Normal + "--pdf '" + Path("g.pdf") + "' --size 960x480");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string info = RunShell("pdfinfo '" + Path("g.pdf") + "'").out;
  // In points, 72 to the inch: 960 * 72 / 96 = 720 and 480 * 72 / 96 = 360.
  EXPECT_NE(info.find("720 x 360 pts"), std::string::npos) << info;
  const std::string text = RunShell("pdftotext -layout '" + Path("g.pdf") + "' -").out;
  EXPECT_NE(text.find("P(A < X \u2264 B) = 0.6826895"), std::string::npos) << text;
  EXPECT_NE(text.find("B = 1.0000000"), std::string::npos) << text;
  // The two lines are the heading pdfimages prints even when there is no image.
  EXPECT_EQ(RunShell("pdfimages -list '" + Path("g.pdf") + "' | wc -l").out, "2\n");
}

// Every range type's SVG is well-formed XML (the "<" of "P(X < A)" in its
// description too), and says in its description what it shows.
TEST_F(PlotCommand, EverySvgIsWellFormed) {
  const char* ranges[] = {"X=A",      "X<A",      "X<=A",        "X>A",         "X>=A",
                          "A<X<B",    "A<X<=B",   "A<=X<B",      "A<=X<=B",     "X<A or X>B",
                          "X<A or X>=B", "X<=A or X>B", "X<=A or X>=B"};
  for (const char* range : ranges) {
    SCOPED_TRACE(range);
    // A range that names B needs a second bound; the others are run without --b.
    const bool twoBounds = std::string(range).find('B') != std::string::npos;
    const ProgramRun run = Kyvo(std::string("plot --dist normal --range '") + range + "' --mean 0 --sd 1 --a -1 " +
                                (twoBounds ? "--b 1 " : "") + "--svg '" + Path("r.svg") + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    QXmlStreamReader xml(QByteArray::fromStdString(Read("r.svg")));
    QString description;
    // atEnd also turns true at a parse error, so malformed XML ends the loop and is reported by
    // hasError below.
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == u"desc") description = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    EXPECT_TRUE(description.startsWith(QStringLiteral("The normal distribution"))) << description.toStdString();
  }
}

TEST_F(PlotCommand, FailuresLeaveNoFile) {
  const std::string png = " --png '" + Path("out.png") + "'";
  // Code 1 goes with options and files that cannot be used, 2 with questions that have no answer
  // or graph, and 3 with an overflow. In the pixel limit's case 10000 * 400 / 96 is about 41667,
  // above 20000.
  const struct {
    std::string arguments;
    int code;
    const char* message;
  } cases[] = {
      {"plot --dist binomial --range 1 --p 1.5 --n 10 --a 3" + png, 2, "p must be in [0, 1]"},
      {"plot --dist student-t --range 2 --df 3212 --a 1 --classic" + png, 3, "Floating point overflow"},
      {"plot --dist normal --range 1 --mean 0 --sd 0 --a 1 --classic" + png, 2,
       "no graph for this question: The standard deviation must be above 0"},
      {"plot --dist inverse-normal --range 0 --mean 0 --sd 1 --prob 0.5" + png, 2, "No bound gives this probability"},
      {"plot " + Normal, 1, "give one of --svg FILE, --png FILE or --pdf FILE"},
      {"plot " + Normal + png + " --svg x.svg", 1, "give one of --svg FILE, --png FILE or --pdf FILE"},
      {"plot " + Normal + png + " --png y.png", 1, "option --png given twice"},
      {"plot " + Normal + png + " --size 200x100", 1, "invalid value '200x100' for --size"},
      {"plot " + Normal + png + " --size 800", 1, "invalid value '800' for --size"},
      {"plot " + Normal + png + " --dpi 0", 1, "invalid value '0' for --dpi"},
      {"plot " + Normal + png + " --size 10000x500 --dpi 400", 1, "more than 20000 pixels"},
      {"plot " + Normal + " --svg '" + Path("out.svg") + "' --dpi 192", 1, "--dpi is only used with --png"},
      {"plot " + Normal + png + " --raw", 1, "--raw is not used by plot"},
      {"plot --dist normal --range 1 --mean 0 --sd 1" + png, 1, "missing option --a"},
      {"plot " + Normal + " --png '" + Path("no/such/folder/out.png") + "'", 1, "cannot write"},
      {"plot " + Normal + " --pdf '" + Path("no/such/folder/out.pdf") + "'", 1, "cannot write"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Kyvo(c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
    // The directory is shared by all cases, so a file left by one also fails those after it.
    EXPECT_EQ(Files(), std::vector<std::string>{}) << c.arguments;
  }
}

// A graph goes where a report goes: "-" is standard output, a FIFO is written
// through and stays a FIFO, a read-only file is refused and kept, an existing
// file keeps its mode when it is replaced.
TEST_F(PlotCommand, TargetsAreWrittenThroughOrRefusedNeverReplaced) {
  // The pipeline's exit code is that of head, so only the bytes are checked.
  const ProgramRun out = Kyvo("plot " + Normal + "--svg - | head -c 5");
  EXPECT_EQ(out.out, "<?xml") << out.err;

  const std::string fifo = Path("graph.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing waits for a reader, so the program runs in the background while
  // head reads. The wait lets it finish before the FIFO is examined. od -c pads each character to
  // four columns, hence the spaces in the expected text.
  const ProgramRun through = Kyvo("plot " + Normal + "--png '" + fifo + "' & head -c 8 '" + fifo + "' | od -An -c; wait $!");
  EXPECT_NE(through.out.find("P   N   G"), std::string::npos) << through.out << through.err;
  EXPECT_TRUE(fs::is_fifo(fifo));

  const std::string locked = Path("locked.png");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // mode changes.
  std::ofstream(locked) << "keep";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
  const ProgramRun refused = Kyvo("plot " + Normal + "--png '" + locked + "'");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
  EXPECT_EQ(Read("locked.png"), "keep");

  const std::string shared = Path("shared.pdf");
  std::ofstream(shared) << "old";
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
  // that lost the old mode would show.
  fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(Kyvo("plot " + Normal + "--pdf '" + shared + "'").code, 0);
  EXPECT_EQ(Read("shared.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(fs::status(shared).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace

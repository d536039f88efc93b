/*
 * Turns the words after the command into a graph file. The output options come out of the argument
 * list first, since what remains is parsed as the question, which is evaluated before the Qt
 * application starts. Only an answered question reaches the model, and only a drawable model
 * reaches the writer. A step that fails writes a message and returns, so nothing after it runs.
 */
#include "cli/PlotCommand.h"

#include "reports/NativePath.h"
#include "reports/OutputFile.h"

#include <map>
#include <optional>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/OffscreenApplication.h"
#include "cli/OutputOptions.h"
#include "controls/KyvoConvert.h"
#include "plot/GraphFile.h"
#include "plot/GraphModel.h"

namespace {

constexpr int MinimumWidth = 240, MinimumHeight = 160, MostLength = 10000;
constexpr int MinimumDpi = 24, MostDpi = 1200, MostPixels = 20000;
constexpr double PixelsPerInch = 96;

using Format = GraphFileFormat;

struct PlotOutput {
  Format format = Format::Png;
  std::string path;
  int width = DefaultPlotWidth, height = DefaultPlotHeight;
  int dpi = static_cast<int>(PixelsPerInch);
};

// Takes the output options out of args; what is left is the question's.
bool TakeOutputOptions(std::vector<std::string>& args, PlotOutput& output, std::string& message) {
  std::map<std::string, std::string> values;
  if (!TakeValuedOptions(args, {"svg", "png", "pdf", "size", "dpi"}, values, message)) return false;
  // By now a file name given as --svg --raw has left args, so only a --raw standing on its own is
  // refused.
  for (const std::string& word : args)
    if (word == "--raw") return message = "option --raw is not used by plot", false;

  int files = 0;
  for (const auto& [name, format] : {std::pair{"svg", Format::Svg}, std::pair{"png", Format::Png}, std::pair{"pdf", Format::Pdf}}) {
    if (!values.count(name)) continue;
    ++files;
    output.format = format;
    output.path = values[name];
  }
  // Two different formats get past TakeValuedOptions, which refuses only the same name twice; the
  // later one in the loop would silently win.
  if (files != 1) return message = "give one of --svg FILE, --png FILE or --pdf FILE", false;
  if (values.count("size")) {
    const std::string& size = values["size"];
    // Split at the first x: 800x500 gives 800 and 500, while 800x500x2 leaves 500x2, which
    // WholeNumber refuses.
    const auto x = size.find_first_of("xX");
    const auto w = x == std::string::npos ? std::nullopt : WholeNumber(size.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : WholeNumber(size.substr(x + 1));
    if (!w || !h || *w < MinimumWidth || *h < MinimumHeight || *w > MostLength || *h > MostLength)
      return message = "invalid value " + Quoted(size) + " for --size (WxH, from 240x160 to 10000x10000)", false;
    output.width = *w, output.height = *h;
  }
  // Read after --size, because the pixel check below needs the final width and height; without
  // --size the defaults 800 and 500 are used.
  if (values.count("dpi")) {
    if (output.format != Format::Png) return message = "option --dpi is only used with --png", false;
    const auto dpi = WholeNumber(values["dpi"]);
    if (!dpi || *dpi < MinimumDpi || *dpi > MostDpi)
      return message = "invalid value " + Quoted(values["dpi"]) + " for --dpi (24 to 1200)", false;
    // Size and dpi can each be in range and still be too much together: 10000 at 1200 dpi is 10000
    // * 1200 / 96 = 125000 pixels. The default width of 800 at 300 dpi gives 2500.
    if (static_cast<double>(std::max(output.width, output.height)) * *dpi / PixelsPerInch > MostPixels)
      return message = "the picture would be more than 20000 pixels wide or high", false;
    output.dpi = *dpi;
  }
  return true;
}

}  // namespace

int RunPlotCommand(const std::vector<std::string>& arguments, std::ostream& err) {
  std::vector<std::string> args = arguments;
  PlotOutput output;
  std::string message;
  if (!TakeOutputOptions(args, output, message)) return UsageError(err, message);
  CalcRequest request;
  if (!ParseCalcOptions(args, request, message)) return UsageError(err, message);
  const Evaluation evaluation = EvaluateQuestion(request.question);
  switch (evaluation.outcome) {
    case Evaluation::Outcome::Rejected: err << evaluation.message << '\n'; return ExitRejected;
    case Evaluation::Outcome::ArithmeticError: err << evaluation.message << '\n'; return ExitArithmeticError;
    case Evaluation::Outcome::NothingComputed: return UsageError(err, "no answer for this question");
    case Evaluation::Outcome::Answered: break;
  }

  // Asked before the application and the model are built, so a closed output ends the command
  // before that work.
  if (output.path == StandardOutputPath && !StandardOutputWritable()) {
    err << "kyvopdf: standard output is closed\n";
    return ExitOutputError;
  }
  OffscreenApplication application;
  // Numbers in the graph are written with '.' whatever the locale.
  SetFormatSettings(FormatSettings{});
  const GraphModel model = MakeGraphModel({request.question, evaluation, request.decimals});
  // An answered question can still have no graph; it gets the rejected code, with the model's
  // reason.
  if (!model.drawable) {
    err << "kyvopdf: no graph for this question: " << model.reason.toStdString() << '\n';
    return ExitRejected;
  }
  GraphFileOptions options;
  options.format = output.format;
  options.width = output.width;
  options.height = output.height;
  options.dpi = output.dpi;
  options.style = DefaultFileGraphStyle();
  QString error;
  // The file's name byte for byte, UTF-8 or not.
  if (!WriteGraphFile(model, PathFromNative(output.path), options, error)) {
    err << "kyvopdf: " << error.toStdString() << '\n';
    return ExitUsageError;
  }
  return ExitAnswered;
}

/*
 * Turns a report's arguments into a page stream, then writes that stream to a PDF or sends it to a
 * printer. The report functions share a pattern: they take the output options out of the list,
 * read the rest as their own input, and pass Produce a ReportJob with a title and a print handler.
 * Produce starts the Qt application and settles fonts, number format and paper before the pages
 * are generated, which is why the handlers are handed over to it rather than called directly.
 */
#include "cli/ReportCommand.h"

#include <sys/stat.h>

#include "reports/NativePath.h"
#include "reports/OutputFile.h"

#include <QPageSize>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "calculator/AnswerReport.h"
#include "cli/CommandLine.h"
#include "cli/OffscreenApplication.h"
#include "cli/OutputOptions.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoProgram.h"
#include "reports/FilePrinter.h"
#include "reports/PageFrame.h"
#include "reports/PageSelection.h"
#include "reports/Printers.h"
#include "reports/ReportFonts.h"
#include "reports/ReportSystem.h"
#include "reports/SystemPrinting.h"
#include "reports/TextReport.h"
#include "cli/TableOptions.h"
#include "tables/TablePrinting.h"

namespace {

// More copies than any print run needs is a slip of the keyboard.
constexpr int MostCopies = 9999;  // as a print server takes at most

// Where the report goes and on what paper.
struct Output {
  // Exactly one of pdf and printer is non-empty once TakeOutputOptions has succeeded; Produce
  // tells the two targets apart by that.
  std::string pdf;
  std::string printer;
  std::string paper;
  std::string pages;
  std::string title;
  int copies = 1;
  bool copiesGiven = false;
  bool yes = false;  // every page of a long report to the printer, without asking
};

// Takes the output options out of args; what is left is the report's own.
bool TakeOutputOptions(std::vector<std::string>& args, bool allowTitle, Output& output, std::string& message) {
  std::set<std::string> names = {"pdf", "printer", "paper", "pages", "copies"};
  // Where titles are not allowed, --title stays in args for the caller's own parsing to judge.
  if (allowTitle) names.insert("title");
  // A flag without a value cannot go through TakeValuedOptions, which would take the next word as
  // its value.
  for (auto word = args.begin(); word != args.end();) {
    if (*word != "--yes") {
      ++word;
      continue;
    }
    if (output.yes) return message = "option --yes given twice", false;
    output.yes = true;
    word = args.erase(word);
  }
  std::map<std::string, std::string> values;
  if (!TakeValuedOptions(args, names, values, message)) return false;
  // seen tells whether an option was given. value returns an empty string for a missing one, which
  // cannot be confused with a given one because TakeValuedOptions refuses empty values.
  const auto seen = [&values](const char* name) { return values.count(name) != 0; };
  const auto value = [&values](const char* name) {
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  };
  output.pdf = value("pdf");
  output.printer = value("printer");
  output.paper = value("paper");
  output.pages = value("pages");
  output.title = value("title");
  const std::string copies = value("copies");
  // Equal emptiness means that both or neither were given, so one test covers the two wrong cases.
  if (output.pdf.empty() == output.printer.empty())
    return message = "give either --pdf FILE or --printer NAME", false;
  if (!output.pdf.empty() && output.yes) return message = "option --yes is only used with --printer", false;
  if (!output.pdf.empty() && (seen("pages") || seen("copies")))
    return message = std::string("option --") + (seen("pages") ? "pages" : "copies") + " is only used with --printer",
           false;
  if (seen("copies")) {
    const auto n = WholeNumber(copies);
    if (!n || *n < 1 || *n > MostCopies)
      return message = "invalid value " + Quoted(copies) + " for --copies (1 to " + std::to_string(MostCopies) + ")", false;
    output.copies = *n;
    output.copiesGiven = true;
  }
  if (seen("paper")) {
    // Compared in lower case, so a4 and LETTER pass; output.paper is kept as typed, and Produce
    // lowers it again.
    QString paper = QString::fromStdString(output.paper).toLower();
    if (paper != u"a4" && paper != u"letter")
      return message = "invalid value " + Quoted(output.paper) + " for --paper (A4 or Letter)", false;
  }
  if (!output.pages.empty()) {
    try {
      // The result is dropped; the call only shows whether the text can be read as a selection.
      // The count of 1 is provisional, as the real number of pages is known only after Generate.
      SelectedPages(QString::fromStdString(output.pages), 1);
    } catch (const EConvertError& error) {
      return message = std::string("invalid value ") + Quoted(output.pages) + " for --pages: " + error.what(), false;
    }
  }
  return true;
}

// An option left over once a report's own are taken: named in the message,
// rather than counted among the report's words.
bool NoOtherOption(const std::vector<std::string>& args, const std::string& report, std::string& message) {
  // At least one character must follow the dashes, and a value is cut off, so --dpi=300 is named
  // as --dpi.
  for (const std::string& word : args)
    if (word.size() > 2 && word.compare(0, 2, "--") == 0)
      return message = "option " + Quoted(word.substr(0, word.find('='))) + " is not used by report " + report, false;
  return true;
}

// A whole number written out, whatever its size: [+-]digits.
bool IsWholeNumberText(const std::string& text) {
  // The digits start at 1 after a sign and at 0 otherwise; the size test refuses an empty text and
  // a lone sign.
  const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// What one report is: its title for the spooler and the PDF, and its print
// handler.
struct ReportJob {
  QString title;
  std::function<void(TBaseReport&)> print;
  // How the report turns the page, where it does.
  std::function<TPageGeometry(const TPageGeometry&)> arrange = {};
};

// Whether two names are one file (the same device and inode).
bool SameFile(const std::string& first, const std::string& second) {
  // stat follows symbolic links and the comparison is of what is on disk, so ./a.txt and a link to
  // a.txt both count as a.txt. If either name cannot be examined, as when the PDF does not exist
  // yet, the answer is false.
  struct stat a {}, b {};
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Checks what the output needs, generates the pages into system.Stream, then takes one of two ways
// out, PDF or printer, both fed from that same finished stream. The geometry must be settled
// before Generate, since the pages are laid out from it.
int Produce(const ReportJob& job, const Output& output, std::ostream& err) {
  if (output.pdf == StandardOutputPath && !StandardOutputWritable()) {
    err << "kyvopdf: standard output is closed\n";
    return ExitOutputError;
  }
  OffscreenApplication application;
  // Without a single font the pages would carry no text at all.
  if (!ReportFontsInstalled()) {
    err << "kyvopdf: no fonts are installed: the report would have no text\n";
    return ExitUsageError;
  }
  OwnerName = ReadOwnerName();
  // Numbers in the report are written with '.' whatever the locale.
  SetFormatSettings(FormatSettings{});

  const auto paper = [&]() -> QPageSize {
    if (output.paper.empty()) return LocalePaperSize();
    // Letter needs no test of its own, because TakeOutputOptions lets only a4 and letter through
    // and the empty case has returned.
    return QString::fromStdString(output.paper).toLower() == u"a4" ? QPageSize(QPageSize::A4)
                                                                     : QPageSize(QPageSize::Letter);
  };
  TReportSystem system;
  system.OnPrint = job.print;
  TPageGeometry geometry;
  const QString printer = QString::fromStdString(output.printer);
  if (!output.printer.empty()) {
    // Asked first, so that printing being unavailable is reported as such and not as a printer
    // that is not installed.
    if (const QString reason = SystemPrinting().Unavailable(); !reason.isEmpty()) {
      err << "kyvopdf: printing is not available: " << reason.toStdString() << '\n';
      return ExitUsageError;
    }
    if (!PrinterInstalled(printer)) {
      err << "kyvopdf: the printer " << Quoted(output.printer) << " is not installed\n";
      return ExitUsageError;
    }
    geometry = PrinterPageGeometry(printer);
    if (!output.paper.empty()) geometry.paper = paper().size(QPageSize::Inch);
  } else {
    geometry = PaperGeometry(paper());
  }
  // Comes after the paper is settled and before Generate, because a number table works out its
  // page from the paper it is given.
  if (job.arrange) geometry = job.arrange(geometry);
  system.Generate(geometry);

  QString error;
  if (!output.pdf.empty()) {
    // The file's name byte for byte, UTF-8 or not.
    if (!WriteReportPdf(system.Stream, PathFromNative(output.pdf), job.title, error)) {
      err << "kyvopdf: " << error.toStdString() << '\n';
      return ExitUsageError;
    }
    return ExitAnswered;
  }
  // Gets the address of system.Stream, not a copy; filePrinter is declared later and so destroyed
  // first, while the stream is still there.
  TFilePrinter filePrinter(&system.Stream);
  filePrinter.PrinterName = printer;
  filePrinter.JobTitle = system.SystemPrinter.Title;
  filePrinter.SelectionText = QString::fromStdString(output.pages);
  filePrinter.Copies = output.copies;
  filePrinter.KeepOwnPrinterSettings = true;
  // Thousands of sheets are more often a mistake than a wish: they go only
  // when asked for.
  if (const auto pages = filePrinter.PagesToPrint().size(); !output.yes && output.pages.empty() &&
                                                              pages > static_cast<std::size_t>(ManyPagesToPrint)) {
    err << "kyvopdf: the report has " << pages << " pages; give --pages to choose some, or --yes to print them all\n";
    return ExitUsageError;
  }
  if (!filePrinter.PrintStream(error)) {
    err << "kyvopdf: " << error.toStdString() << '\n';
    return ExitUsageError;
  }
  return ExitAnswered;
}

int ReportAnswer(std::vector<std::string> args, std::ostream& err) {
  Output output;
  std::string message;
  if (!TakeOutputOptions(args, false, output, message)) return UsageError(err, message);
  bool graph = true;
  for (auto word = args.begin(); word != args.end();) {
    if (*word == "--raw") return UsageError(err, "option --raw is not used by report");
    if (*word != "--no-graph") {
      ++word;
      continue;
    }
    // graph is true until the first --no-graph, so it also serves to catch a second one.
    if (!graph) return UsageError(err, "option --no-graph given twice");
    graph = false;
    word = args.erase(word);
  }
  CalcRequest request;
  if (!ParseCalcOptions(args, request, message)) return UsageError(err, message);
  const Evaluation evaluation = EvaluateQuestion(request.question);
  switch (evaluation.outcome) {
    case Evaluation::Outcome::Rejected: err << evaluation.message << '\n'; return ExitRejected;
    case Evaluation::Outcome::ArithmeticError: err << evaluation.message << '\n'; return ExitArithmeticError;
    case Evaluation::Outcome::NothingComputed: return UsageError(err, "no answer for this question");
    case Evaluation::Outcome::Answered: break;
  }
  const AnswerReportData data = AnswerReportDataFor(request.question, evaluation, request.decimals);
  // Left empty with --no-graph, in which case the handler passes PrintAnswerReport a null pointer
  // instead of a graph.
  const std::optional<AnswerGraph> answerGraph =
      graph ? std::optional<AnswerGraph>(AnswerGraph{{request.question, evaluation, request.decimals}}) : std::nullopt;
  return Produce({QString::fromLatin1(AnswerPageTitle),
                  [data, answerGraph](TBaseReport& r) { PrintAnswerReport(r, data, answerGraph ? &*answerGraph : nullptr); }},
                 output, err);
}

// A distribution's table or a statistical table, printed as the tables
// window prints it.
int ReportNumberTable(const std::vector<std::string>& args, const Output& output, std::ostream& err) {
  TableRequest request;
  std::string message;
  switch (ParseTableArguments(args, false, request, message)) {
    case TableParse::UsageError: return UsageError(err, message);
    case TableParse::Rejected: err << message << '\n'; return ExitRejected;
    case TableParse::Ok: break;
  }
  // Shared, because both lambdas below need the table, one for its content and one for its page,
  // and std::function requires copyable captures.
  std::shared_ptr<const NumberTable> table = MakeRequestedTable(request, message);
  if (!table) {
    err << message << '\n';
    return ExitRejected;
  }
  if (table->RowCount() > MostPrintedRows) {
    err << TooManyPrintedRowsRejection << '\n';
    return ExitRejected;
  }
  return Produce({QString::fromStdString(table->Title()), [table](TBaseReport& r) { PrintNumberTable(r, *table); },
                  [table](const TPageGeometry& page) { return NumberTablePage(*table, page); }},
                 output, err);
}

// Handles the three list tables itself and hands any other kind, or an empty argument list, to
// ReportNumberTable, whose parser then words the error. The output options are already out of args
// by then, so they travel separately.
int ReportTable(std::vector<std::string> args, std::ostream& err) {
  Output output;
  std::string message;
  if (!TakeOutputOptions(args, false, output, message)) return UsageError(err, message);
  const QString kindName = args.empty() ? QString() : QString::fromStdString(args[0]).toLower();
  TListKind kind;
  if (kindName == u"coefficients") kind = lkCoefficients;
  else if (kindName == u"factorials") kind = lkFactorials;
  else if (kindName == u"permutations") kind = lkPermutations;
  else return ReportNumberTable(args, output, err);
  if (!NoOtherOption(args, "table", message)) return UsageError(err, message);
  if (args.size() != 2) return UsageError(err, "report table needs a kind and N");
  // abc is a usage error here, while 99999999999 passes, then gives nullopt from WholeNumber and
  // is rejected.
  if (!IsWholeNumberText(args[1])) return UsageError(err, "invalid whole number " + Quoted(args[1]) + " for N");
  // Any whole number outside the table's range, however large, is refused by
  // the table's own rule, as the table command refuses it.
  const auto n = WholeNumber(args[1]);
  if (!n || !IsTableSize(*n)) {
    err << TableLimitWarning << '\n';
    return ExitRejected;
  }
  const QStringList rows = TableRowList(kind, *n);
  const QString caption = TableCaption(kind, *n);
  return Produce({TableReportTitle(kind), [=](TBaseReport& r) { PrintTableReport(r, kind, caption, rows); }}, output,
                 err);
}

// Reads the file into lines before calling Produce, so an unreadable file ends the command before
// any PDF is written.
int ReportText(std::vector<std::string> args, std::ostream& err) {
  Output output;
  std::string message;
  if (!TakeOutputOptions(args, true, output, message)) return UsageError(err, message);
  if (!NoOtherOption(args, "text", message)) return UsageError(err, message);
  if (args.size() != 1) return UsageError(err, "report text needs one file");
  const QString path = PathFromNative(args[0]);
  // The PDF over the very file being printed would lose it.
  if (!output.pdf.empty() && output.pdf != StandardOutputPath && SameFile(args[0], output.pdf)) {
    err << "kyvopdf: cannot write '" << PrintablePath(PathFromNative(output.pdf)).toStdString()
        << "': it is the text file being printed\n";
    return ExitUsageError;
  }
  QStringList lines;
  if (QString error; !ReadTextFileLines(path, lines, error)) {
    err << "kyvopdf: " << error.toStdString() << '\n';
    return ExitUsageError;
  }
  // Without --title the file's path is used, in the form PrintablePath makes. The same caption
  // becomes the job's title and goes to PrintTextLines.
  const QString caption = output.title.empty() ? PrintablePath(path) : QString::fromStdString(output.title);
  return Produce({caption, [=](TBaseReport& r) { PrintTextLines(r, lines, caption, PrintPageHeading); }}, output,
                 err);
}

}  // namespace

// The first word picks the report and must match in lower case. The empty check has to come first,
// as begin() + 1 needs at least one word.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& err) {
  if (args.empty()) return UsageError(err, "report needs answer, table or text");
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "answer") return ReportAnswer(rest, err);
  if (args[0] == "table") return ReportTable(rest, err);
  if (args[0] == "text") return ReportText(rest, err);
  return UsageError(err, "unknown report " + Quoted(args[0]) + " (answer, table or text)");
}

/*
 * Checks the arguments before the store is opened, then either empties the history or copies the
 * model's rows into one table text for the output. A problem the store reports is written to err
 * without ending the command, so the listing or the clearing still goes ahead.
 */
#include "cli/HistoryCommand.h"

#include <ostream>

#include "cli/CommandLine.h"
#include "history/HistoryStore.h"

int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool csv = false, clear = false;
  for (const std::string& arg : args) {
    if (arg == "--csv") csv = true;
    else if (arg == "--clear") clear = true;
    else {
      err << "kyvopdf: history takes --csv or --clear, not '" << arg << "'\nTry 'kyvopdf --help'.\n";
      return ExitUsageError;
    }
  }
  if (csv && clear) {
    err << "kyvopdf: history takes --csv or --clear, not both\nTry 'kyvopdf --help'.\n";
    return ExitUsageError;
  }
  THistoryStore store;
  if (const QString problem = store.TakeProblem(); !problem.isEmpty())
    err << "kyvopdf: " << problem.toStdString() << '\n';
  if (clear) {
    if (store.Clear()) return ExitAnswered;
    err << "kyvopdf: the history cannot be emptied: " << store.SessionOnlyReason().toStdString() << '\n';
    return ExitOutputError;
  }
  const THistoryModel& model = store.Model();
  std::vector<HistoryEntry> entries;
  entries.reserve(static_cast<std::size_t>(model.rowCount()));
  for (int row = 0; row < model.rowCount(); ++row) entries.push_back(model.Entry(row));
  out << HistoryTable(entries, csv ? HistoryTextFormat::Csv : HistoryTextFormat::TabSeparated).toStdString();
  // The text may still sit in the stream's buffer, so a full disk or closed pipe may show in the
  // stream's state only after the flush.
  out.flush();
  if (!out) {
    err << "kyvopdf: the history cannot be written to standard output\n";
    return ExitOutputError;
  }
  return ExitAnswered;
}

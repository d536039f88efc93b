// kyvopdf: with a command it answers on the command line, loading nothing of
// the toolkit; without one (or with only the toolkit's own options, such as
// -style or -reverse) it opens the calculator window, which lives in a part
// of the program loaded only then (as are the "report" and "plot" commands).

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <iostream>
#include <string>
#include <vector>

#include "app/StartupTrace.h"
#include "app/WindowOptions.h"
#include "app/WindowPart.h"
#include "cli/CommandLine.h"

namespace {

int CannotLoad(const std::string& reason) {
  std::cerr << "kyvopdf: cannot load the window part of the program: " << reason << '\n';
  return 1;
}

int RunReport(const std::vector<std::string>& args, std::ostream& err) {
  std::string reason;
  const auto report = reinterpret_cast<TReportMain>(LoadWindowPartSymbol("KyvoReportMain", reason));
  if (!report) return CannotLoad(reason);
  return report(&args, &err);
}

int RunHistory(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string reason;
  const auto history = reinterpret_cast<THistoryMain>(LoadWindowPartSymbol("KyvoHistoryMain", reason));
  if (!history) return CannotLoad(reason);
  return history(&args, &out, &err);
}

int RunPlot(const std::vector<std::string>& args, std::ostream& err) {
  std::string reason;
  const auto plot = reinterpret_cast<TReportMain>(LoadWindowPartSymbol("KyvoPlotMain", reason));
  if (!plot) return CannotLoad(reason);
  return plot(&args, &err);
}

// With descriptor 1 closed, the next file the program opens (Qt's own among
// them) would become its standard output, and answers meant for it would go
// there. A descriptor that takes no writes holds the place: every write to
// standard output fails, as it would have.
void KeepClosedStandardOutputClosed() {
  if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
  int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  while (fd >= 0 && fd < STDOUT_FILENO) fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);  // standard input was closed too
  if (fd > STDOUT_FILENO) {
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  StartupTrace("main");
  KeepClosedStandardOutputClosed();
  if (argc > 1 && !OnlyWindowOptions(std::vector<std::string>(argv + 1, argv + argc))) {
    // Answers are written through the stream's own buffer, not flushed line
    // by line through the C library.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    InstallReportCommand(RunReport);
    InstallPlotCommand(RunPlot);
    InstallHistoryCommand(RunHistory);
    return RunCommandLine(args, STDIN_FILENO, std::cout, std::cerr);
  }
  std::string reason;
  const auto window = reinterpret_cast<TWindowMain>(LoadWindowPartSymbol("KyvoWindowMain", reason));
  StartupTrace("window part loaded");
  if (!window) return CannotLoad(reason);
  return window(argc, argv);
}

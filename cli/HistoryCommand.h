#pragma once

// "history": prints the calculator's history of answers (newest first, as
// tab-separated text with headings, or as CSV with --csv), or empties it with
// --clear. It reads and writes the same file as the window's history.

#include <iosfwd>
#include <string>
#include <vector>

// The arguments after "history"; 0 done, 1 usage error, 4 the history could
// not be written (or printed). A file that cannot be read is moved aside
// with one line on err, and the history printed is empty.
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#pragma once

// The command line's "report": the answer report, a printed table or a text
// file, into a PDF file or onto a printer, without a display. The pages are
// those the windows print: the same print handlers write the same page
// stream.

#include <iosfwd>
#include <string>
#include <vector>

// Runs "report" with its arguments (the words after "report") and returns the
// exit code: 0 done; 1 usage error, unknown printer, a job the spooler
// refused, a page selection that matches no page, a print server that does
// not answer, no fonts, an unreadable or too large text file or an
// unwritable PDF (nothing is left behind); 2 input rejected; 3 arithmetic
// error. Messages go to err, one line each.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& err);

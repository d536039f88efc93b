#pragma once

// Which pages of a stored report get printed, and the strict whole-number
// reading the printing choices use.

#include <QString>
#include <stdexcept>
#include <vector>

// A text that should have been a whole number: "'%s' is not a valid integer
// value".
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& text);
};

// Leading blanks, an optional sign and decimal digits, or '$' and hexadecimal
// digits; anything else (trailing text, an empty text, out of range) raises
// EConvertError naming the text.
int StrToInt(const QString& text);

// The pages a selection text picks out of a report of pageCount pages, in
// ascending order. The text is a comma-separated list of items; a page is
// printed when any item matches it: a page number; two page numbers joined by
// '-' (an empty start counts as 1, an empty end as the last page); E or EVEN;
// O or ODD; A or ALL (letters in any case). An item that is none of these
// raises EConvertError.
std::vector<int> SelectedPages(const QString& selection, int pageCount);

// The pages from first to last that the report has.
std::vector<int> PageRange(int first, int last, int pageCount);

#include "reports/PageSelection.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <limits>

EConvertError::EConvertError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString()) {}

int StrToInt(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  bool ok = false;
  long long value = 0;
  const QString digits = text.mid(i);
  if (digits.startsWith(u'$')) {
    const QString hex = digits.mid(1);
    const bool hexOnly = !hex.isEmpty() && std::all_of(hex.begin(), hex.end(), [](QChar c) {
      return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
    });
    // Up to eight hexadecimal digits: the bit pattern of a 32-bit integer.
    if (hexOnly && hex.size() <= 8) value = static_cast<std::int32_t>(hex.toUInt(&ok, 16));
  } else {
    const bool digitsOnly = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
      return c >= u'0' && c <= u'9';
    });
    if (digitsOnly) value = digits.toLongLong(&ok);
  }
  if (negative) value = -value;
  if (!ok || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    throw EConvertError(text);
  return static_cast<int>(value);
}

std::vector<int> PageRange(int first, int last, int pageCount) {
  std::vector<int> pages;
  for (int p = std::max(first, 1); p <= std::min(last, pageCount); ++p) pages.push_back(p);
  return pages;
}

std::vector<int> SelectedPages(const QString& selection, int pageCount) {
  // The items are read first and the pages marked once: a selection of
  // thousands of items over a long report costs no more than the report's
  // length.
  std::vector<std::pair<int, int>> ranges;
  bool even = false, odd = false;
  for (const QString& raw : selection.split(u',')) {
    const QString item = raw.trimmed();
    if (item.isEmpty()) continue;
    const QString word = item.toUpper();
    if (word == u"E" || word == u"EVEN") even = true;
    else if (word == u"O" || word == u"ODD") odd = true;
    else if (word == u"A" || word == u"ALL") even = odd = true;
    else if (const qsizetype dash = item.indexOf(u'-'); dash >= 0) {
      const QString from = item.left(dash).trimmed(), to = item.mid(dash + 1).trimmed();
      const int first = from.isEmpty() ? 1 : StrToInt(from);
      const int last = to.isEmpty() ? pageCount : StrToInt(to);
      ranges.emplace_back(std::max(first, 1), std::min(last, pageCount));
    } else {
      const int page = StrToInt(item);
      ranges.emplace_back(std::max(page, 1), std::min(page, pageCount));
    }
  }
  std::erase_if(ranges, [](const std::pair<int, int>& r) { return r.first > r.second; });
  std::sort(ranges.begin(), ranges.end());
  std::vector<int> pages;
  // The pages in ascending order: the ranges, merged, and the even and odd
  // pages between them.
  auto next = ranges.begin();
  int coveredTo = 0;  // the ranges cover every page up to here
  for (int p = 1; p <= pageCount; ++p) {
    while (next != ranges.end() && next->first <= p) coveredTo = std::max(coveredTo, (next++)->second);
    if (p <= coveredTo || (p % 2 == 0 ? even : odd)) pages.push_back(p);
    else if (!even && !odd) {
      // Nothing up to the next range: jump there.
      if (next == ranges.end()) break;
      p = next->first - 1;
    }
  }
  return pages;
}

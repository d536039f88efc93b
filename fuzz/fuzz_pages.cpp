// The page-selection parser: any selection text against a report of any
// realistic length. SelectedPages gives pages of the report in ascending
// order, each once; its items are alternatives, so the whole selection picks
// what its items pick one by one; a bad item raises EConvertError and
// nothing else. StrToInt reads back what it read.
//
// Input: two bytes of a page count (0 to 65535), one byte of text form, then
// the selection text.

#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>

#include "fuzz/FuzzText.h"
#include "reports/PageSelection.h"

namespace {

// The pages picked, or nothing when the text is refused.
std::optional<std::vector<int>> Select(const QString& text, int pageCount) {
  try {
    return SelectedPages(text, pageCount);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  int pageCount = input.Raw<std::uint16_t>();
  const QString text = RestText(input, input.Byte() & 1);
  // Each item is also selected on its own below, which costs the report's
  // length: many items go with a shorter report, so that every input runs
  // in a few milliseconds.
  const qsizetype items = text.count(u',') + 1;
  pageCount = static_cast<int>(std::min<qsizetype>(pageCount, (qsizetype{1} << 20) / items));

  const auto pages = Select(text, pageCount);
  if (pages) {
    FUZZ_CHECK(std::is_sorted(pages->begin(), pages->end()) &&
                   std::adjacent_find(pages->begin(), pages->end()) == pages->end(),
               text);
    FUZZ_CHECK(pages->empty() || (pages->front() >= 1 && pages->back() <= pageCount), text);
  }
  // The items one by one: the same pages, refused when any item is.
  std::set<int> itemByItem;
  bool refused = false;
  for (const QString& item : text.split(u',')) {
    const auto picked = Select(item, pageCount);
    if (!picked) refused = true;
    else itemByItem.insert(picked->begin(), picked->end());
  }
  FUZZ_CHECK(refused == !pages, text);
  if (pages) FUZZ_CHECK(std::vector<int>(itemByItem.begin(), itemByItem.end()) == *pages, text);

  try {
    const int value = StrToInt(text);
    FUZZ_CHECK(StrToInt(QString::number(value)) == value, text);
  } catch (const EConvertError&) {
  }
  return 0;
}

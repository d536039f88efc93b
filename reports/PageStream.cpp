#include "reports/PageStream.h"

#include <QStringList>

int TPageStream::FontIndex(const TReportFont& font) {
  // Reports use a handful of fonts: the last one is almost always the one.
  for (int i = static_cast<int>(Fonts.size()) - 1; i >= 0; --i)
    if (Fonts[i] == font) return i;
  Fonts.push_back(font);
  return static_cast<int>(Fonts.size()) - 1;
}

void TPageStream::Clear() {
  Fonts.clear();
  Pages.clear();
}

QStringList TPageStream::PageTexts(int page) const {
  QStringList texts;
  if (page < 1 || page > PageCount()) return texts;
  for (const TPageItem& item : Pages[page - 1].items)
    if (item.kind == TPageItem::Text) texts.append(item.text);
  return texts;
}

// The text file reader: any bytes become lines. Decoding never fails (UTF-8,
// else Windows-1252 byte by byte); every CR LF, CR or LF ends a line, so no
// line holds one; tabs become blanks to the next stop of 8; a final line end
// adds no empty line.
//
// Input: the file's bytes.

#include <QStringList>

#include "fuzz/FuzzText.h"
#include "reports/TextReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = TextLines(bytes);
  const QString text = DecodeTextBytes(bytes);

  // The line ends of the decoded text, each CR LF counted once.
  qsizetype ends = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) ++ends;
  const bool endsWithLineEnd = text.endsWith(u'\n') || text.endsWith(u'\r');
  const qsizetype expected = text.isEmpty() ? 0 : ends + (endsWithLineEnd ? 0 : 1);
  FUZZ_CHECK(lines.size() == expected, text);

  qsizetype tabs = 0, plain = 0;
  for (QChar c : text) {
    if (c == u'\t') ++tabs;
    else if (c != u'\n' && c != u'\r') ++plain;
  }
  qsizetype shown = 0;
  for (const QString& line : lines) {
    FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r') && !line.contains(u'\t'), line);
    // Tab stops every 8 columns: a line's length ends on one after a tab.
    shown += line.size();
  }
  // Every character stays, each tab as 1 to 8 blanks.
  FUZZ_CHECK(shown >= plain + tabs && shown <= plain + 8 * tabs, text);
  return 0;
}

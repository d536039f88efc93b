#include "reports/PdfAuthor.h"

#include <QList>

namespace {

// A text string of the PDF: UTF-16BE with its byte order mark, in a literal
// string with the bytes that end or escape it escaped.
QByteArray PdfTextString(const QString& text) {
  QByteArray out = "(\xfe\xff";
  for (const QChar c : text) {
    for (const char byte : {static_cast<char>(c.unicode() >> 8), static_cast<char>(c.unicode() & 0xff)}) {
      if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
      if (byte == '\r') {
        out += "\\r";
        continue;
      }
      out += byte;
    }
  }
  out += ')';
  return out;
}

}  // namespace

bool AddPdfAuthor(QByteArray& pdf, const QString& author) {
  if (author.isEmpty()) return false;
  // Where the information dictionary of object 1 opens and the
  // cross-reference table begins.
  const qsizetype info = pdf.indexOf("\n1 0 obj\n<<\n");
  const qsizetype startxref = pdf.lastIndexOf("\nstartxref\n");
  if (info < 0 || startxref < 0) return false;
  const qsizetype at = info + qsizetype(sizeof("\n1 0 obj\n<<\n") - 1);
  bool ok = false;
  const qsizetype endOfNumber = pdf.indexOf('\n', startxref + 11);
  const qsizetype table = pdf.mid(startxref + 11, endOfNumber - startxref - 11).trimmed().toLongLong(&ok);
  if (!ok || table <= at || table >= pdf.size() || !pdf.mid(table).startsWith("xref\n")) return false;
  const QByteArray entry = "/Author " + PdfTextString(author) + '\n';
  const qsizetype shift = entry.size();

  // The table: subsections "first count", then 20-byte entries
  // "oooooooooo ggggg n \n" whose offsets past the insertion move.
  QByteArray moved = pdf.left(table);
  moved.insert(at, entry);
  qsizetype p = table + 5;
  QByteArray newTable = "xref\n";
  while (p < pdf.size() && !pdf.mid(p).startsWith("trailer")) {
    const qsizetype lineEnd = pdf.indexOf('\n', p);
    if (lineEnd < 0) return false;
    const QList<QByteArray> header = pdf.mid(p, lineEnd - p).trimmed().split(' ');
    bool countOk = false;
    const int count = header.size() == 2 ? header[1].toInt(&countOk) : 0;
    if (!countOk || count < 0) return false;
    newTable += pdf.mid(p, lineEnd - p + 1);
    p = lineEnd + 1;
    for (int i = 0; i < count; ++i, p += 20) {
      if (p + 20 > pdf.size()) return false;
      QByteArray line = pdf.mid(p, 20);
      bool offsetOk = false;
      const qlonglong offset = line.left(10).toLongLong(&offsetOk);
      if (!offsetOk) return false;
      if (line.at(17) == 'n' && offset > at) {
        const QByteArray digits = QByteArray::number(offset + shift).rightJustified(10, '0');
        if (digits.size() != 10) return false;
        line.replace(0, 10, digits);
      }
      newTable += line;
    }
  }
  const qsizetype trailerEnd = pdf.indexOf("\nstartxref\n", p);
  if (trailerEnd != startxref) return false;
  moved += newTable;
  moved += pdf.mid(p, startxref - p);
  moved += "\nstartxref\n" + QByteArray::number(table + shift) + " \n%%EOF\n";
  pdf = moved;
  return true;
}

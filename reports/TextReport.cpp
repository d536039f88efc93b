#include "reports/TextReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "controls/KyvoConvert.h"
#include "reports/BaseReport.h"
#include "reports/NativePath.h"

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes keep their Latin-1
// code points.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString ExpandTabs(const QString& line) {
  if (!line.contains(u'\t')) return line;
  QString out;
  for (QChar c : line) {
    if (c == u'\t') out += QString(8 - out.size() % 8, u' ');
    else out += c;
  }
  return out;
}

}  // namespace

QString DecodeTextBytes(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
  }
  text.clear();
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    text += (b >= 0x80 && b < 0xA0) ? QChar(Windows1252High[b - 0x80]) : QChar(b);
  }
  return text;
}

QStringList TextLines(const QByteArray& bytes) {
  QString text = DecodeTextBytes(bytes);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  if (text.isEmpty()) return QStringList();
  if (text.endsWith(u'\n')) text.chop(1);
  QStringList lines = text.split(u'\n');
  for (QString& line : lines) line = ExpandTabs(line);
  return lines;
}

bool ReadTextFileLines(const QString& path, QStringList& lines, QString& error) {
  // The name byte for byte (reports/NativePath.h).
  const QString shown = PrintablePath(path);
  const int fd = ::open(NativeFromPath(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = QStringLiteral("cannot read '%1': %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    error = QStringLiteral("cannot read '%1': it is a folder").arg(shown);
    return false;
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    error = QStringLiteral("cannot read '%1': %2").arg(shown, file.errorString());
    return false;
  }
  // Read in pieces up to one byte past the limit: a device or a FIFO tells
  // its size only by ending.
  QByteArray bytes;
  while (bytes.size() <= TextFileSizeLimit) {
    const QByteArray piece = file.read(std::min<qint64>(1 << 16, TextFileSizeLimit + 1 - bytes.size()));
    if (piece.isEmpty()) break;
    bytes += piece;
  }
  if (file.error() != QFileDevice::NoError) {
    error = QStringLiteral("cannot read '%1': %2").arg(shown, file.errorString());
    return false;
  }
  if (bytes.size() > TextFileSizeLimit) {
    error = QStringLiteral("cannot read '%1': it is larger than %2 MiB, the most a text report takes")
                .arg(shown)
                .arg(TextFileSizeLimit / (1024 * 1024));
    return false;
  }
  // A byte-order mark says only that the file is UTF-8: it is no text.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  lines = TextLines(bytes);
  return true;
}

// The longest start of text that fits between the print position and the
// right edge of the body area (a binary search over its length: the width
// grows with every character).
QString FittedToLine(TBaseReport& report, const QString& text) {
  const double room = report.SectionRight - report.XPos;
  if (report.TextWidth(text) <= room) return text;
  qsizetype fits = 0, fitsNot = text.size();
  while (fitsNot - fits > 1) {
    const qsizetype mid = (fits + fitsNot) / 2;
    (report.TextWidth(text.left(mid)) <= room ? fits : fitsNot) = mid;
  }
  // Not half of a surrogate pair.
  if (fits > 0 && text[fits - 1].isHighSurrogate()) --fits;
  return text.left(fits);
}

// The part of a line that goes on the printed line: what fits, broken after
// its last blank where there is one in the second half (a word is not cut
// where it need not be), at least one character.
QString WrappedPiece(TBaseReport& report, const QString& text) {
  QString piece = FittedToLine(report, text);
  if (piece.isEmpty()) return text.left(text.size() > 1 && text[0].isHighSurrogate() ? 2 : 1);
  if (piece.size() < text.size()) {
    const qsizetype blank = piece.lastIndexOf(u' ');
    if (blank >= piece.size() / 2) piece.truncate(blank + 1);
  }
  return piece;
}

void PrintTextLines(TBaseReport& report, const QStringList& lines, const QString& caption,
                    TPageHeadingRoutine heading) {
  const QString title = LeftChars(caption, PrintedLineLimit);
  heading(report, title);
  const QString wrapMark = QStringLiteral("\u00bb");
  for (const QString& line : lines) {
    // A line wider than the body goes on over as many printed lines as it
    // takes, each after the first marked in the margin: no character is lost.
    QString rest = line;
    bool continued = false;
    do {
      if (report.LinesLeftOnPage() < 2) {
        report.StartNewPage();
        heading(report, title);
      }
      if (continued) {
        report.XPos = report.SectionLeft - report.TextWidth(wrapMark) - 0.05;
        report.Print(wrapMark);
        report.XPos = report.SectionLeft;
      }
      const QString piece = WrappedPiece(report, rest);
      report.PrintLine(piece);
      rest.remove(0, piece.size());
      continued = true;
    } while (!rest.isEmpty());
  }
}

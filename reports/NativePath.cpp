#include "reports/NativePath.h"

namespace {

// The length of the UTF-8 sequence at s[i] (1 to 4), or 0 where none begins:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceAt(const std::string& s, std::size_t i) {
  const auto byte = static_cast<unsigned char>(s[i]);
  const std::size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  if (length > 1) {
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (byte == 0xC0 || byte == 0xC1 || (byte == 0xE0 && second < 0xA0) || (byte == 0xED && second >= 0xA0) ||
        (byte == 0xF0 && second < 0x90) || byte > 0xF4 || (byte == 0xF4 && second >= 0x90))
      return 0;
  }
  return length;
}

bool IsEscapedByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

}  // namespace

QString PathFromNative(const std::string& bytes) {
  QString path;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = SequenceAt(bytes, i);
    if (length == 0) {
      path += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[i])));
      ++i;
    } else {
      path += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(length));
      i += length;
    }
  }
  return path;
}

QByteArray NativeFromPath(const QString& path) {
  QByteArray bytes;
  qsizetype run = 0;  // the start of the characters not yet encoded
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    // A lone low surrogate: an escaped byte (a pair's second half is
    // preceded by its first).
    if (IsEscapedByte(c) && (i == 0 || !path[i - 1].isHighSurrogate())) {
      bytes += path.mid(run, i - run).toUtf8();
      bytes += static_cast<char>(c - 0xDC00);
      run = i + 1;
    }
  }
  bytes += path.mid(run).toUtf8();
  return bytes;
}

QString PrintablePath(const QString& path) {
  constexpr qsizetype MostShown = 80;
  QString shown;
  for (qsizetype i = 0; i < path.size() && i < MostShown; ++i) {
    const char16_t c = path[i].unicode();
    if ((IsEscapedByte(c) && (i == 0 || !path[i - 1].isHighSurrogate())) || c < 0x20 || c == 0x7F) {
      const unsigned byte = IsEscapedByte(c) ? c - 0xDC00u : c;
      shown += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    } else {
      shown += path[i];
    }
  }
  if (path.size() > MostShown) shown += QStringLiteral("...");
  return shown;
}

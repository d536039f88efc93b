/*
 * Loads, extends and replaces the history kept as one JSON line per answer. Load turns the bytes
 * into entries, keeps the latest answer to each question and caps the result; Append adds a single
 * line through plain POSIX calls; Rewrite builds the whole text and lets QSaveFile swap it in. No
 * file stays open between calls, so the path is all the state they share. Failures come back as
 * text: a problem line from Load, an error string and false from the other two.
 */
#include "history/HistoryFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// A line cut short by a crash: an object that was begun and never closed.
bool IsTorn(QByteArrayView line) { return line.startsWith('{') && !line.endsWith('}'); }

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

THistoryFile::THistoryFile(QString path) : path_(std::move(path)) {}

QString THistoryFile::DefaultPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/kyvopdf/history.jsonl");
}

THistoryFile::Contents THistoryFile::Load() {
  Contents contents;
  QFile file(path_);
  // A file that does not exist yet is an empty history, not a problem to report.
  if (!file.exists()) return contents;
  QString unreadable;
  QByteArray data;
  if (!file.open(QIODevice::ReadOnly)) {
    unreadable = file.errorString();
  } else {
    data = file.readAll();
    // readAll returns whatever it got before an error, so the file's error state is what tells a
    // partial read from a whole one.
    if (file.error() != QFile::NoError) unreadable = file.errorString();
  }
  std::vector<HistoryEntry> read;
  if (unreadable.isEmpty()) {
    int lineNumber = 0;
    qsizetype start = 0;
    while (start < data.size()) {
      qsizetype end = data.indexOf('\n', start);
      // A last line without a line break runs to the end of the data; start then passes
      // data.size() and the loop ends.
      if (end < 0) end = data.size();
      const QByteArrayView line = QByteArrayView(data).sliced(start, end - start).trimmed();
      start = end + 1;
      ++lineNumber;
      // Blank and torn lines are passed over but still counted, so the number in the message
      // matches the line in the file. A line of another kind that does not parse gives up the
      // whole file.
      if (line.isEmpty() || IsTorn(line)) continue;
      if (auto entry = HistoryEntryFromLine(line)) {
        read.push_back(std::move(*entry));
      } else {
        unreadable = QStringLiteral("line %1 is no answer").arg(lineNumber);
        break;
      }
    }
  }
  if (!unreadable.isEmpty()) {
    const QString aside = path_ + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // QFile::rename does not replace an existing file, so a name already taken leads to the second
    // message.
    if (QFile::rename(path_, aside))
      contents.problem = QStringLiteral("the history file %1 cannot be read (%2); it was moved to %3 and the "
                                        "history starts empty")
                             .arg(path_, unreadable, aside);
    else
      contents.problem = QStringLiteral("the history file %1 cannot be read (%2) nor moved aside; the history "
                                        "starts empty")
                             .arg(path_, unreadable);
    return contents;
  }
  // The latest of each question, the newest rows the history keeps.
  QSet<QString> seen;
  std::vector<HistoryEntry> kept;
  kept.reserve(std::min(read.size(), static_cast<std::size_t>(MostHistoryRows)));
  // From the newest row back, the first sight of a key is its latest answer. Rows A1, B1, A2 are
  // kept as A2, B1, and the reversal below makes that B1, A2. The limit counts kept questions, not
  // lines read.
  for (auto it = read.rbegin(); it != read.rend() && static_cast<int>(kept.size()) < MostHistoryRows; ++it)
    if (QString key = it->QuestionKey(); !seen.contains(key)) {
      seen.insert(std::move(key));
      kept.push_back(std::move(*it));
    }
  std::reverse(kept.begin(), kept.end());
  // This counts the lines read, not the rows kept: 10001 lines about one question are written back
  // as one line, while 9999 lines with repeats stay as they are.
  if (read.size() > static_cast<std::size_t>(MostHistoryRows)) {
    QString error;
    Rewrite(kept, error);  // when it cannot be written, the next start tries again
  }
  contents.entries = std::move(kept);
  return contents;
}

bool THistoryFile::Append(const HistoryEntry& entry, QString& error) {
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath())) {
    error = QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
    return false;
  }
  const QByteArray path = QFile::encodeName(path_);
  // O_APPEND puts the write at the end even when another program has just made the file longer.
  // Reading is needed too, for the look at the last byte; the mode 0600 counts only when the file
  // is created.
  const int fd = ::open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = QStringLiteral("%1: %2").arg(path_, SystemReason(errno));
    return false;
  }
  QByteArray line = HistoryLine(entry) + '\n';
  // After a torn line the new one starts a line of its own.
  struct stat status {};
  // Starting as a line break means that an empty file, or a failed fstat or pread, adds no extra
  // one.
  char last = '\n';
  if (::fstat(fd, &status) == 0 && status.st_size > 0 && ::pread(fd, &last, 1, status.st_size - 1) == 1 &&
      last != '\n')
    line.prepend('\n');
  const ssize_t written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
  // Saved before close, which may set errno itself.
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (written != static_cast<ssize_t>(line.size()) || !closed) {
    error = QStringLiteral("%1: %2").arg(path_, written < 0 ? SystemReason(writeError)
                                                            : QStringLiteral("the line was not written whole"));
    return false;
  }
  return true;
}

bool THistoryFile::Rewrite(const std::vector<HistoryEntry>& entries, QString& error) {
  const QFileInfo info(path_);
  if (!QDir().mkpath(info.absolutePath())) {
    error = QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
    return false;
  }
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("%1: %2").arg(path_, file.errorString());
    return false;
  }
  QByteArray data;
  for (const HistoryEntry& e : entries) data += HistoryLine(e) + '\n';
  // The result of write needs no check here: QSaveFile remembers a failed write, and commit then
  // returns false and leaves the old file in place.
  file.write(data);
  if (!file.commit()) {
    error = QStringLiteral("%1: %2").arg(path_, file.errorString());
    return false;
  }
  return true;
}

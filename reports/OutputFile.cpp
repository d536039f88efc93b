#include "reports/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

QString SystemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Writes everything to an open descriptor; errno's text on failure.
bool WriteAll(int fd, const QByteArray& content, QString& reason) {
  const char* data = content.constData();
  qsizetype left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      reason = SystemError(errno);
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

// A FIFO, a terminal, a device: opened as it is and written to.
bool WriteThrough(const QByteArray& content, const QString& path, QString& error) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  QString reason;
  if (fd < 0) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, SystemError(errno));
    return false;
  }
  const bool written = WriteAll(fd, content, reason);
  const bool closed = ::close(fd) == 0 || errno == EINTR;
  if (written && !closed) reason = SystemError(errno);
  if (!written || !closed) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, reason);
    return false;
  }
  return true;
}

// A new file, or an existing regular one replaced whole: a temporary file
// beside it, renamed over it when complete.
bool Replace(const QByteArray& content, const QString& path, const struct stat* existing, QString& error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    return false;
  }
  if (file.write(content) != content.size()) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    file.cancelWriting();
    return false;
  }
  if (existing) {
    // The replacement keeps the mode and, where allowed, the owner of the
    // file it replaces.
    const int fd = static_cast<int>(file.handle());
    if (fd >= 0) {
      if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        // Only root may give a file away; others keep it as their own.
      }
      ::fchmod(fd, existing->st_mode & 07777);
    }
  }
  if (!file.commit()) {
    error = QStringLiteral("cannot write '%1': %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

bool DeliverFile(const QByteArray& content, const QString& path, QString& error) {
  if (path == QLatin1String(StandardOutputPath)) {
    QString reason;
    if (WriteAll(STDOUT_FILENO, content, reason)) return true;
    error = QStringLiteral("cannot write to standard output: %1").arg(reason);
    return false;
  }
  struct stat target {};
  const QByteArray name = QFile::encodeName(path);
  if (::stat(name.constData(), &target) != 0) {
    if (errno == ENOENT) return Replace(content, path, nullptr, error);
    error = QStringLiteral("cannot write '%1': %2").arg(path, SystemError(errno));
    return false;
  }
  if (S_ISDIR(target.st_mode)) {
    error = QStringLiteral("cannot write '%1': it is a folder").arg(path);
    return false;
  }
  if (!S_ISREG(target.st_mode)) return WriteThrough(content, path, error);
  // Nobody may write it (root could all the same), or this user may not.
  if ((target.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0) {
    error = QStringLiteral("cannot write '%1': the file is read-only").arg(path);
    return false;
  }
  return Replace(content, path, &target, error);
}

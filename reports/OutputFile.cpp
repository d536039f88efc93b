#include "reports/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "reports/NativePath.h"

namespace {

QString SystemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

QString CannotWrite(const QString& path, const QString& reason) {
  return QStringLiteral("cannot write '%1': %2").arg(PrintablePath(path), reason);
}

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
  const int fd = ::open(NativeFromPath(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  QString reason;
  if (fd < 0) {
    error = CannotWrite(path, SystemError(errno));
    return false;
  }
  const bool written = WriteAll(fd, content, reason);
  const bool closed = ::close(fd) == 0 || errno == EINTR;
  if (written && !closed) reason = SystemError(errno);
  if (!written || !closed) {
    error = CannotWrite(path, reason);
    return false;
  }
  return true;
}

// The mode a new file gets: read and write for all the umask allows.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A new file, or an existing regular one replaced whole: a temporary file
// beside it, written, flushed to the disk and renamed over it only when all
// of it is there. Every step's failure (a full disk among them) is reported,
// and the temporary file goes; what was there stays as it was.
bool Replace(const QByteArray& content, const QString& path, const struct stat* existing, QString& error) {
  const QByteArray name = NativeFromPath(path);
  const qsizetype slash = name.lastIndexOf('/');
  QByteArray temporary = name.left(slash + 1) + '.' + name.mid(slash + 1) + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = CannotWrite(path, SystemError(errno));
    return false;
  }
  const auto fail = [&](const QString& reason) {
    ::close(fd);
    ::unlink(temporary.constData());
    error = CannotWrite(path, reason);
    return false;
  };
  QString reason;
  if (!WriteAll(fd, content, reason)) return fail(reason);
  if (existing) {
    // The replacement keeps the mode and, where allowed, the owner of the
    // file it replaces; only root may give a file away, others keep it.
    if (::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    }
    ::fchmod(fd, existing->st_mode & 07777);
  } else {
    ::fchmod(fd, NewFileMode());
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return fail(SystemError(errno));
  if (::close(fd) != 0 && errno != EINTR) {
    const int code = errno;
    ::unlink(temporary.constData());
    error = CannotWrite(path, SystemError(code));
    return false;
  }
  if (::rename(temporary.constData(), name.constData()) != 0) {
    const int code = errno;
    ::unlink(temporary.constData());
    error = CannotWrite(path, SystemError(code));
    return false;
  }
  return true;
}

}  // namespace

bool StandardOutputWritable() {
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

bool DeliverFile(const QByteArray& content, const QString& path, QString& error) {
  if (path == QLatin1String(StandardOutputPath)) {
    if (!StandardOutputWritable()) {
      error = QStringLiteral("standard output is closed");
      return false;
    }
    QString reason;
    if (WriteAll(STDOUT_FILENO, content, reason)) return true;
    error = QStringLiteral("cannot write to standard output: %1").arg(reason);
    return false;
  }
  struct stat target {};
  const QByteArray name = NativeFromPath(path);
  if (::stat(name.constData(), &target) != 0) {
    if (errno == ENOENT) return Replace(content, path, nullptr, error);
    error = CannotWrite(path, SystemError(errno));
    return false;
  }
  if (S_ISDIR(target.st_mode)) {
    error = CannotWrite(path, QStringLiteral("it is a folder"));
    return false;
  }
  if (!S_ISREG(target.st_mode)) return WriteThrough(content, path, error);
  // Nobody may write it (root could all the same), or this user may not.
  if ((target.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0) {
    error = CannotWrite(path, QStringLiteral("the file is read-only"));
    return false;
  }
  return Replace(content, path, &target, error);
}

#include "controls/KyvoProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString ProgramFolder;
QString OwnerName = QStringLiteral("(Unknown)");

QString ReadOwnerName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  if (size <= 0) size = 16384;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    // The GECOS field: the full name, then office and telephone after commas.
    QString fullName = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "").section(u',', 0, 0).trimmed();
    if (!fullName.isEmpty()) return fullName;
    const QString login = QString::fromLocal8Bit(found->pw_name ? found->pw_name : "").trimmed();
    if (!login.isEmpty()) return login;
  }
  return QStringLiteral("(Unknown)");
}

QString ReadProgramFolder() {
  QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  if (folder.isEmpty()) folder = QDir::currentPath();
  // Installed, the program's files are in share/kyvopdf beside bin; in the
  // build tree they lie beside the program.
  const QDir programDir(folder);
  const QString installed = programDir.absoluteFilePath(QStringLiteral("../share/kyvopdf"));
  if (!QFileInfo::exists(programDir.absoluteFilePath(QString::fromLatin1(HelpFileName))) && QFileInfo(installed).isDir())
    folder = QDir::cleanPath(installed);
  return QDir::toNativeSeparators(folder) + QDir::separator();
}

#include "app/ProgramParts.h"

#include <dlfcn.h>

#include <QFileInfo>

namespace {

// The folder of the module this function is in, with its trailing '/'.
QString OwnFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) == 0 || !info.dli_fname) return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/');
}

QString& SetFolder() {
  static QString folder;
  return folder;
}

}  // namespace

QString ProgramPartsFolder() { return SetFolder().isEmpty() ? OwnFolder() : SetFolder(); }

void SetProgramPartsFolder(const QString& folder) {
  SetFolder() = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void* LoadProgramPart(const char* fileName, const char* entryPoint, QString& reason) {
  const QString path = ProgramPartsFolder() + QString::fromLatin1(fileName);
  // A part once loaded stays: windows and objects it made live on.
  void* part = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!part) {
    reason = QString::fromLocal8Bit(::dlerror());
    return nullptr;
  }
  void* entry = ::dlsym(part, entryPoint);
  if (!entry) reason = QStringLiteral("%1 has no %2").arg(path, QString::fromLatin1(entryPoint));
  return entry;
}

#include "controls/KyvoURL.h"

#include <QDesktopServices>
#include <QDir>

namespace {

UrlOpener& CurrentOpener() {
  static UrlOpener opener;
  return opener;
}

bool HasControlCharacter(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 32 || c.unicode() == 127) return true;
  return false;
}

// An address with a scheme of two letters or more is taken as it is; anything
// else is a path (a single letter before ':' is a drive, not a scheme).
QUrl UrlOf(const QString& file, const QString& directory) {
  const QUrl address(file, QUrl::TolerantMode);
  if (address.isValid() && address.scheme().size() > 1) return address;
  const QString base = directory.isEmpty() ? QDir::currentPath() : directory;
  return QUrl::fromLocalFile(QDir(base).absoluteFilePath(file));
}

}  // namespace

void SetUrlOpener(UrlOpener opener) { CurrentOpener() = std::move(opener); }

int ShellLaunch(const QString& file, const QString& parameters, const QString& directory, int /*showCommand*/) {
  // Texts of any length are passed on whole: nothing here copies them into a
  // buffer of fixed size.
  if (file.isEmpty() || !parameters.isEmpty()) return ShellLaunchRefused;
  if (HasControlCharacter(file) || HasControlCharacter(parameters) || HasControlCharacter(directory))
    return ShellLaunchRefused;
  const QUrl url = UrlOf(file, directory);
  if (!url.isValid()) return ShellLaunchRefused;
  const UrlOpener& opener = CurrentOpener();
  const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
  return opened ? ShellLaunchDone : ShellLaunchNoApplication;
}

bool OpenInternetAddress(TAddressKind kind, const QString& address) {
  if (address.isEmpty()) return false;
  QString prefix;
  switch (kind) {
    case akFile: prefix = QStringLiteral("file://"); break;
    case akFtp: prefix = QStringLiteral("ftp://"); break;
    case akGopher: prefix = QStringLiteral("gopher://"); break;
    case akHttp:
      if (address.left(7).toUpper() != QLatin1String("HTTP://")) prefix = QStringLiteral("http://");
      break;
    case akHttps:
      if (address.left(8).toUpper() != QLatin1String("HTTPS://")) prefix = QStringLiteral("https://");
      break;
    case akMailTo: prefix = QStringLiteral("mailto:"); break;
    case akNews: prefix = QStringLiteral("news:"); break;
    case akTelnet: prefix = QStringLiteral("telnet:"); break;
    case akWais: prefix = QStringLiteral("wais:"); break;
  }
  return ShellLaunch(prefix + address, QString(), QString(), ShowNormalWindow) > 32;
}

#pragma once

// Handing documents and addresses to the desktop: the desktop's URL service
// opens them with their default application. No shell and no process of our
// own is started.

#include <QString>
#include <QUrl>
#include <functional>

enum TAddressKind { akFile, akFtp, akGopher, akHttp, akHttps, akMailTo, akNews, akTelnet, akWais };

// Result codes of ShellLaunch: above 32 means success.
inline constexpr int ShellLaunchDone = 42;
inline constexpr int ShellLaunchRefused = 2;         // empty file, control characters, or parameters
inline constexpr int ShellLaunchNoApplication = 31;  // the desktop could not open it

// Show commands (how a started program's window is shown). The desktop
// decides that itself, so ShellLaunch takes the value and leaves it.
inline constexpr int ShowNormalWindow = 1;

// Opens file (an address with a scheme such as "mailto:" or "http://", or a
// path, relative ones taken from directory or else the current folder) with
// its default application. Refused: an empty file, any text holding a
// control character, and non-empty parameters, which the desktop service
// cannot pass on.
int ShellLaunch(const QString& file, const QString& parameters, const QString& directory, int showCommand);

// Puts the scheme of kind in front of address and opens it: "file://",
// "ftp://", "gopher://", "http://" (not when the address starts with
// "http://" in any letter case), "https://" (likewise), "mailto:", "news:",
// "telnet:", "wais:". An empty address gives false and opens nothing.
bool OpenInternetAddress(TAddressKind kind, const QString& address);

// The service that opens a URL; true when it did. Tests put their own in
// place; nullptr restores the desktop's (QDesktopServices::openUrl).
using UrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(UrlOpener opener);

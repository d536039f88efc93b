#include "app/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QList>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <string_view>

#ifdef KYVO_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The X11 display named by -display, or else by DISPLAY.
std::string_view X11DisplayName(const char* displayArgument) {
  return displayArgument ? std::string_view(displayArgument) : Environment("DISPLAY");
}

// An X11 display is named; whether it opens is the toolkit's to find out.
bool X11Named(std::string& reason, const char* displayArgument) {
  if (!X11DisplayName(displayArgument).empty()) return true;
  reason = "no display is set (DISPLAY is empty)";
  return false;
}

// The X11 display named by -display, or else by DISPLAY, opens.
bool X11Opens(std::string& reason, const char* displayArgument) {
  if (!X11Named(reason, displayArgument)) return false;
  const std::string_view display = X11DisplayName(displayArgument);
#ifdef KYVO_HAVE_X11
  if (Display* connection = XOpenDisplay(std::string(display).c_str())) {
    XCloseDisplay(connection);
    return true;
  }
  reason = "the display '" + std::string(display) + "' cannot be opened";
  return false;
#else
  return true;
#endif
}

// The toolkit's Wayland platform plugin is installed where it looks for
// plugins.
bool WaylandPluginInstalled() {
  QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(u':', Qt::SkipEmptyParts);
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (const QString& folder : folders)
    for (const char* plugin : {"libqwayland-egl.so", "libqwayland-generic.so"})
      if (QFileInfo::exists(folder + QStringLiteral("/platforms/") + QLatin1String(plugin))) return true;
  return false;
}

// The compositor's socket named by WAYLAND_DISPLAY takes a connection, and
// the plugin to talk to it is there.
bool WaylandOpens(std::string& reason) {
  const std::string name(Environment("WAYLAND_DISPLAY"));
  std::string path = name;
  if (name.front() != '/') {
    const std::string_view runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      reason = "the Wayland display '" + name + "' cannot be found (XDG_RUNTIME_DIR is not set)";
      return false;
    }
    path = std::string(runtime) + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    reason = "the Wayland display '" + name + "' cannot be opened (its path is too long)";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!connected) {
    reason = "the Wayland display '" + name + "' cannot be opened (" + std::strerror(error) + ")";
    return false;
  }
  if (!WaylandPluginInstalled()) {
    reason = "the Qt Wayland platform plugin is not installed (Debian: qt6-wayland)";
    return false;
  }
  return true;
}

}  // namespace

const char* OptionArgument(int argc, char** argv, std::string_view name) {
  const char* value = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    if (word[0] != '-') continue;
    word += word[1] == '-' ? 2 : 1;
    const std::string_view option(word);
    if (option == name && i + 1 < argc) value = argv[++i];
    else if (option.size() > name.size() && option.substr(0, name.size()) == name && option[name.size()] == '=')
      value = word + name.size() + 1;
  }
  return value;
}

bool DisplayAvailable(std::string& reason, const char* platformArgument, const char* displayArgument,
                      std::string* x11LeftToToolkit) {
  if (x11LeftToToolkit) x11LeftToToolkit->clear();
  const std::string_view chosen = platformArgument ? std::string_view(platformArgument) : Environment("QT_QPA_PLATFORM");
  const bool chosenX11 = chosen.substr(0, 3) == "xcb";
  const bool chosenWayland = chosen.substr(0, 7) == "wayland";
  // A platform chosen by name other than X11 or Wayland is the toolkit's to
  // open.
  if (!chosen.empty() && !chosenX11 && !chosenWayland) return true;
  if (chosenWayland || (chosen.empty() && !Environment("WAYLAND_DISPLAY").empty())) {
    if (Environment("WAYLAND_DISPLAY").empty()) {
      reason = "no Wayland display is set (WAYLAND_DISPLAY is empty)";
      return false;
    }
    std::string why;
    if (WaylandOpens(why)) return true;
    std::string x11;
    // Not chosen by name: X11 serves when its display opens. The toolkit is
    // told, so that it does not try Wayland first and end the process.
    if (!chosenWayland && X11Opens(x11, displayArgument)) {
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      return true;
    }
    reason = chosenWayland ? why : why + ", and " + x11;
    return false;
  }
  // Connecting here first would cost a connection of its own; a display that
  // does not open is told when the toolkit tries it (TToolkitStartGuard).
  if (!X11Named(reason, displayArgument)) return false;
  if (x11LeftToToolkit) *x11LeftToToolkit = X11DisplayName(displayArgument);
  return true;
}

namespace {

// What the toolkit said while the application was being made, and where to
// pass it on; the untried X11 display the guard stands for.
struct THeldMessage {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  const char* category;
  QString text;
};
// Messages may come from the toolkit's own threads too.
std::mutex HeldMessagesLock;
QList<THeldMessage> HeldMessages;
QtMessageHandler PassOnTo = nullptr;
std::string GuardedDisplay;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const std::lock_guard guard(HeldMessagesLock);
  if (type != QtFatalMsg) {
    HeldMessages.append({type, context.file, context.line, context.function, context.category, text});
    return;
  }
  // The toolkit ends the process after a fatal message: no platform could be
  // opened. Told in one line, and the program ends with 1 (not by abort).
  bool aboutTheDisplay = text.contains(QLatin1String("display"), Qt::CaseInsensitive);
  for (const THeldMessage& held : HeldMessages)
    aboutTheDisplay = aboutTheDisplay || held.text.contains(QLatin1String("display"), Qt::CaseInsensitive);
  const std::string reason = aboutTheDisplay && !GuardedDisplay.empty()
                                 ? "the display '" + GuardedDisplay + "' cannot be opened"
                                 : "the toolkit could not start (" + text.section(u'\n', 0, 0).trimmed().toStdString() + ")";
  const std::string line = CannotOpenWindowLine(reason);
  (void)!::write(STDERR_FILENO, line.data(), line.size());
  ::_exit(1);
}

}  // namespace

std::string CannotOpenWindowLine(const std::string& reason) {
  return "kyvopdf: cannot open the calculator window: " + reason +
         "; the commands of 'kyvopdf --help' work without a display.\n";
}

TToolkitStartGuard::TToolkitStartGuard(std::string x11Display) {
  GuardedDisplay = std::move(x11Display);
  HeldMessages.clear();
  PassOnTo = qInstallMessageHandler(HoldOrEnd);
}

TToolkitStartGuard::~TToolkitStartGuard() {
  qInstallMessageHandler(PassOnTo);
  QList<THeldMessage> held;
  {
    const std::lock_guard guard(HeldMessagesLock);
    held = std::exchange(HeldMessages, {});
  }
  for (const THeldMessage& message : held)
    if (PassOnTo)
      PassOnTo(message.type, QMessageLogContext(message.file, message.line, message.function, message.category),
               message.text);
}

#include "app/DisplayCheck.h"

#include <cstdlib>
#include <string_view>

#ifdef KYVO_HAVE_X11
#include <X11/Xlib.h>
#endif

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

bool DisplayAvailable(std::string& reason, const char* platformArgument, const char* displayArgument) {
  const char* platform = platformArgument ? platformArgument : std::getenv("QT_QPA_PLATFORM");
  const std::string_view chosen = platform ? platform : "";
  // A platform chosen by name other than X11 is Qt's to open.
  if (!chosen.empty() && chosen.substr(0, 3) != "xcb") return true;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (chosen.empty() && wayland && *wayland) return true;
  const char* display = displayArgument ? displayArgument : std::getenv("DISPLAY");
  if (!display || !*display) {
    reason = "no display is set (DISPLAY is empty)";
    return false;
  }
#ifdef KYVO_HAVE_X11
  if (Display* connection = XOpenDisplay(display)) {
    XCloseDisplay(connection);
    return true;
  }
  reason = std::string("the display '") + display + "' cannot be opened";
  return false;
#else
  return true;
#endif
}

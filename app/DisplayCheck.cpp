#include "app/DisplayCheck.h"

#include <cstdlib>
#include <string_view>

#ifdef KYVO_HAVE_X11
#include <X11/Xlib.h>
#endif

bool DisplayAvailable(std::string& reason) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string_view chosen = platform ? platform : "";
  // A platform chosen by name other than X11 is Qt's to open.
  if (!chosen.empty() && chosen.substr(0, 3) != "xcb") return true;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (chosen.empty() && wayland && *wayland) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    reason = "no display is set (DISPLAY is empty)";
    return false;
  }
#ifdef KYVO_HAVE_X11
  if (Display* connection = XOpenDisplay(nullptr)) {
    XCloseDisplay(connection);
    return true;
  }
  reason = std::string("the display '") + display + "' cannot be opened";
  return false;
#else
  return true;
#endif
}

#pragma once

// Whether the window can be shown at all: the Wayland compositor's socket
// must take a connection and the toolkit's Wayland plugin be installed, or an
// X11 display must be named (and, where Wayland was not usable and X11 is to
// serve instead, open). The toolkit ends the process when it cannot open its
// platform, so this is asked first; when Wayland is not usable but X11 is,
// the toolkit is pointed at X11. An X11 display that is named but does not
// open is told while the toolkit starts, by TToolkitStartGuard.

#include <string>
#include <string_view>

// False with the reason when no display can be opened. platform and display:
// those chosen on the command line (-platform NAME, -display NAME), which win
// over the environment's; null when none was. x11LeftToToolkit, when given,
// is set to the X11 display the toolkit is left to open untried (empty when
// none is).
bool DisplayAvailable(std::string& reason, const char* platform = nullptr, const char* display = nullptr,
                      std::string* x11LeftToToolkit = nullptr);

// The value of one of the toolkit's options among the program's arguments
// (-name VALUE or -name=VALUE, with one dash or two; the last one given);
// null when it is not there.
const char* OptionArgument(int argc, char** argv, std::string_view name);

// The line that says the window cannot be opened, and why.
std::string CannotOpenWindowLine(const std::string& reason);

// Held while the application object is made: the toolkit's messages wait
// until it is made and are passed on then (at the guard's end); should the
// toolkit find no platform it can open, which ends the process, the program
// ends instead with one line saying why (the untried X11 display x11Display,
// when one was left to the toolkit, cannot be opened; or the toolkit's own
// reason) and exit code 1.
class TToolkitStartGuard {
 public:
  explicit TToolkitStartGuard(std::string x11Display);
  ~TToolkitStartGuard();
  TToolkitStartGuard(const TToolkitStartGuard&) = delete;
  TToolkitStartGuard& operator=(const TToolkitStartGuard&) = delete;
};

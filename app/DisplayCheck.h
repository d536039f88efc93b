#pragma once

// Whether the window can be shown at all: the Wayland compositor's socket
// must take a connection and the toolkit's Wayland plugin be installed, or
// the X11 display must open. The toolkit ends the process when it cannot open
// its platform, so this is asked first; when Wayland is not usable but X11
// is, the toolkit is pointed at X11.

#include <string>
#include <string_view>

// False with the reason when no display can be opened. platform and display:
// those chosen on the command line (-platform NAME, -display NAME), which win
// over the environment's; null when none was.
bool DisplayAvailable(std::string& reason, const char* platform = nullptr, const char* display = nullptr);

// The value of one of the toolkit's options among the program's arguments
// (-name VALUE or -name=VALUE, with one dash or two; the last one given);
// null when it is not there.
const char* OptionArgument(int argc, char** argv, std::string_view name);

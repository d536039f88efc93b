#pragma once

// Whether the window can be shown at all: the Wayland compositor's socket
// must take a connection and the toolkit's Wayland plugin be installed, or
// the X11 display must open. The toolkit ends the process when it cannot open
// its platform, so this is asked first; when Wayland is not usable but X11
// is, the toolkit is pointed at X11.

#include <string>

// False with the reason when no display can be opened.
bool DisplayAvailable(std::string& reason);

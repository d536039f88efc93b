#pragma once

// Whether the window can be shown at all: on X11 the display must open. Qt
// ends the process when it cannot open its platform, so this is asked first.

#include <string>

// False with the reason when no display can be opened.
bool DisplayAvailable(std::string& reason);

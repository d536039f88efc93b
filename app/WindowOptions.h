#pragma once

// Whether the program's arguments are only the standard options every Qt
// program takes (-style Fusion, -reverse, -platform xcb, -qwindowgeometry
// 600x400+10+10, ...): then the program opens its window and the toolkit
// reads them, as any Qt program does. Anything else is a command.

#include <string>
#include <vector>

bool OnlyWindowOptions(const std::vector<std::string>& args);

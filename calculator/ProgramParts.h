#pragma once

// The parts of the window the calculator loads only when they are first used
// (printing, help). They sit beside the window part itself, both in the build
// tree and installed.

#include <QString>

// Loads the part (once) and looks up an entry point in it; null, with the
// reason, when either cannot be found.
void* LoadProgramPart(const char* fileName, const char* entryPoint, QString& reason);

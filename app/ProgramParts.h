#pragma once

// The parts of the window the calculator loads only when they are first used
// (printing, help, SVG). They sit beside the window part itself, both in the build
// tree and installed.

#include <QString>

// Loads the part (once) and looks up an entry point in it; null, with the
// reason, when either cannot be found.
void* LoadProgramPart(const char* fileName, const char* entryPoint, QString& reason);

// Where the parts are looked for: the folder of the window part itself,
// unless another was set (the tests load them from the build folder).
QString ProgramPartsFolder();
void SetProgramPartsFolder(const QString& folder);

#pragma once

// The parts of the window the calculator loads only when they are first used
// (printing, help, SVG). They sit beside the window part itself, both in the build
// tree and installed.

#include <QString>
#include <QtGlobal>

// Loads the part (once) and looks up an entry point in it; null, with the
// reason, when either cannot be found.
void* LoadProgramPart(const char* fileName, const char* entryPoint, QString& reason);

// Where the parts are looked for: the folder of the window part itself,
// unless another was set (the tests load them from the build folder).
QString ProgramPartsFolder();
void SetProgramPartsFolder(const QString& folder);

// The object a part's entry point (a function taking nothing) hands out, the
// part loaded the first time this is asked; when the part cannot be loaded,
// a TFallback made with the reason instead, and "kyvopdf: <unavailable>:
// <reason>" written once as a warning.
template <class TInterface, class TFallback>
TInterface& PartOrFallback(const char* fileName, const char* entryPoint, const char* unavailable) {
  static TInterface* const object = [&]() -> TInterface* {
    QString reason;
    using TEntry = TInterface* (*)();
    if (const auto entry = reinterpret_cast<TEntry>(LoadProgramPart(fileName, entryPoint, reason))) return entry();
    qWarning("kyvopdf: %s: %s", unavailable, qPrintable(reason));
    static TFallback none(reason);
    return &none;
  }();
  return *object;
}

#pragma once

// The entry points of the part of kyvopdf that needs the toolkit (a module the
// program loads when it opens the window, makes a report or draws a graph), and how the
// program finds and loads it.

#include <iosfwd>
#include <string>
#include <vector>

extern "C" {
// Opens the calculator window and runs it until it closes.
int KyvoWindowMain(int argc, char** argv);
// The command line's "report", with the words after "report".
int KyvoReportMain(const std::vector<std::string>* args, std::ostream* err);
// The command line's "plot", with the words after "plot".
int KyvoPlotMain(const std::vector<std::string>* args, std::ostream* err);
int KyvoHistoryMain(const std::vector<std::string>* args, std::ostream* out, std::ostream* err);
}

// The module's file: beside the program (the build tree) or in the parts
// folder KYVO_PARTS_DIR (lib/<architecture>/kyvopdf) beside the program's bin
// folder (installed).
inline constexpr const char* WindowPartFileName = "kyvopdf-window.so";

using TWindowMain = int (*)(int, char**);
using TReportMain = int (*)(const std::vector<std::string>*, std::ostream*);
using THistoryMain = int (*)(const std::vector<std::string>*, std::ostream*, std::ostream*);

// Loads the module and looks up an entry point; null with the reason when the
// module cannot be loaded.
void* LoadWindowPartSymbol(const char* name, std::string& reason);

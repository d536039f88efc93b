#pragma once

// The command line's "plot": the graph of a calc question into an SVG, PNG or
// PDF file, without a display. The graph is the one the window and the answer
// report draw (plot/GraphPainter.h).

#include <iosfwd>
#include <string>
#include <vector>

// The graph's size when none is given, in pixels of 1/96 inch.
inline constexpr int DefaultPlotWidth = 800;
inline constexpr int DefaultPlotHeight = 500;

// Runs "plot" with its arguments (the words after "plot") and returns the exit
// code: 0 written; 1 usage error or a file that cannot be written (nothing is
// left behind); 2 input rejected, or a question without a graph; 3 arithmetic
// error. Messages go to err.
int RunPlotCommand(const std::vector<std::string>& args, std::ostream& err);

#pragma once

// A graph written into an SVG, PNG or PDF file, whole or not at all: the
// command line's "plot" and the graph window's Save... write through here.

#include <QByteArray>
#include <QString>
#include <optional>

#include "plot/GraphPainter.h"

struct GraphModel;

enum class GraphFileFormat { Svg, Png, Pdf };

struct GraphFileOptions {
  GraphFileFormat format = GraphFileFormat::Png;
  // The size in pixels of 1/96 inch; a PNG has dpi / 96 times as many.
  int width = 800, height = 500;
  int dpi = 96;  // PNG only; SVG and PDF are vectors
  GraphStyle style;
};

// The look of a graph in a file when nothing else is asked for: 9-point
// Liberation Sans (Arial's metric twin), black on white, navy shading.
GraphStyle DefaultFileGraphStyle();

// Writes the file; on failure nothing is left behind (a file already there
// stays as it was) and error says why.
bool WriteGraphFile(const GraphModel& model, const QString& path, const GraphFileOptions& options, QString& error);

// The file's content in memory (for the clipboard too), or nothing with the
// reason in error.
std::optional<QByteArray> GraphFileContent(const GraphModel& model, const GraphFileOptions& options, QString& error);

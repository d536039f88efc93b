#pragma once

// Painting into an SVG document. Qt SVG is needed for nothing else, so the
// calculator window does not load it at start: its part loads the SVG part
// (kyvopdf-svg.so) with the first SVG it writes. Other programs link the
// painting in.

#include <QString>
#include <functional>

class QIODevice;
class QPaintDevice;
class QSize;

class TSvgPainting {
 public:
  virtual ~TSvgPainting() = default;

  // Why no SVG can be written; empty when it can.
  virtual QString Unavailable() = 0;

  // Writes to out an SVG document of the size (in 1/96 inch, its view box
  // the same) with the title and description as given (QSvgGenerator writes
  // them as they are: escape them first), drawn by paint. False when paint
  // says the drawing failed or SVG is unavailable.
  virtual bool Paint(QIODevice& out, const QSize& size, const QString& title, const QString& description,
                     const std::function<bool(QPaintDevice&)>& paint) = 0;
};

// The painting of this program: linked in, or loaded as the SVG part.
TSvgPainting& SvgPainting();

// The SVG part's entry point; its file sits beside the window part.
extern "C" TSvgPainting* KyvoSvgPainting();
inline constexpr const char* SvgPartFileName = "kyvopdf-svg.so";

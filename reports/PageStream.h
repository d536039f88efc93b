#pragma once

// The finished pages of a report: for each page the list of what is drawn on
// it (text runs, lines, filled rectangles, and the polygons and polylines of
// drawings such as graphs), in inches from the paper's top left corner. A report is recorded once into a stream; the preview, the
// printer and the PDF writer all play the same stream.

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// A font as a report names it. The face is the name the report uses
// ("Arial"); the page painter and the measurements map it to its metric twin.
struct TReportFont {
  QString face = QStringLiteral("Arial");
  double points = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool operator==(const TReportFont&) const = default;
};

struct TPageItem {
  enum Kind { Text, Line, Fill, Shape };
  Kind kind = Text;
  // Text: the start of the baseline. Line: the start. Fill: the rectangle.
  QPointF at;
  QPointF to;     // Line: the end
  QRectF rect;    // Fill
  double pen = 0; // Line, Shape: the pen width in inches (0: the thinnest line)
  int shade = 0;  // Fill: per cent of black (0 white, 100 black)
  int font = -1;  // Text: index into TPageStream::Fonts
  QString text;   // Text
  // Text, Line and a Shape's outline: the colour.
  QColor colour = Qt::black;
  // Shape: a polygon (closed) or a polyline, filled with fill when that is
  // valid, outlined with the pen when outline is set.
  QPolygonF points;
  bool closed = false;
  QColor fill;
  bool outline = false;
  Qt::PenStyle penStyle = Qt::SolidLine;
};

struct TStreamPage {
  std::vector<TPageItem> items;
};

class TPageStream {
 public:
  // Paper size in inches (portrait width and height as the report saw them).
  QSizeF PageSize{8.5, 11};
  std::vector<TReportFont> Fonts;
  std::vector<TStreamPage> Pages;
  // Print settings recorded when the report was generated.
  int Copies = 1;
  bool CollateCopies = false;
  bool DuplexPrinting = false;

  int PageCount() const { return static_cast<int>(Pages.size()); }
  // The index of the font in Fonts, added when new.
  int FontIndex(const TReportFont& font);
  void Clear();

  // The texts of page n (1-based) in drawing order, for tests and text
  // extraction.
  QStringList PageTexts(int page) const;
};

#pragma once

// Paints one page of a page stream onto any painter: the preview's widget,
// a printer or a PDF writer. Everything is drawn as vectors and text, so a
// page is sharp at every scale.

#include <QPointF>

class QPainter;
class TPageStream;

// Paints page `page` (1-based) with its top left corner at origin (in the
// painter's current coordinates), at pixelsPerInch painter units per inch.
// Lines are at least one painter unit wide. The paper itself is not filled.
void PaintPage(QPainter& painter, const TPageStream& stream, int page, double pixelsPerInch,
               QPointF origin = QPointF());

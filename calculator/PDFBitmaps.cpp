#include "calculator/PDFBitmaps.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRectF>

#include <cmath>

#include "engine/Kinds.h"

namespace {

// Room for the labels under the axis and a margin at the top: the picture box
// is a little lower than the pictures and cuts a few rows off each edge.
constexpr int LabelTop = PDFAxisY + 2;
constexpr int LabelHeight = 12;

// The bell: a normal density drawn from ChartLeft to ChartRight, its peak
// CurvePeak pixels above the axis.
constexpr double ChartLeft = 6.0;
constexpr double ChartRight = 144.0;
constexpr double CurveSigma = 21.0;
constexpr double CurvePeak = 64.0;

// The bars: DiscreteBarCount bars DiscreteBarWidth wide, a gap between them.
constexpr int BarPitch = 12;
constexpr int FirstBarLeft = (PDFBitmapWidth - (DiscreteBarCount * BarPitch - (BarPitch - DiscreteBarWidth))) / 2;
// Heights of the bars in pixels: a binomial-looking hump, a little skewed,
// every bar tall enough to show its colour.
constexpr int BarHeights[DiscreteBarCount] = {9, 16, 28, 43, 56, 62, 57, 45, 31, 19, 10};

QColor Colour(QRgb rgb) { return QColor::fromRgba(rgb); }

// A continuous picture's density: its height in pixels above the axis at
// column x, and the columns of the bounds.
struct CurveShape {
  double (*height)(double x);
  int ax, bx;
};

// The bell: a normal density.
double BellHeight(double x) {
  const double z = (x - ContinuousCentreX) / CurveSigma;
  return CurvePeak * std::exp(-0.5 * z * z);
}

// The skewed density: a chi-square with five degrees of freedom,
// t^1.5 e^(-t/2), from t = 0 at the chart's left end to t = 15 at its right
// end, where it is all but down on the axis.
double SkewedHeight(double x) {
  constexpr double Shape = 1.5;
  constexpr double Mode = 2 * Shape;  // of t^Shape e^(-t/2)
  constexpr double Scale = (SkewedPeakX - ChartLeft) / Mode;  // pixels per unit of t
  const double t = (x - ChartLeft) / Scale;
  if (t <= 0) return 0;
  return CurvePeak * std::pow(t / Mode, Shape) * std::exp(-(t - Mode) / 2);
}

// The flat density: level between its two ends, at two thirds of the peak.
double FlatHeight(double x) { return x >= FlatLeftX && x <= FlatRightX ? CurvePeak * 2 / 3 : 0; }

constexpr CurveShape Bell{BellHeight, ContinuousAX, ContinuousBX};
constexpr CurveShape Skewed{SkewedHeight, SkewedAX, SkewedBX};
constexpr CurveShape Flat{FlatHeight, ContinuousAX, ContinuousBX};

double CurveY(const CurveShape& shape, double x) { return PDFAxisY - shape.height(x); }

// The area between the curve and the axis, from x0 to x1.
QPainterPath AreaUnderCurve(const CurveShape& shape, double x0, double x1) {
  QPainterPath path;
  path.moveTo(x0, PDFAxisY);
  constexpr double step = 0.5;
  for (double x = x0; x < x1; x += step) path.lineTo(x, CurveY(shape, x));
  path.lineTo(x1, CurveY(shape, x1));
  path.lineTo(x1, PDFAxisY);
  path.closeSubpath();
  return path;
}

QPainterPath Curve(const CurveShape& shape) {
  QPainterPath path;
  path.moveTo(ChartLeft, CurveY(shape, ChartLeft));
  for (double x = ChartLeft + 0.5; x <= ChartRight; x += 0.5) path.lineTo(x, CurveY(shape, x));
  return path;
}

QFont LabelFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// The axis across the chart, a tick at each bound and the bound's label
// centred under the tick.
void DrawAxisAndLabels(QPainter& painter, int ax, int bx, bool withB) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(2, PDFAxisY, PDFBitmapWidth - 4, 1), Colour(PDFOutlineColour));
  painter.setFont(LabelFont());
  painter.setPen(Colour(PDFOutlineColour));
  const auto mark = [&](int x, const QString& label) {
    painter.fillRect(QRect(x, PDFAxisY + 1, 1, 2), Colour(PDFOutlineColour));
    painter.drawText(QRect(x - 8, LabelTop, 17, LabelHeight), Qt::AlignHCenter | Qt::AlignTop, label);
  };
  mark(ax, QStringLiteral("A"));
  if (withB) mark(bx, QStringLiteral("B"));
}

QImage NewChart() {
  QImage image(PDFBitmapWidth, PDFBitmapHeight, QImage::Format_RGB32);
  image.fill(Colour(PDFBackgroundColour));
  return image;
}

// Continuous pictures. The shaded part of a tail or middle ends half a pixel
// before the bound's column and resumes half a pixel after it; the column
// itself carries a navy line from the axis to the curve.
enum class ContinuousShape { Point, LeftTail, RightTail, Between, Outside };

QImage ContinuousPicture(const CurveShape& curve, ContinuousShape shape) {
  QImage image = NewChart();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);

  painter.setBrush(Colour(PDFPlainColour));
  painter.drawPath(AreaUnderCurve(curve, ChartLeft, ChartRight));

  const double a = curve.ax, b = curve.bx;
  painter.setBrush(Colour(PDFShadeColour));
  switch (shape) {
    case ContinuousShape::Point:
      break;
    case ContinuousShape::LeftTail:
      painter.drawPath(AreaUnderCurve(curve, ChartLeft, a));
      break;
    case ContinuousShape::RightTail:
      painter.drawPath(AreaUnderCurve(curve, a + 1, ChartRight));
      break;
    case ContinuousShape::Between:
      painter.drawPath(AreaUnderCurve(curve, a + 1, b));
      break;
    case ContinuousShape::Outside:
      painter.drawPath(AreaUnderCurve(curve, ChartLeft, a));
      painter.drawPath(AreaUnderCurve(curve, b + 1, ChartRight));
      break;
  }

  const bool withB = shape == ContinuousShape::Between || shape == ContinuousShape::Outside;
  const auto boundLine = [&](double x, const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(x + 0.5, PDFAxisY), QPointF(x + 0.5, CurveY(curve, x + 0.5)));
    painter.setPen(Qt::NoPen);
  };
  if (shape == ContinuousShape::Point) {
    // P(X = A) has no area: only the line at A, with a dot where it meets the curve.
    boundLine(a, Colour(PDFShadeColour), 3.0);
    painter.setBrush(Colour(PDFShadeColour));
    painter.drawEllipse(QPointF(a + 0.5, CurveY(curve, a + 0.5)), 3.0, 3.0);
  } else {
    boundLine(a, Colour(PDFOutlineColour), 1.0);
    if (withB) boundLine(b, Colour(PDFOutlineColour), 1.0);
  }

  QPen curvePen(Colour(PDFOutlineColour), 1.6);
  curvePen.setJoinStyle(Qt::RoundJoin);
  curvePen.setCapStyle(Qt::RoundCap);
  painter.setPen(curvePen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(Curve(curve));

  DrawAxisAndLabels(painter, curve.ax, curve.bx, withB);
  return image;
}

// Whether the value v is in range type k with the bounds a and b.
bool InRange(int k, int v, int a, int b) {
  switch (k) {
    case XEqA: return v == a;
    case XLtA: return v < a;
    case XLeA: return v <= a;
    case XGtA: return v > a;
    case XGeA: return v >= a;
    case ALtXLtB: return a < v && v < b;
    case ALtXLeB: return a < v && v <= b;
    case ALeXLtB: return a <= v && v < b;
    case ALeXLeB: return a <= v && v <= b;
    case XLtAOrXGtB: return v < a || v > b;
    case XLtAOrXGeB: return v < a || v >= b;
    case XLeAOrXGtB: return v <= a || v > b;
    case XLeAOrXGeB: return v <= a || v >= b;
    default: return false;
  }
}

QImage DiscretePicture(int range) {
  QImage image = NewChart();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int bar = 0; bar < DiscreteBarCount; ++bar) {
    const int left = FirstBarLeft + bar * BarPitch;
    const int top = PDFAxisY - BarHeights[bar];
    const QRect outline(left, top, DiscreteBarWidth, BarHeights[bar]);
    const bool shaded = InRange(range, bar, DiscreteBarA, DiscreteBarB);
    painter.fillRect(outline, Colour(PDFOutlineColour));
    painter.fillRect(outline.adjusted(1, 1, -1, 0), Colour(shaded ? PDFShadeColour : PDFPlainColour));
  }
  DrawAxisAndLabels(painter, DiscreteBarX(DiscreteBarA), DiscreteBarX(DiscreteBarB), UsesBoundB(range));
  return image;
}

// The Calculate button: a small calculator whose display shows a bell curve.
QImage CalcButtonPicture() {
  QImage image(CalcButtonBitmapSize, CalcButtonBitmapSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);

  const QColor navy = Colour(PDFOutlineColour);
  // Body.
  QLinearGradient body(0, 0, 32, 32);
  body.setColorAt(0.0, QColor(0x7F, 0xA7, 0xCF));
  body.setColorAt(1.0, QColor(0x3E, 0x6A, 0x9A));
  painter.setPen(QPen(navy, 1.0));
  painter.setBrush(body);
  painter.drawRoundedRect(QRectF(4.5, 0.5, 23, 31), 3, 3);

  // Display with a bell curve.
  painter.setPen(QPen(navy, 1.0));
  painter.setBrush(QColor(0xE6, 0xF4, 0xEA));
  painter.drawRect(QRectF(7.5, 3.5, 17, 9));
  QPainterPath bell;
  for (int i = 0; i <= 30; ++i) {
    const double x = 9.0 + 14.0 * i / 30.0;
    const double z = (x - 16.0) / 2.6;
    const double y = 11.0 - 6.0 * std::exp(-0.5 * z * z);
    if (i == 0) bell.moveTo(x, y);
    else bell.lineTo(x, y);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Colour(PDFShadeColour).darker(130), 1.3));
  painter.drawPath(bell);

  // Keys: three rows of three, the last column in the shade colour.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QRect key(8 + column * 6, 15 + row * 5, 5, 4);
      painter.fillRect(key, navy);
      painter.fillRect(key.adjusted(1, 1, -1, -1), column == 2 ? QColor(0xF5, 0xC2, 0x42) : QColor(Qt::white));
    }
  }
  return image;
}

}  // namespace

int DiscreteBarX(int bar) { return FirstBarLeft + bar * BarPitch + DiscreteBarWidth / 2; }

QImage CreatePDFBitmap(int index) {
  static constexpr ContinuousShape shapes[] = {ContinuousShape::Point, ContinuousShape::LeftTail,
                                               ContinuousShape::RightTail, ContinuousShape::Between,
                                               ContinuousShape::Outside};
  if (index >= 0 && index < CalcButtonBitmap) return ContinuousPicture(Bell, shapes[index]);
  if (index == CalcButtonBitmap) return CalcButtonPicture();
  if (index >= FirstDiscreteBitmap && index < FirstSkewedBitmap) return DiscretePicture(index - FirstDiscreteBitmap);
  if (index >= FirstSkewedBitmap && index < FirstFlatBitmap)
    return ContinuousPicture(Skewed, shapes[index - FirstSkewedBitmap]);
  if (index >= FirstFlatBitmap && index < PDFBitmapCount) return ContinuousPicture(Flat, shapes[index - FirstFlatBitmap]);
  return {};
}

QList<QImage> CreatePDFBitmaps() {
  QList<QImage> pictures;
  pictures.reserve(PDFBitmapCount);
  for (int index = 0; index < PDFBitmapCount; ++index) pictures.append(CreatePDFBitmap(index));
  return pictures;
}

int PDFBitmapIndex(int distribution, int range) {
  const DistributionRow* row = FindDistribution(distribution);
  if (!row || !IsRangeType(range)) return -1;
  if (row->picture == PictureShape::Bars) return FirstDiscreteBitmap + range;
  const int first = row->picture == PictureShape::Skewed ? FirstSkewedBitmap
                    : row->picture == PictureShape::Flat ? FirstFlatBitmap
                                                          : 0;
  if (range == XEqA) return first;
  if (range <= XLeA) return first + 1;
  if (range <= XGeA) return first + 2;
  if (IsBetweenRange(range)) return first + 3;
  return first + 4;
}

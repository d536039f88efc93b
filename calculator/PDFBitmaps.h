#pragma once

// The calculator window's picture list: what the picture box beside the
// answer shows for each distribution and range type, and the picture of the
// Calculate button.
//
//   0 to 4   a continuous distribution (150 x 100): 0 the single point A,
//            1 the left tail up to A, 2 the right tail from A, 3 the area
//            between A and B, 4 both tails outside A and B
//   5        the Calculate button (32 x 32, transparent background)
//   6 to 18  a discrete distribution as a bar chart (150 x 100), picture
//            6 + k for range type k, the bars of the range shaded
//   19 to 23 a skewed density starting at 0 (chi-square, F), the shapes of
//            0 to 4 in the same order
//   24 to 28 a flat density between two ends, the same shapes
//
// The pictures draw text (the bound labels "A" and "B"), so a QGuiApplication
// must exist when they are made; the offscreen platform is enough.

#include <QImage>
#include <QList>
#include <QRgb>

inline constexpr int PDFBitmapCount = 29;
inline constexpr int CalcButtonBitmap = 5;
inline constexpr int FirstDiscreteBitmap = 6;
inline constexpr int FirstSkewedBitmap = 19;
inline constexpr int FirstFlatBitmap = 24;

inline constexpr int PDFBitmapWidth = 150;
inline constexpr int PDFBitmapHeight = 100;
inline constexpr int CalcButtonBitmapSize = 32;

// The baseline of every chart is this pixel row; areas and bars stand on it
// (they end on the row above) and the labels "A" and "B" sit under it.
inline constexpr int PDFAxisY = 80;

// The continuous pictures: the bell's centre column and the columns of the
// bounds A and B. The shaded area of a tail or of the middle ends at the
// bound's column; that column carries the bound's own line.
inline constexpr int ContinuousCentreX = 75;
inline constexpr int ContinuousAX = 55;
inline constexpr int ContinuousBX = 95;
// The skewed pictures: the density rises from 0 at the left end of the chart
// to its peak at SkewedPeakX and falls slowly to the right; A just right of
// the peak, B out in the right tail.
inline constexpr int SkewedPeakX = 34;
inline constexpr int SkewedAX = 40;
inline constexpr int SkewedBX = 90;
// The flat pictures: the density is level from FlatLeftX to FlatRightX.
inline constexpr int FlatLeftX = 25;
inline constexpr int FlatRightX = 125;

// The discrete pictures: bars for the values 0 .. DiscreteBarCount - 1; A and
// B are the same values in all thirteen pictures.
inline constexpr int DiscreteBarCount = 11;
inline constexpr int DiscreteBarA = 3;
inline constexpr int DiscreteBarB = 7;
inline constexpr int DiscreteBarWidth = 9;
// The centre column of a bar (0 .. DiscreteBarCount - 1).
int DiscreteBarX(int bar);

// The colours of the charts. P(X = A) on a continuous curve, which has no
// area, is a line at A in the shade colour.
inline constexpr QRgb PDFBackgroundColour = 0xFFFFFFFF; // around the chart
inline constexpr QRgb PDFPlainColour = 0xFFE3ECF5;      // area under the curve and bars outside the range
inline constexpr QRgb PDFShadeColour = 0xFF2E86A8;      // area and bars of the range
inline constexpr QRgb PDFOutlineColour = 0xFF000080;    // curve, bar outlines, axis and labels

// The pictures, index = picture number. Pictures 0 to 4 and 6 to 18 are
// QImage::Format_RGB32, picture 5 is QImage::Format_ARGB32.
QList<QImage> CreatePDFBitmaps();
// One of them; a null image for a number outside 0 .. PDFBitmapCount - 1.
QImage CreatePDFBitmap(int index);

// The picture for a distribution kind and a range type (0 .. 12), by the
// picture shape of the kind's row: the bar chart of the range for a discrete
// distribution, the skewed picture of the range's shape for a skewed one,
// else the bell's. -1 for a kind or range out of range.
int PDFBitmapIndex(int distribution, int range);

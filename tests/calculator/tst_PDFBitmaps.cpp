#include "calculator/PDFBitmaps.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QString>

#include <string>
#include <vector>

namespace {

const QList<QImage>& Pictures() {
  static const QList<QImage> pictures = CreatePDFBitmaps();
  return pictures;
}

// '#' where the pixel is in the shade colour, '-' where it is in the plain
// colour, '?' for anything else.
char Kind(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  if (pixel == PDFShadeColour) return '#';
  if (pixel == PDFPlainColour) return '-';
  return '?';
}

// Whether anything but the background is drawn in the box.
bool HasInk(const QImage& image, const QRect& box) {
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (image.pixel(x, y) != PDFBackgroundColour) return true;
  return false;
}

// The label strip under the axis, around column x.
QRect LabelBox(int x) { return QRect(x - 4, PDFAxisY + 4, 9, 10); }

TEST(PDFBitmaps, CountSizesAndFormats) {
  const QList<QImage>& pictures = Pictures();
  ASSERT_EQ(pictures.size(), PDFBitmapCount);
  for (int i = 0; i < PDFBitmapCount; ++i) {
    SCOPED_TRACE(i);
    const QImage& picture = pictures[i];
    if (i == CalcButtonBitmap) {
      EXPECT_EQ(picture.size(), QSize(32, 32));
      EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    } else {
      EXPECT_EQ(picture.size(), QSize(150, 100));
      EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    }
  }
}

TEST(PDFBitmaps, CalcButtonPictureIsOpaqueOnATransparentGround) {
  const QImage& picture = Pictures()[CalcButtonBitmap];
  for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
    EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << corner.x() << "," << corner.y();
  EXPECT_EQ(qAlpha(picture.pixel(16, 16)), 255);
}

TEST(PDFBitmaps, IndexFollowsDistributionAndRange) {
  struct Case {
    int distribution, range, index;
  };
  const Case cases[] = {
      // Binomial and Poisson: the bar chart of the range type.
      {2, 0, 6},   {2, 7, 13},  {2, 12, 18}, {3, 1, 7},  {3, 9, 15},
      // The continuous kinds: the shape of the range.
      {0, 0, 0},   {0, 1, 1},   {0, 2, 1},   {0, 3, 2},  {0, 4, 2},
      {0, 5, 3},   {0, 8, 3},   {0, 9, 4},   {0, 12, 4}, {1, 6, 3},
      {4, 7, 3},   {5, 10, 4},  {5, 0, 0},   {1, 3, 2},  {4, 2, 1},
      // The inverse t takes the bell; chi-square, F and their inverses the
      // skewed density.
      {8, 0, 0},   {8, 6, 3},   {8, 12, 4},
      {6, 0, 19},  {6, 2, 20},  {7, 4, 21},  {7, 5, 22}, {9, 11, 23}, {10, 1, 20}, {10, 8, 22},
      // The uniform its flat density; the log-normal the skewed one, the
      // geometric the bars.
      {11, 0, 24}, {11, 5, 27},  {12, 3, 21}, {18, 4, 10},
      // Out of range.
      {-1, 0, -1}, {21, 0, -1}, {0, -1, -1}, {2, 13, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PDFBitmapIndex(c.distribution, c.range), c.index)
        << "distribution " << c.distribution << ", range " << c.range;
}

// The patterns below are written for these bounds.
static_assert(DiscreteBarCount == 11 && DiscreteBarA == 3 && DiscreteBarB == 7);

TEST(PDFBitmaps, DiscreteBarsOfTheRangeAreShaded) {
  // Bars 0 .. 10; A is bar 3, B is bar 7.
  const char* const expected[13] = {
      "---#-------",  // P(X = A)
      "###--------",  // P(X < A)
      "####-------",  // P(X <= A)
      "----#######",  // P(X > A)
      "---########",  // P(X >= A)
      "----###----",  // P(A < X < B)
      "----####---",  // P(A < X <= B)
      "---####----",  // P(A <= X < B)
      "---#####---",  // P(A <= X <= B)
      "###-----###",  // P(X < A or X > B)
      "###----####",  // P(X < A or X >= B)
      "####----###",  // P(X <= A or X > B)
      "####---####",  // P(X <= A or X >= B)
  };
  for (int k = 0; k < 13; ++k) {
    const QImage& picture = Pictures()[6 + k];
    std::string seen;
    for (int bar = 0; bar < DiscreteBarCount; ++bar) seen += Kind(picture, DiscreteBarX(bar), PDFAxisY - 4);
    EXPECT_EQ(seen, expected[k]) << "range type " << k;
  }
}

// The first picture of each continuous set with its bounds' columns.
struct ContinuousSet {
  int first, ax, bx;
};
const ContinuousSet ContinuousSets[] = {{0, ContinuousAX, ContinuousBX}, {FirstSkewedBitmap, SkewedAX, SkewedBX}};

TEST(PDFBitmaps, ContinuousAreaFollowsTheRange) {
  const char* const expected[5] = {
      "----",  // P(X = A) has no area
      "#---",  // left tail up to A
      "-###",  // right tail from A
      "-##-",  // between A and B
      "#--#",  // outside A and B
  };
  for (const ContinuousSet& set : ContinuousSets) {
    // Columns just left and right of A and of B, low under the curve.
    const int columns[4] = {set.ax - 6, set.ax + 6, set.bx - 6, set.bx + 6};
    for (int shape = 0; shape < 5; ++shape) {
      std::string seen;
      for (const int x : columns) seen += Kind(Pictures()[set.first + shape], x, PDFAxisY - 4);
      EXPECT_EQ(seen, expected[shape]) << "picture " << set.first + shape;
    }
  }
}

TEST(PDFBitmaps, SinglePointIsALineAtA) {
  for (const ContinuousSet& set : ContinuousSets) {
    const QImage& point = Pictures()[set.first];
    const QImage& leftTail = Pictures()[set.first + 1];
    for (const int y : {PDFAxisY - 2, PDFAxisY - 30}) {
      EXPECT_EQ(point.pixel(set.ax, y), PDFShadeColour) << set.first << " " << y;
      EXPECT_NE(leftTail.pixel(set.ax, y), PDFShadeColour) << set.first << " " << y;
    }
  }
}

// The skewed density starts on the axis at the left end, peaks left of the
// middle and has a long right tail; the bell stands in the middle.
TEST(PDFBitmaps, SkewedDensityLeansLeft) {
  // The highest row of plain area (under the curve) in column x.
  const auto top = [](const QImage& image, int x) {
    for (int y = 0; y < PDFAxisY; ++y)
      if (image.pixel(x, y) == PDFPlainColour) return PDFAxisY - y;
    return 0;
  };
  const QImage& skewed = Pictures()[FirstSkewedBitmap];
  const QImage& bell = Pictures()[0];
  int peakColumn = 0;
  for (int x = 0; x < PDFBitmapWidth; ++x)
    if (top(skewed, x) > top(skewed, peakColumn)) peakColumn = x;
  EXPECT_NEAR(peakColumn, SkewedPeakX, 3);
  EXPECT_LT(top(skewed, 8), 10);  // rising from the axis
  // Steep on the left, slow on the right; the bell is the same both sides.
  EXPECT_LT(2 * top(skewed, peakColumn - 24), top(skewed, peakColumn + 24));
  EXPECT_GT(top(skewed, SkewedBX), 8);
  EXPECT_NEAR(top(bell, ContinuousCentreX - 30), top(bell, ContinuousCentreX + 30), 1);
}

TEST(PDFBitmaps, BoundsAreLabelledUnderTheAxis) {
  for (int picture = 0; picture < PDFBitmapCount; ++picture) {
    if (picture == CalcButtonBitmap) continue;
    SCOPED_TRACE(picture);
    const bool flat = picture >= FirstFlatBitmap;
    const bool skewed = picture >= FirstSkewedBitmap && !flat;
    const bool discrete = picture >= FirstDiscreteBitmap && picture < FirstSkewedBitmap;
    const int shape = flat ? picture - FirstFlatBitmap : skewed ? picture - FirstSkewedBitmap : picture;
    const bool twoBounds = discrete ? picture - FirstDiscreteBitmap >= 5 : shape >= 3;
    const int ax = discrete ? DiscreteBarX(DiscreteBarA) : skewed ? SkewedAX : ContinuousAX;
    const int bx = discrete ? DiscreteBarX(DiscreteBarB) : skewed ? SkewedBX : ContinuousBX;
    const QImage& image = Pictures()[picture];
    EXPECT_TRUE(HasInk(image, LabelBox(ax)));
    EXPECT_EQ(HasInk(image, LabelBox(bx)), twoBounds);
    // Nothing else is written under the axis.
    EXPECT_FALSE(HasInk(image, LabelBox((ax + bx) / 2)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing text needs a QGuiApplication; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

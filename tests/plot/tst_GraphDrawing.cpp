// The graph's layout with real fonts, and its painting: no text overlaps
// another or leaves the rectangle at any size from 240 × 160 up, and what is
// painted is where the layout says.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plot/GraphLayout.h"
#include "plot/GraphModel.h"
#include "plot/GraphPainter.h"
#include "tests/support/QuestionFixture.h"

namespace {

using namespace question_fixture;

GraphModel ModelOf(const Question& q, int decimals = 7) { return MakeGraphModel({q, EvaluateQuestion(q), decimals}); }

QFont GraphFont(double points) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(points);
  return font;
}

// Questions whose graphs crowd their labels: long numbers, bounds close to
// each other and to the mean, far bounds with stretches of their own.
std::vector<std::pair<std::string, GraphModel>> CrowdedModels() {
  return {
      {"normal outside", ModelOf(Make(Normal, XLtAOrXGtB, F(0), F(1), F(-1.5L), F(2)))},
      {"bounds on the mean", ModelOf(Make(Normal, ALeXLeB, F(0), F(1), F(-0.01L), F(0.01L)), 10)},
      {"large numbers", ModelOf(Make(Normal, ALtXLtB, F(123456789), F(1000), F(123455000), F(123458000)), 10)},
      {"sd 1e-5", ModelOf(Make(Normal, XLeA, F(5), F(1e-5L), F(5.00001L)), 10)},
      {"far both sides", ModelOf(Make(Normal, XLeAOrXGeB, F(0), F(1), F(-1e6L), F(40)))},
      {"inverse fix B", ModelOf(Make(InverseNormal, ALtXLtB, F(100), F(15), F(0.4L), F(110), FixB))},
      {"binomial 20", ModelOf(Make(Binomial, XLeA, F(0.5L), I(20), I(7)))},
      {"binomial 1e6", ModelOf(Make(Binomial, ALtXLeB, F(0.5L), I(1000000), I(499000), I(500010)))},
      {"poisson 1e6 far", ModelOf(Make(Poisson, XGeA, F(1e6L), {}, I(2000000000)))},
      {"exponential", ModelOf(Make(Exponential, ALtXLeB, F(2), {}, F(1), F(3)))},
      {"student t 1", ModelOf(Make(StudentT, XGtA, I(1), {}, F(2)))},
  };
}

TEST(GraphLayout, NoTextOverlapsOrLeavesTheRectangle) {
  QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);  // 96 dots per inch
  const GraphFontMetrics metrics(GraphFont(9), &device);
  const QSizeF sizes[] = {{240, 160}, {260, 400}, {320, 200}, {480, 160}, {800, 500}, {1200, 300}, {4000, 2500}};
  for (const auto& [name, model] : CrowdedModels()) {
    ASSERT_TRUE(model.drawable) << name;
    for (const QSizeF& size : sizes) {
      SCOPED_TRACE(name + " at " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
      const QRectF area(QPointF(7, 11), size);
      const GraphLayout layout = LayOutGraph(model, area, metrics);
      const std::vector<GraphText> texts = layout.Texts();
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const GraphText& t = texts[i];
        EXPECT_FALSE(t.text.isEmpty());
        EXPECT_TRUE(area.contains(t.box)) << t.text.toStdString();
        EXPECT_NEAR(t.upwards ? t.box.height() : t.box.width(), metrics.Width(t.text, t.bold), 1e-9);
        for (std::size_t j = 0; j < i; ++j)
          EXPECT_FALSE(t.box.intersects(texts[j].box)) << t.text.toStdString() << " on " << texts[j].text.toStdString();
        // Nothing written over the plot.
        EXPECT_FALSE(t.box.intersects(layout.plot)) << t.text.toStdString();
      }
      EXPECT_TRUE(area.contains(layout.plot));
      EXPECT_GT(layout.plot.height(), size.height() / 5);
      // The answer is there, and the main stretch has ticks (a far one may
      // have no room for its long numbers).
      EXPECT_FALSE(layout.answer.empty());
      const auto widest = std::max_element(model.panels.begin(), model.panels.end(),
                                           [](const auto& a, const auto& b) { return a.share < b.share; });
      const auto main = layout.panels[static_cast<std::size_t>(widest - model.panels.begin())];
      const auto onMain = std::count_if(layout.ticks.begin(), layout.ticks.end(), [&](const auto& t) {
        return t.x >= main.first && t.x <= main.second;
      });
      EXPECT_GE(onMain, size.width() >= 800 ? 3 : 1);
      for (const GraphLayout::MarkerPlace& m : layout.markers) {
        EXPECT_GE(m.x, layout.plot.left());
        EXPECT_LE(m.x, layout.plot.right());
      }
      for (std::size_t i = 0; i < model.panels.size(); ++i) {
        EXPECT_NEAR(layout.X(static_cast<int>(i), model.panels[i].from), layout.panels[i].first, 1e-6);
        EXPECT_NEAR(layout.X(static_cast<int>(i), model.panels[i].to), layout.panels[i].second, 1e-6);
      }
    }
  }
}

// The tick labels of both axes: on values X can take, each different, each
// showing a significant digit, in one form per axis; a bar labelled each
// where there is room.
TEST(GraphLayout, TickLabelsThatRead) {
  QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
  const GraphFontMetrics metrics(GraphFont(9), &device);
  const struct {
    const char* name;
    Question question;
    const char* firstTick;  // the first label of the x-axis
  } cases[] = {
      {"Poisson 0.01", Make(Poisson, XGeA, F(0.01L), {}, I(1)), "0"},
      {"binomial n 3", Make(Binomial, XLeA, F(0.5L), I(3), I(1)), "0"},
      {"binomial p 1", Make(Binomial, XLeA, F(1), I(10), I(10)), "10"},
      {"binomial n 0", Make(Binomial, XLeA, F(0.5L), I(0), I(0)), "0"},
      {"chi-square 0.001", Make(ChiSquare, XLeA, F(0.001L), {}, F(1e-30L)), "0"},
      {"exponential 1e-6", Make(Exponential, XLeA, F(1e-6L), {}, F(1e-6L)), "0"},
      {"normal 1e12", Make(Normal, XLeA, F(2e12L), F(1e11L), F(2e12L)), nullptr},
      {"normal 1e19", Make(Normal, XLeA, F(1e19L), F(1e18L), F(1e19L)), nullptr},
      {"binomial 20", Make(Binomial, XLeA, F(0.5L), I(20), I(7)), "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphModel model = ModelOf(c.question);
    ASSERT_TRUE(model.drawable) << model.reason.toStdString();
    const GraphLayout layout = LayOutGraph(model, QRectF(0, 0, 800, 500), metrics);
    ASSERT_FALSE(layout.ticks.empty());
    if (c.firstTick) EXPECT_EQ(layout.ticks.front().label.text, QString::fromLatin1(c.firstTick));
    for (const auto& labels : {[&] {
                                 QStringList x;
                                 for (const auto& t : layout.ticks) x << t.label.text;
                                 return x;
                               }(),
                               [&] {
                                 QStringList y;
                                 for (const auto& t : layout.valueTicks) y << t.label.text;
                                 return y;
                               }()}) {
      EXPECT_EQ(labels.size(), QSet<QString>(labels.begin(), labels.end()).size()) << labels.join(u' ').toStdString();
      // One form per axis: all scientific or none (0 is 0 in both).
      const auto scientific = std::count_if(labels.begin(), labels.end(), [](const QString& l) { return l.contains(u'E'); });
      const auto zeros = labels.count(QStringLiteral("0"));
      EXPECT_TRUE(scientific == 0 || scientific + zeros == labels.size()) << labels.join(u' ').toStdString();
    }
    for (const GraphLayout::TickPlace& t : layout.ticks) {
      // The value under the tick, back from the layout, on the support.
      for (std::size_t p = 0; p < model.panels.size(); ++p) {
        const auto [l, r] = layout.panels[p];
        if (t.x < l || t.x > r) continue;
        const double x = model.panels[p].from + (t.x - l) / layout.panelScale[p];
        EXPECT_GE(x, model.supportLow - 1e-9 * std::fabs(x)) << t.label.text.toStdString();
        EXPECT_LE(x, model.supportHigh + 1e-9 * std::fabs(x)) << t.label.text.toStdString();
        // A label that reads as zero stands at zero.
        if (!t.label.text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
          EXPECT_LE(std::fabs(x), 1e-6 * (model.panels[p].to - model.panels[p].from)) << t.label.text.toStdString();
      }
    }
    EXPECT_GE(layout.valueTicks.size(), 3u);
    EXPECT_EQ(layout.yTitle.text, model.discrete ? QStringLiteral("Probability") : QStringLiteral("Density"));
  }
  // Every bar of 21 has its label at this width.
  const GraphLayout bars = LayOutGraph(ModelOf(cases[8].question), QRectF(0, 0, 800, 500), metrics);
  EXPECT_EQ(bars.ticks.size(), 21u);
}

TEST(GraphLayout, RoomyGraphsLabelBoundsWithTheirValues) {
  QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
  const GraphFontMetrics metrics(GraphFont(9), &device);
  const GraphModel model = ModelOf(Make(Normal, XLtAOrXGtB, F(0), F(1), F(-1.5L), F(2)));
  GraphLayout layout = LayOutGraph(model, QRectF(0, 0, 800, 500), metrics);
  QStringList labels;
  for (const GraphLayout::MarkerPlace& m : layout.markers) labels << m.label.text;
  EXPECT_EQ(labels, (QStringList{"A = -1.5000000", "\u03bc = 0", "B = 2.0000000"}));
  ASSERT_EQ(layout.answer.size(), 1u);
  EXPECT_EQ(layout.answer[0].text, QStringLiteral("P(X < A or X > B) = 0.0895573"));
  EXPECT_TRUE(layout.answer[0].bold);
  QStringList ticks;
  for (const GraphLayout::TickPlace& t : layout.ticks) ticks << t.label.text;
  EXPECT_EQ(ticks, (QStringList{"-3", "-2", "-1", "0", "1", "2", "3"}));
  // The inverse normal's answer takes two lines where one is too narrow.
  const GraphModel inverse = ModelOf(Make(InverseNormal, ALtXLtB, F(100), F(15), F(0.4L), F(110), FixB));
  EXPECT_EQ(LayOutGraph(inverse, QRectF(0, 0, 800, 500), metrics).answer.size(), 1u);
  EXPECT_EQ(LayOutGraph(inverse, QRectF(0, 0, 240, 160), metrics).answer.size(), 2u);
}

// The colour of the image at a point, as 0xRRGGBB.
QRgb At(const QImage& image, QPointF p) { return image.pixel(p.toPoint()) & 0xFFFFFF; }

TEST(GraphPainter, PaintsWhereTheLayoutSays) {
  const GraphModel model = ModelOf(Make(Normal, ALtXLeB, F(0), F(1), F(-1), F(1)));
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    QImage image(static_cast<int>(800 * scale), static_cast<int>(500 * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(3780 * scale));
    image.setDotsPerMeterY(static_cast<int>(3780 * scale));
    GraphStyle style;
    style.font = GraphFont(9);
    style.shading = QColor(0xC0, 0x00, 0x00);
    const QRectF rect(0, 0, image.width(), image.height());
    {
      QPainter painter(&image);
      PaintGraph(painter, rect, model, style);
    }
    const GraphLayout layout = LayOutGraph(model, rect, GraphFontMetrics(style.font, &image));
    // Shaded between A and B under the curve, white over it and beyond.
    const double yHalf = layout.Y(0.1);
    EXPECT_EQ(At(image, {layout.X(0, 0.5), yHalf}), 0xECB3B3u);  // 30 % of the shading on white
    EXPECT_EQ(At(image, {layout.X(0, 1.5), yHalf}), 0xFFFFFFu);
    EXPECT_EQ(At(image, {layout.X(0, 0.5), layout.Y(0.39)}), 0xFFFFFFu);
    // The sizes follow the font: twice the resolution, twice the layout.
    EXPECT_NEAR(layout.plot.right(), 800 * scale - 14 * layout.unit, 1e-6);
    EXPECT_NEAR(layout.plot.left(), layout.yAxisX + 10 * layout.unit, 1e-6);
  }
  // Without an answer, the reason in the middle.
  QImage image(300, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    GraphStyle style;
    style.font = GraphFont(9);
    PaintGraph(painter, QRectF(0, 0, 300, 100), MakeGraphModel({}), style);
  }
  int outside = 0, inside = 0;
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 100; ++y) (y < 35 || y > 65 ? outside : inside) += qGray(image.pixel(x, y)) < 128;
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 20);
}

}  // namespace

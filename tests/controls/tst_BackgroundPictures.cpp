// Pictures drawn on a second thread: handed out once, as drawn, after their
// drawing ends; a name not started (or taken already) gives nothing, so the
// caller draws the picture itself.

#include <gtest/gtest.h>

#include <QPainter>
#include <atomic>
#include <chrono>
#include <thread>

#include "controls/BackgroundPictures.h"

namespace {

QImage Square(QColor colour) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.fillRect(QRect(2, 2, 4, 4), colour);
  return image;
}

}  // namespace

TEST(BackgroundPictures, HandedOutOnceAsDrawnWaitingForTheDrawing) {
  std::atomic<int> drawings = 0;
  DrawPicturesInBackground({
      {QStringLiteral("red"),
       [&drawings] {
         // Slow enough that the picture is asked for while it is drawn.
         std::this_thread::sleep_for(std::chrono::milliseconds(100));
         ++drawings;
         return Square(Qt::red);
       }},
      {QStringLiteral("blue"), [&drawings] { ++drawings; return Square(Qt::blue); }},
  });
  EXPECT_EQ(TakeBackgroundPicture(QStringLiteral("red")), Square(Qt::red));
  EXPECT_EQ(TakeBackgroundPicture(QStringLiteral("blue")), Square(Qt::blue));
  EXPECT_EQ(drawings, 2);

  // Taken: nothing more under the name, and starting it again draws nothing.
  EXPECT_TRUE(TakeBackgroundPicture(QStringLiteral("red")).isNull());
  DrawPicturesInBackground({{QStringLiteral("red"), [&drawings] { ++drawings; return Square(Qt::green); }}});
  EXPECT_TRUE(TakeBackgroundPicture(QStringLiteral("red")).isNull());
  EXPECT_EQ(drawings, 2);

  EXPECT_TRUE(TakeBackgroundPicture(QStringLiteral("never started")).isNull());

  // Asked for after the first drawings ended: drawn all the same.
  DrawPicturesInBackground({{QStringLiteral("green"), [&drawings] { ++drawings; return Square(Qt::green); }}});
  EXPECT_EQ(TakeBackgroundPicture(QStringLiteral("green")), Square(Qt::green));
  EXPECT_EQ(drawings, 3);
}

/*
 * Keeps a drawing function and the picture it returned: SetPicture stores the function and drops
 * the old result, and the next pixmap() call, from a paint or a caller, runs it once.
 */
#include "controls/PictureBox.h"

#include <QPainter>
#include <QStyle>

TPictureBox::TPictureBox(QWidget* owner) : QFrame(owner) {}

void TPictureBox::SetPicture(std::function<QPixmap()> draw) {
  draw_ = std::move(draw);
  drawn_ = QPixmap();
  isDrawn_ = false;
  update();
}

QPixmap TPictureBox::pixmap() const {
  if (!isDrawn_) {
    drawn_ = draw_ ? draw_() : QPixmap();
    // Set even when the result is null, so an empty picture is not drawn again at each paint.
    isDrawn_ = true;
  }
  return drawn_;
}

void TPictureBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const QPixmap picture = pixmap();
  if (picture.isNull()) return;
  // Placed as a label places its picture.
  QPainter painter(this);
  style()->drawItemPixmap(&painter, contentsRect(), Qt::AlignCenter, picture);
}

#pragma once

// A framed box with one picture in its middle. The picture is drawn when the
// box is first painted, so a window that is built and then shown pays for it
// while it appears, not before.

#include <QFrame>
#include <QPixmap>
#include <functional>

class TPictureBox : public QFrame {
  Q_OBJECT

 public:
  explicit TPictureBox(QWidget* owner = nullptr);

  // The picture to show from now on, drawn by draw when it is needed.
  void SetPicture(std::function<QPixmap()> draw);
  // The picture shown (drawn now if it was not yet).
  QPixmap pixmap() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<QPixmap()> draw_;
  mutable QPixmap drawn_;
  mutable bool isDrawn_ = false;
};

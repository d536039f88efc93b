#pragma once

// A check box whose caption can be placed left, centred or right and top,
// centred or bottom, word-wrapped, drawn as a push button that stays in or
// out, replaced by a picture, and that can be made read-only: then a click or
// the space bar leaves its state alone.

#include <QCheckBox>
#include <QPixmap>

#include "controls/KyvoAlignment.h"

enum THorizontalAlignment { haLeft, haCenter, haRight };
enum TVerticalAlignment { vaTop, vaCenter, vaBottom };

class TKyvoCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit TKyvoCheckBox(QWidget* owner = nullptr);

  // The side of the check mark the caption is on: taRightJustify (the
  // default) to its right, taLeftJustify to its left, with the mark at the
  // right-hand edge.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  THorizontalAlignment HorAlignment() const { return horAlignment_; }
  void SetHorAlignment(THorizontalAlignment value);
  TVerticalAlignment VerAlignment() const { return verAlignment_; }
  void SetVerAlignment(TVerticalAlignment value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  // Drawn as a push button: pressed in while checked.
  bool LikeButton() const { return likeButton_; }
  void SetLikeButton(bool value);
  // Shown in place of the caption when not empty; the check box keeps its
  // own copy.
  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  // The user cannot change the state; the program still can.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The state changed, by the user or by the program.
  void OnClick();

 protected:
  void nextCheckState() override;
  bool hitButton(const QPoint& pos) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Alignment ContentAlignment() const;
  QRect IndicatorRect(const QRect& content) const;
  void Changed();

  TAlignment alignment_ = taRightJustify;
  THorizontalAlignment horAlignment_ = haLeft;
  TVerticalAlignment verAlignment_ = vaCenter;
  bool wordWrap_ = false;
  bool likeButton_ = false;
  bool readOnly_ = false;
  QPixmap picture_;
};

/*
 * Keeps the layout settings of a check box and paints it from them, leaving the check state itself
 * to QCheckBox. A setter stores its value and calls Changed, which leads Qt to ask sizeHint again
 * and to repaint. paintEvent first draws either a button face or the check mark, which leaves a
 * content rectangle, then places the picture or caption in it, and last puts the focus frame round
 * what was drawn.
 */
#include "controls/KyvoCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

// OnClick is itself a signal, so this passes stateChanged on and drops its argument. It therefore
// also fires when the program changes the state.
TKyvoCheckBox::TKyvoCheckBox(QWidget* owner) : QCheckBox(owner) {
  connect(this, &QCheckBox::stateChanged, this, &TKyvoCheckBox::OnClick);
}

// updateGeometry makes a surrounding layout read the size hint again, which update alone, a mere
// repaint, would not do.
void TKyvoCheckBox::Changed() {
  updateGeometry();
  update();
}

void TKyvoCheckBox::SetAlignment(TAlignment value) {
  // The mark can stand on two sides only, so taCenter is ignored and the earlier side stays.
  if (value == taCenter || value == alignment_) return;
  alignment_ = value;
  Changed();
}

void TKyvoCheckBox::SetHorAlignment(THorizontalAlignment value) {
  if (value == horAlignment_) return;
  horAlignment_ = value;
  Changed();
}

void TKyvoCheckBox::SetVerAlignment(TVerticalAlignment value) {
  if (value == verAlignment_) return;
  verAlignment_ = value;
  Changed();
}

void TKyvoCheckBox::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  Changed();
}

void TKyvoCheckBox::SetLikeButton(bool value) {
  if (value == likeButton_) return;
  likeButton_ = value;
  Changed();
}

void TKyvoCheckBox::SetPicture(const QPixmap& picture) {
  // Nothing is compared here, so setting the same picture again still causes a new layout. A null
  // picture brings the caption back.
  picture_ = picture.copy();
  Changed();
}

void TKyvoCheckBox::nextCheckState() {
  // Qt calls this for a click, the space bar and click(), but not for setChecked, which is how the
  // program can still change a read-only box. The clicked signal is sent even when the state
  // stays.
  if (!readOnly_) QCheckBox::nextCheckState();
}

// The whole widget reacts, since mark and caption may stand where the style's own click area would
// not expect them.
bool TKyvoCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

Qt::Alignment TKyvoCheckBox::ContentAlignment() const {
  const Qt::Alignment h = horAlignment_ == haCenter ? Qt::AlignHCenter
                          : horAlignment_ == haRight ? Qt::AlignRight
                                                     : Qt::AlignLeft;
  const Qt::Alignment v = verAlignment_ == vaTop ? Qt::AlignTop
                          : verAlignment_ == vaBottom ? Qt::AlignBottom
                                                      : Qt::AlignVCenter;
  return h | v;
}

QRect TKyvoCheckBox::IndicatorRect(const QRect& content) const {
  QStyleOptionButton option;
  option.initFrom(this);
  const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
  const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
  int y = content.top() + (content.height() - h) / 2;
  // QRect::bottom() is the last row inside, hence the + 1. With rows 0 to 19 and a mark 13 high, y
  // is 3 when centred and 19 - 13 + 1 = 7 at the bottom, filling rows 7 to 19. The right edge
  // below works the same way.
  if (verAlignment_ == vaTop) y = content.top();
  else if (verAlignment_ == vaBottom) y = content.bottom() - h + 1;
  const int x = alignment_ == taLeftJustify ? content.right() - w + 1 : content.left();
  return QRect(x, y, w, h);
}

QSize TKyvoCheckBox::sizeHint() const {
  if (picture_.isNull() && !likeButton_) return QCheckBox::sizeHint();
  // The picture counts in device-independent pixels: one of 64 by 64 at ratio 2 counts as 32 by 32
  // and asks for 40 by 40.
  const QSize content = picture_.isNull()
                            ? fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(12, 8)
                            : picture_.deviceIndependentSize().toSize() + QSize(8, 8);
  if (likeButton_) return content;
  QStyleOptionButton option;
  option.initFrom(this);
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                        style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
  return QSize(content.width() + indicator, content.height());
}

QSize TKyvoCheckBox::minimumSizeHint() const { return sizeHint(); }

void TKyvoCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  // initFrom knows only general widget states such as enabled and focus, so pressed and checked
  // have to be added by hand.
  option.initFrom(this);
  if (isDown()) option.state |= QStyle::State_Sunken;
  switch (checkState()) {
    case Qt::Checked: option.state |= QStyle::State_On; break;
    case Qt::PartiallyChecked: option.state |= QStyle::State_NoChange; break;
    case Qt::Unchecked: option.state |= QStyle::State_Off; break;
  }

  QRect content = rect();
  if (likeButton_) {
    // A partly checked box is shown pressed in too, and its content moves by one pixel with the
    // face.
    if (checkState() != Qt::Unchecked) option.state |= QStyle::State_Sunken;
    option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & QStyle::State_Sunken) content.translate(1, 1);
  } else {
    QStyleOptionButton indicator = option;
    indicator.rect = IndicatorRect(content);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // With a width of 100, a mark 13 wide and spacing 6, the mark starts at 87 and the caption
    // ends at 87 - 1 - 6 = 80, before the adjustment below.
    if (alignment_ == taLeftJustify) content.setRight(indicator.rect.left() - 1 - spacing);
    else content.setLeft(indicator.rect.right() + 1 + spacing);
    // Room for the focus frame round a caption placed against an edge.
    content.adjust(alignment_ == taLeftJustify ? 2 : 0, 1, -2, -1);
  }

  const Qt::Alignment alignment = ContentAlignment();
  QRect drawn;
  if (!picture_.isNull()) {
    const QSize size = picture_.deviceIndependentSize().toSize();
    drawn = QStyle::alignedRect(layoutDirection(), alignment, size, content);
    painter.drawPixmap(drawn, picture_);
  } else {
    const int flags = int(alignment) | Qt::TextShowMnemonic | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
    // Measured with the same flags as the drawing, so that the focus frame fits the text as it is
    // wrapped and aligned.
    drawn = painter.boundingRect(content, flags, text());
    painter.drawItemText(content, flags, palette(), isEnabled(), text(), QPalette::WindowText);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = drawn.adjusted(-1, -1, 1, 1).intersected(rect());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

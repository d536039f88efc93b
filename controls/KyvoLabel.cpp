#include "controls/KyvoLabel.h"

#include "controls/KyvoColours.h"
#include "controls/PreferenceValues.h"

#include <QFont>
#include <QPainter>
#include <QPalette>

namespace {

// The colours of the embossed copies.
const TColor ShadowColour = clBtnShadow;
const TColor HighlightColour = clBtnHighlight;

// What a reader hears of a caption whose '&' marks an accelerator: the marker
// goes, "&&" is one '&'.
QString WithoutAccelMarkers(const QString& caption) {
  QString spoken;
  spoken.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      if (i + 1 >= caption.size()) break;
      ++i;
    }
    spoken += caption[i];
  }
  return spoken;
}

}  // namespace

TKyvoLabel::TKyvoLabel(QWidget* owner) : QLabel(owner) {
  // The caption is drawn as plain text by paintEvent; QLabel measures it the
  // same way for its size hint.
  setTextFormat(Qt::PlainText);
}

void TKyvoLabel::SetLabelStyle(TLabelStyle style) {
  if (style == labelStyle) return;
  labelStyle = style;
  update();
}

void TKyvoLabel::SetCaption(const QString& caption) {
  setText(caption);
  UpdateAccessibleName();
}

void TKyvoLabel::SetTransparent(bool on) {
  if (on == transparent) return;
  transparent = on;
  update();
}

QColor TKyvoLabel::Color() const { return palette().color(QPalette::Active, backgroundRole()); }

void TKyvoLabel::SetColor(const QColor& colour) {
  QPalette changed = palette();
  changed.setColor(backgroundRole(), colour);
  setPalette(changed);
}

QColor TKyvoLabel::FontColour() const { return palette().color(QPalette::Active, foregroundRole()); }

void TKyvoLabel::SetFontColour(const QColor& colour) {
  QPalette changed = palette();
  changed.setColor(foregroundRole(), colour);
  setPalette(changed);
}

void TKyvoLabel::SetShowAccelChar(bool on) {
  if (on == showAccelChar) return;
  showAccelChar = on;
  UpdateAccessibleName();
  update();
}

QString TKyvoLabel::SpokenCaption() const { return showAccelChar ? WithoutAccelMarkers(text()) : text(); }

void TKyvoLabel::UpdateAccessibleName() { setAccessibleName(SpokenCaption()); }

int TKyvoLabel::TextFlags() const {
  int flags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignTop;
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignRight)
    flags |= Qt::AlignRight;
  else if (horizontal & Qt::AlignHCenter)
    flags |= Qt::AlignHCenter;
  else
    flags |= Qt::AlignLeft;
  if (showAccelChar) flags |= Qt::TextShowMnemonic;
  return flags;
}

void TKyvoLabel::PaintBackground(QPainter& painter) const {
  if (!transparent) painter.fillRect(rect(), Color());
  painter.setBrush(Qt::NoBrush);
}

void TKyvoLabel::PaintStyledText(QPainter& painter, const QRect& rect, int flags, const QString& text) const {
  PaintStyled(painter, [&](const QPoint& offset) { painter.drawText(rect.translated(offset), flags, text); });
}

void TKyvoLabel::PaintStyled(QPainter& painter, const std::function<void(const QPoint& offset)>& draw) const {
  painter.setFont(font());
  if (labelStyle == lsRaised || labelStyle == lsRecessed) {
    const bool raised = labelStyle == lsRaised;
    painter.setPen(ColorFromTColor(raised ? ShadowColour : HighlightColour));
    draw(QPoint(1, 1));
    painter.setPen(ColorFromTColor(raised ? HighlightColour : ShadowColour));
    draw(QPoint(-1, -1));
  }
  // The font colour, made lighter or darker where it would not read on what
  // lies beneath (navy headings on a dark desktop).
  const QColor beneath = transparent ? palette().color(QPalette::Window) : Color();
  painter.setPen(isEnabled() ? ReadableOn(FontColour(), beneath) : ColorFromTColor(clGrayText));
  draw(QPoint(0, 0));
}

void TKyvoLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The windows place their labels themselves, for text read from left to
  // right: a right-to-left program (-reverse) keeps each caption beside its
  // field.
  painter.setLayoutDirection(Qt::LeftToRight);
  PaintBackground(painter);
  PaintStyledText(painter, contentsRect(), TextFlags(), text());
  drawFrame(&painter);
}

TKyvoLabel2::TKyvoLabel2(QWidget* owner) : TKyvoLabel(owner) {
  SetLabelStyle(lsRecessed);
  SetFontColour(ColorFromTColor(HeadingColourSetting));
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
}

#include "controls/KyvoMathLabel.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The symbol an escape letter stands for, or a null QChar for none.
QChar EscapedSymbol(QChar letter) {
  switch (letter.unicode()) {
    case u'L': return QChar(0x2264);  // less-than-or-equal
    case u'G': return QChar(0x2265);  // greater-than-or-equal
    case u'm': return QChar(0x03BC);  // Greek small mu
    case u's': return QChar(0x03C3);  // Greek small sigma
    default: return QChar();
  }
}

}  // namespace

TKyvoMathLabel::TKyvoMathLabel(QWidget* owner) : TKyvoLabel(owner) {}

QList<TKyvoMathLabel::Piece> TKyvoMathLabel::Pieces(const QString& caption) {
  QList<Piece> pieces;
  bool escaped = false;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // A character outside the basic plane is one piece of two code units.
    qsizetype length = 1;
    if (caption[i].isHighSurrogate() && i + 1 < caption.size() && caption[i + 1].isLowSurrogate()) length = 2;
    const QString character = caption.mid(i, length);
    i += length - 1;

    if (!escaped) {
      if (character == u"^")
        escaped = true;
      else
        pieces.append({character, false});
      continue;
    }
    escaped = false;
    const QChar symbol = length == 1 ? EscapedSymbol(character[0]) : QChar();
    if (!symbol.isNull())
      pieces.append({QString(symbol), true});
    else
      pieces.append({character, false});  // "^^" and any other escaped character: the character itself
  }
  return pieces;
}

QString TKyvoMathLabel::PlainCaption(const QString& caption) {
  QString plain;
  for (const Piece& piece : Pieces(caption)) plain += piece.text;
  return plain;
}

QString TKyvoMathLabel::SpokenCaption() const { return PlainCaption(Caption()); }

const QList<TKyvoMathLabel::ShapedPiece>& TKyvoMathLabel::ShapedPieces() const {
  if (shaped_.isEmpty() || shapedCaption_ != Caption() || shapedFont_ != font()) {
    shapedCaption_ = Caption();
    shapedFont_ = font();
    shaped_.clear();
    // The labels of a window share their font and most of their characters
    // (the range labels are all "P(", "X", "A", "<", ...): each character is
    // laid out once for all of them.
    // Kept for the program's life and never destroyed: its fonts must not
    // outlive the application object in the static destructors at exit.
    static auto& laidOut = *new QHash<std::pair<QFont, QString>, ShapedPiece>;
    if (laidOut.size() > 4096) laidOut.clear();
    const QFontMetrics metrics(shapedFont_);
    // The line box drawText would lay a character out in: below the
    // leading, as high as the font.
    const qreal top = std::ceil(std::max(0, metrics.leading()));
    for (const Piece& piece : Pieces(shapedCaption_)) {
      auto found = laidOut.constFind({shapedFont_, piece.text});
      if (found == laidOut.constEnd()) {
        ShapedPiece shapedPiece{QStaticText(piece.text), metrics.horizontalAdvance(piece.text), {}};
        shapedPiece.text.setTextFormat(Qt::PlainText);
        shapedPiece.text.setPerformanceHint(QStaticText::AggressiveCaching);
        shapedPiece.text.prepare(QTransform(), shapedFont_);
        shapedPiece.bounds = QRectF(QPointF(0, top), shapedPiece.text.size());
        found = laidOut.insert({shapedFont_, piece.text}, shapedPiece);
      }
      shaped_.append(*found);
    }
  }
  return shaped_;
}

void TKyvoMathLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // A formula reads from left to right, also in a right-to-left program
  // (-reverse): its pieces are placed one after the other from the left.
  painter.setLayoutDirection(Qt::LeftToRight);
  PaintBackground(painter);

  if ((TextFlags() & Qt::AlignLeft) == 0) return;  // right-aligned and centred labels show no caption

  // Every piece is one character, laid out once and kept: an '&' has nothing
  // to underline, so pieces are drawn as they are.
  QRect running = contentsRect();
  const int right = running.x() + running.width();
  for (const ShapedPiece& piece : ShapedPieces()) {
    if (running.left() >= right) break;  // the rest lies beyond the right edge
    const QRect box = running;
    PaintStyled(painter, [&](const QPoint& offset) {
      const QRect place = box.translated(offset);
      // A character reaching beyond its rectangle is cut at its edges.
      const bool cut = !QRectF(place).contains(piece.bounds.translated(place.topLeft()));
      if (cut) {
        painter.save();
        painter.setClipRect(place, Qt::IntersectClip);
      }
      painter.drawStaticText(QPointF(place.left(), place.top() + piece.bounds.top()), piece.text);
      if (cut) painter.restore();
    });
    running.setLeft(running.left() + piece.advance);
  }
  drawFrame(&painter);
}

#include "controls/KyvoMathLabel.h"

#include <QFontMetrics>
#include <QPainter>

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

void TKyvoMathLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // A formula reads from left to right, also in a right-to-left program
  // (-reverse): its pieces are placed one after the other from the left.
  painter.setLayoutDirection(Qt::LeftToRight);
  PaintBackground(painter);

  const int flags = TextFlags();
  if ((flags & Qt::AlignLeft) == 0) return;  // right-aligned and centred labels show no caption
  // Every piece is one character, so an '&' has nothing to underline: pieces
  // are drawn as they are.
  const int pieceFlags = flags & ~Qt::TextShowMnemonic;

  const QFontMetrics metrics(font());
  QRect running = contentsRect();
  const int right = running.x() + running.width();
  for (const Piece& piece : Pieces(Caption())) {
    if (running.left() >= right) break;  // the rest lies beyond the right edge
    PaintStyledText(painter, running, pieceFlags, piece.text);
    running.setLeft(running.left() + metrics.horizontalAdvance(piece.text));
  }
  drawFrame(&painter);
}

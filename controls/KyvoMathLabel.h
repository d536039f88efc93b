#pragma once

// A label whose caption may hold escapes for mathematical symbols:
//   ^L  less-than-or-equal sign  (U+2264)
//   ^G  greater-than-or-equal sign  (U+2265)
//   ^m  Greek small mu  (U+03BC)
//   ^s  Greek small sigma  (U+03C3)
//   ^^  a '^'
// The symbols are drawn from the label's own font. The caption is drawn one
// character at a time, side by side on one line from the top left, and
// drawing stops at the label's right edge. A right-aligned or centred math
// label draws only its background.

#include "controls/KyvoLabel.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QStaticText>
#include <QString>

class TKyvoMathLabel : public TKyvoLabel {
  Q_OBJECT

 public:
  explicit TKyvoMathLabel(QWidget* owner = nullptr);

  // One character to draw; symbol is true for the four escaped symbols.
  struct Piece {
    QString text;
    bool symbol;
    bool operator==(const Piece&) const = default;
  };
  // The caption split into the pieces drawn: every character is its own piece
  // except the escapes. A '^' before any other character than L, G, m, s or
  // '^' only escapes that character, which is drawn as itself; a '^' at the
  // end draws nothing.
  static QList<Piece> Pieces(const QString& caption);
  // The caption as shown: "P(X ^L A)" gives "P(X ≤ A)", "Mean (^m):" gives
  // "Mean (μ):".
  static QString PlainCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
  QString SpokenCaption() const override;

 private:
  // A piece laid out in the label's font, kept from one paint to the next:
  // a repaint only draws its glyphs.
  struct ShapedPiece {
    QStaticText text;
    int advance;
    QRectF bounds;  // what the text covers, from the piece's top left
  };
  const QList<ShapedPiece>& ShapedPieces() const;

  mutable QList<ShapedPiece> shaped_;
  mutable QString shapedCaption_;
  mutable QFont shapedFont_;
};

#pragma once

// The program's caption labels: a label that draws its caption flat, raised
// or recessed (the embossed look made of two copies of the text, one pixel
// off, in the button shadow and highlight colours), and the heading label
// that starts recessed, bold and in the heading colour.

#include <QColor>
#include <QLabel>
#include <functional>
#include <QString>

class QPainter;
class QRect;

enum TLabelStyle { lsNormal, lsRaised, lsRecessed };

class TKyvoLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TKyvoLabel(QWidget* owner = nullptr);

  TLabelStyle LabelStyle() const { return labelStyle; }
  void SetLabelStyle(TLabelStyle style);

  // The label text. Always plain text (never rich text); with ShowAccelChar
  // on, '&' underlines the character after it and "&&" shows one '&'.
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  // Off (the default): the whole label is filled with Color before the text
  // is drawn. On: only the text is drawn, over whatever lies beneath.
  bool Transparent() const { return transparent; }
  void SetTransparent(bool on);

  // Background colour (the palette's window colour) and text colour (the
  // palette's window text colour).
  QColor Color() const;
  void SetColor(const QColor& colour);
  QColor FontColour() const;
  void SetFontColour(const QColor& colour);

  bool ShowAccelChar() const { return showAccelChar; }
  void SetShowAccelChar(bool on);

  // Alignment is QLabel's: only its horizontal part counts (left, right or
  // centred); the text always starts at the top.

 protected:
  void paintEvent(QPaintEvent* event) override;

  // The caption as a screen reader should say it.
  virtual QString SpokenCaption() const;
  // Keeps the accessible name equal to SpokenCaption().
  void UpdateAccessibleName();

  // Fills the background unless the label is transparent.
  void PaintBackground(QPainter& painter) const;
  // Draws text into rect in the label's style: for raised and recessed labels
  // two offset copies in the shadow and highlight colours first, then the
  // text itself in the font colour (grey text when the label is disabled).
  void PaintStyledText(QPainter& painter, const QRect& rect, int flags, const QString& text) const;
  // The same for any drawing: draw is called once for each copy with the
  // copy's offset, the painter's font and pen set for it.
  void PaintStyled(QPainter& painter, const std::function<void(const QPoint& offset)>& draw) const;
  // Word break, tab expansion, top, the horizontal alignment, and '&'
  // handling when ShowAccelChar is on.
  int TextFlags() const;

 private:
  TLabelStyle labelStyle = lsNormal;
  bool transparent = false;
  bool showAccelChar = true;
};

// A heading label: recessed, bold, and in the heading colour of the
// preferences as it stands when the label is made.
class TKyvoLabel2 : public TKyvoLabel {
  Q_OBJECT

 public:
  explicit TKyvoLabel2(QWidget* owner = nullptr);
};

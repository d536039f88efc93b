#pragma once

// Docks and dockable toolbars: a toolbar lives in a row of a dock along the
// top or bottom of its window, or floats in a small window of its own. The
// user drags it by its grip (or by the floating window's caption); an outline
// shows where it will go, and Escape cancels. Where it is can be read and set
// as a dock name, a row, a position in the row and a floating position, so
// that a window can store and restore it.

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

class QRubberBand;
class QToolButton;
class TKyvoToolbar;
class TKyvoFloatingWindow;

class TKyvoDock : public QFrame {
  Q_OBJECT

 public:
  // emptyHeight: the height of the dock while it holds no toolbar.
  TKyvoDock(const QString& name, int emptyHeight, QWidget* owner);

  // A widget on a row of its own at the top of the dock, full width (the menu
  // bar); it counts as row 0.
  void SetFixedRow(QWidget* widget);
  QWidget* FixedRow() const { return fixed_; }

  // Places bar in the dock at a row and a position (pixels from the left),
  // both kept within what the dock can show. A dock that has not been laid
  // out yet keeps the position asked for and shows the bar there once it has
  // its width.
  void Dock(TKyvoToolbar* bar, int row, int pos);
  void Undock(TKyvoToolbar* bar);
  bool Holds(const TKyvoToolbar* bar) const;
  int RowOf(const TKyvoToolbar* bar) const;
  // Where the bar is shown; before the dock has been laid out, where it was
  // asked to go.
  int PosOf(const TKyvoToolbar* bar) const;
  // Where a bar dropped with its top-left at `local` would go.
  int RowAt(int y) const;
  int PosFor(const TKyvoToolbar* bar, int x) const;
  // The rectangle, in the dock's coordinates, bar would take at row and pos.
  QRect PlaceRect(const TKyvoToolbar* bar, int row, int pos) const;

  int PreferredHeight() const;

 signals:
  void HeightChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Place {
    TKyvoToolbar* bar;
    int row;
    int pos;  // as asked for; shown within the dock's width
  };
  int FirstToolbarRow() const { return fixed_ ? 1 : 0; }
  int RowTop(int row) const;
  int ShownPos(const Place& place) const;
  void PlaceBars();
  void Relayout();

  QWidget* fixed_ = nullptr;
  QList<Place> places_;
  int emptyHeight_;
  // Set once the dock has had its width from its window's layout.
  bool laidOut_ = false;
};

class TKyvoToolbar : public QFrame {
  Q_OBJECT

 public:
  TKyvoToolbar(const QString& caption, QWidget* owner);
  ~TKyvoToolbar() override;

  static constexpr int ButtonWidth = 23;
  static constexpr int ButtonHeight = 22;
  static constexpr int SeparatorWidth = 6;
  static constexpr int GripWidth = 9;

  // Buttons and separators from left to right, as direct children.
  QToolButton* AddButton(const QString& name, const QIcon& picture, const QString& hint);
  void AddSeparator();

  QString Caption() const { return caption_; }
  // The docks the bar may be dragged to.
  void SetDocks(const QList<TKyvoDock*>& docks) { docks_ = docks; }

  // Where the bar is: the dock holding it, or none while it floats.
  TKyvoDock* DockedTo() const;
  bool IsFloating() const { return floating_ != nullptr; }
  void DockIn(TKyvoDock* dock, int row, int pos);
  // Floats the bar with its window's top-left at a screen position; a
  // position off every screen is brought onto the nearest one.
  void Float(const QPoint& topLeft);
  // The floating window's top-left: where it floats, or last floated.
  QPoint FloatingPosition() const { return floatPosition_; }
  TKyvoFloatingWindow* FloatingWindow() const { return floating_; }
  // The floating window follows its owner window: shown and hidden with it
  // (shown without taking the focus from it).
  void ShowFloatingWindow(bool show);

 signals:
  // The bar was docked, moved or floated.
  void PlaceChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class TKyvoFloatingWindow;
  struct Target {
    TKyvoDock* dock = nullptr;  // none: floating
    int row = 0;
    int pos = 0;
    QRect outline;  // in screen coordinates
  };
  // Dragging, started from the grip or from the floating window's caption.
  void BeginDrag(const QPoint& globalPress, QWidget* grabber);
  void DragTo(const QPoint& global);
  void EndDrag(const QPoint& global, bool apply);
  Target TargetAt(const QPoint& global) const;
  void Apply(const Target& target);
  void UpdateSize();

  QString caption_;
  QList<TKyvoDock*> docks_;
  int nextLeft_ = 0;
  TKyvoFloatingWindow* floating_ = nullptr;
  QPoint floatPosition_;
  // The dock, row and position the bar last had while docked.
  QPointer<TKyvoDock> lastDock_;
  int lastRow_ = 0, lastPos_ = 0;

  bool pressed_ = false, dragging_ = false;
  QPoint pressAt_, grabOffset_;
  QSize dragSize_;
  QPointer<QWidget> grabber_;
  QRubberBand* outline_ = nullptr;
  Target target_;
};

// The small window a floating toolbar lives in: a caption strip with the
// toolbar's caption over the toolbar; no close button. It never takes the
// focus: its buttons act on the window it floats over, whose focused control
// keeps the focus.
class TKyvoFloatingWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int CaptionHeight = 13;
  TKyvoFloatingWindow(TKyvoToolbar* bar, QWidget* owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TKyvoToolbar* bar_;
};

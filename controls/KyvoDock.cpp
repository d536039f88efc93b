/*
 * Lets toolbars sit in rows on docks or float in small windows of their own, and moves them by
 * dragging or double-clicking. A dock keeps one place per bar and derives rows, heights and
 * positions from that list. A press is only remembered until the pointer has moved far enough;
 * then BeginDrag starts an outline that follows the pointer, while the bar stays put until EndDrag
 * applies the target at the release point. The floating window works on its bar's private drag
 * state, so both share one drag. DockIn and Float carry out the drop and emit PlaceChanged.
 */
#include "controls/KyvoDock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>
#include <map>

namespace {

// A window of `size` at `topLeft` moved onto the screen that shows most of
// it, or onto the nearest screen when none shows enough of it to grab its
// caption. Worked out in 64 bits: a stored position may be anywhere in the
// integer range, and must come back rather than wrap.
QPoint OntoScreen(const QPoint& topLeft, const QSize& size) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return topLeft;
  const long long left = topLeft.x(), top = topLeft.y(), width = size.width(), height = size.height();
  const auto overlap = [](long long from, long long length, long long areaFrom, long long areaLength) {
    // The shared length of two stretches, 0 when they lie apart: 0 to 100 against 60 to 260 gives
    // 40. Multiplied for both axes it is the area a screen shows.
    return std::max(0LL, std::min(from + length, areaFrom + areaLength) - std::max(from, areaFrom));
  };
  QScreen* best = nullptr;
  long long bestArea = 0;
  for (QScreen* screen : screens) {
    const QRect a = screen->availableGeometry();
    const long long area = overlap(left, width, a.left(), a.width()) * overlap(top, height, a.top(), a.height());
    if (area > bestArea) best = screen, bestArea = area;
  }
  if (best && bestArea == width * height) return topLeft;
  if (!best) {
    // Nothing of it is on any screen: the screen nearest to it (centres
    // taken at twice their coordinates, to stay whole; their squared
    // distance may pass 64 bits).
    double bestDistance = -1;
    for (QScreen* screen : screens) {
      const QRect a = screen->availableGeometry();
      const long long dx = 2LL * a.left() + a.width() - (2 * left + width);
      const long long dy = 2LL * a.top() + a.height() - (2 * top + height);
      const double distance = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
      if (bestDistance < 0 || distance < bestDistance) best = screen, bestDistance = distance;
    }
  }
  const QRect a = best->availableGeometry();
  // Keeps the window inside the screen: on a screen from 0 to 1920 a window 300 wide at 1800 moves
  // to 1620. The inner std::max keeps the bounds in order when the window is wider than the
  // screen, as std::clamp requires, and the window then starts at the screen's left edge.
  const long long x = std::clamp<long long>(left, a.left(), std::max<long long>(a.left(), a.left() + a.width() - width));
  const long long y = std::clamp<long long>(top, a.top(), std::max<long long>(a.top(), a.top() + a.height() - height));
  return {static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace

// ---------------------------------------------------------------------------
// TKyvoDock

TKyvoDock::TKyvoDock(const QString& name, int emptyHeight, QWidget* owner) : QFrame(owner), emptyHeight_(emptyHeight) {
  setObjectName(name);
  setFixedHeight(emptyHeight);
}

void TKyvoDock::SetFixedRow(QWidget* widget) {
  fixed_ = widget;
  widget->setParent(this);
  widget->show();
  Relayout();
}

void TKyvoDock::Dock(TKyvoToolbar* bar, int row, int pos) {
  // The old place goes first, so that a bar has one place at most and docking it again in the same
  // dock moves it.
  places_.erase(std::remove_if(places_.begin(), places_.end(), [bar](const Place& p) { return p.bar == bar; }),
                places_.end());
  if (bar->parentWidget() != this) bar->setParent(this);
  // The position is stored as asked, even past the right edge; PosFor limits it only when the bar
  // is placed.
  places_.append({bar, std::max(row, FirstToolbarRow()), std::max(pos, 0)});
  bar->show();
  Relayout();
}

void TKyvoDock::Undock(TKyvoToolbar* bar) {
  const auto before = places_.size();
  places_.erase(std::remove_if(places_.begin(), places_.end(), [bar](const Place& p) { return p.bar == bar; }),
                places_.end());
  // A dock that did not hold the bar is left alone, so callers may undock from every dock in turn.
  // The bar stays a child of this dock until Dock or Float gives it another parent.
  if (places_.size() != before) Relayout();
}

bool TKyvoDock::Holds(const TKyvoToolbar* bar) const {
  return std::any_of(places_.begin(), places_.end(), [bar](const Place& p) { return p.bar == bar; });
}

int TKyvoDock::RowOf(const TKyvoToolbar* bar) const {
  for (const Place& p : places_)
    if (p.bar == bar) return p.row;
  return -1;
}

int TKyvoDock::PosOf(const TKyvoToolbar* bar) const {
  // Until the dock is first shown its width means nothing, so the stored position is given in
  // place of one cut to that width.
  for (const Place& p : places_)
    if (p.bar == bar) return laidOut_ ? ShownPos(p) : p.pos;
  return -1;
}

int TKyvoDock::ShownPos(const Place& place) const { return PosFor(place.bar, place.pos); }

int TKyvoDock::RowTop(int row) const {
  int y = fixed_ ? fixed_->height() : 0;
  std::map<int, int> heights;
  for (const Place& p : places_) heights[p.row] = std::max(heights[p.row], p.bar->height());
  for (const auto& [r, h] : heights) {
    if (r >= row) break;
    y += h;
  }
  return y;
}

int TKyvoDock::RowAt(int y) const {
  std::map<int, int> heights;
  for (const Place& p : places_) heights[p.row] = std::max(heights[p.row], p.bar->height());
  int top = fixed_ ? fixed_->height() : 0;
  int last = FirstToolbarRow() - 1;
  // With a fixed row of 20 and two rows of 26, y = 10 gives the first toolbar row, 50 the second
  // and 80 a new one; the fixed row itself is never the answer.
  for (const auto& [r, h] : heights) {
    if (y < top + h) return r;
    top += h;
    last = r;
  }
  return last + 1;  // below every row: a new one
}

int TKyvoDock::PosFor(const TKyvoToolbar* bar, int x) const {
  return std::clamp(x, 0, std::max(0, width() - bar->width()));
}

QRect TKyvoDock::PlaceRect(const TKyvoToolbar* bar, int row, int pos) const {
  return {PosFor(bar, pos), RowTop(std::max(row, FirstToolbarRow())), bar->width(), bar->height()};
}

int TKyvoDock::PreferredHeight() const {
  // An empty dock keeps a strip of this height, which remains as a place to drop a bar on.
  if (!fixed_ && places_.isEmpty()) return emptyHeight_;
  std::map<int, int> heights;
  for (const Place& p : places_) heights[p.row] = std::max(heights[p.row], p.bar->height());
  int height = fixed_ ? fixed_->height() : 0;
  for (const auto& [r, h] : heights) height += h;
  return height;
}

void TKyvoDock::Relayout() {
  // Rows are numbered without gaps, from the first row after the fixed one.
  std::map<int, int> renumber;
  for (const Place& p : places_) renumber[p.row] = 0;
  int next = FirstToolbarRow();
  // The map is sorted, so the order is kept while gaps close: if the first row is 1, rows 1, 4 and
  // 7 become 1, 2 and 3.
  for (auto& [row, number] : renumber) number = next++;
  for (Place& p : places_) p.row = renumber[p.row];

  PlaceBars();
  const int height = PreferredHeight();
  if (height != this->height() || minimumHeight() != height) {
    setFixedHeight(height);
    emit HeightChanged();
  }
}

// The bars at their positions as far as the width allows. The positions asked
// for are kept: a dock made narrow for a moment (or not yet laid out) shows
// them again when it is wide enough.
void TKyvoDock::PlaceBars() {
  if (fixed_) fixed_->setGeometry(0, 0, width(), fixed_->height());
  for (const Place& p : places_) p.bar->move(ShownPos(p), RowTop(p.row));
}

void TKyvoDock::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // Row numbers and heights do not depend on the width, so placing the bars is enough here.
  PlaceBars();
}

// Shown, the dock has the width its window's layout gives it.
void TKyvoDock::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  laidOut_ = true;
  PlaceBars();
}

void TKyvoDock::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // A line under the top dock's last row and over the bottom dock's first.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(0, 0, width() - 1, 0);
}

// ---------------------------------------------------------------------------
// TKyvoToolbar

TKyvoToolbar::TKyvoToolbar(const QString& caption, QWidget* owner) : QFrame(owner), caption_(caption) {
  setAccessibleName(caption);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  UpdateSize();
}

TKyvoToolbar::~TKyvoToolbar() {
  // The outline is created without a parent, so nothing else would delete it.
  delete outline_;
  // The floating window is the bar's parent while it floats and goes with it.
}

QToolButton* TKyvoToolbar::AddButton(const QString& name, const QIcon& picture, const QString& hint) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setIcon(picture);
  button->setIconSize({16, 16});
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(GripWidth + nextLeft_, 0, ButtonWidth, ButtonHeight);
  nextLeft_ += ButtonWidth;
  UpdateSize();
  return button;
}

void TKyvoToolbar::AddSeparator() {
  // Only leaves a gap; paintEvent finds it from the distance between two buttons and draws the
  // line there.
  nextLeft_ += SeparatorWidth;
  UpdateSize();
}

// A floating window takes its size from the bar once, when it is built, so buttons and separators
// belong in place before the bar floats.
void TKyvoToolbar::UpdateSize() { setFixedSize(GripWidth + nextLeft_ + 2, ButtonHeight); }

TKyvoDock* TKyvoToolbar::DockedTo() const {
  for (TKyvoDock* dock : docks_)
    if (dock->Holds(this)) return dock;
  return nullptr;
}

void TKyvoToolbar::DockIn(TKyvoDock* dock, int row, int pos) {
  for (TKyvoDock* other : docks_)
    if (other != dock) other->Undock(this);
  TKyvoFloatingWindow* wasFloating = floating_;
  // The order matters: Dock makes the bar a child of the dock before the old window goes, as a
  // window deletes its children with itself. deleteLater is needed because a drop or a
  // double-click can call this from one of that window's own event handlers.
  floating_ = nullptr;
  dock->Dock(this, row, pos);
  if (wasFloating) {
    wasFloating->hide();
    wasFloating->deleteLater();
  }
  lastDock_ = dock;
  // Read back from the dock, since Relayout may have renumbered the row and the position may have
  // been limited.
  lastRow_ = dock->RowOf(this);
  lastPos_ = dock->PosOf(this);
  emit PlaceChanged();
}

void TKyvoToolbar::Float(const QPoint& topLeft) {
  QWidget* ownerWindow = docks_.isEmpty() ? nullptr : docks_.front()->window();
  for (TKyvoDock* dock : docks_) dock->Undock(this);
  if (!floating_) {
    floating_ = new TKyvoFloatingWindow(this, ownerWindow);
    setParent(floating_);
    move(1, TKyvoFloatingWindow::CaptionHeight + 1);
    show();
  }
  floatPosition_ = OntoScreen(topLeft, floating_->size());
  floating_->move(floatPosition_);
  // With its owner hidden or minimised the window is not shown here, and ShowFloatingWindow can
  // show it later.
  if (ownerWindow && ownerWindow->isVisible() && !ownerWindow->isMinimized()) floating_->show();
  emit PlaceChanged();
}

void TKyvoToolbar::ShowFloatingWindow(bool show) {
  if (floating_) floating_->setVisible(show);
}

void TKyvoToolbar::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // The grip: two raised bars, and a line in each separator.
  const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
  for (int x : {2, 5}) {
    painter.setPen(light);
    painter.drawLine(x, 2, x, height() - 3);
    painter.setPen(dark);
    painter.drawLine(x + 1, 2, x + 1, height() - 3);
  }
  int previousRight = GripWidth;
  for (const QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    // Buttons without a separator touch, so a start beyond the last right edge means a gap. This
    // counts on the buttons being found from left to right, the order in which AddButton makes
    // them.
    if (button->x() > previousRight) {
      const int x = previousRight + SeparatorWidth / 2 - 1;
      painter.setPen(dark);
      painter.drawLine(x, 2, x, height() - 3);
      painter.setPen(light);
      painter.drawLine(x + 1, 2, x + 1, height() - 3);
    }
    previousRight = button->x() + button->width();
  }
}

void TKyvoToolbar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  pressed_ = true;
  pressAt_ = event->globalPosition().toPoint();
}

void TKyvoToolbar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  // The drag starts from the press point, not from the present one, so the bar keeps the spot by
  // which it was taken.
  if (pressed_ && !dragging_ && (global - pressAt_).manhattanLength() >= QApplication::startDragDistance())
    BeginDrag(pressAt_, this);
  if (dragging_) DragTo(global);
}

void TKyvoToolbar::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = false;
  // The grabber is the widget the drag began on. Only its release ends the drag, as the bar and
  // its floating window share the same flags.
  if (dragging_ && grabber_ == this) EndDrag(event->globalPosition().toPoint(), true);
}

void TKyvoToolbar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || IsFloating()) return;
  // Floats where it floated last, or just under where it is docked.
  const QPoint here = mapToGlobal(QPoint(0, 0));
  Float(floatPosition_.isNull() ? here + QPoint(0, height() + 8) : floatPosition_);
}

void TKyvoToolbar::keyPressEvent(QKeyEvent* event) {
  if (dragging_ && event->key() == Qt::Key_Escape) {
    EndDrag(QCursor::pos(), false);
    return;
  }
  QFrame::keyPressEvent(event);
}

void TKyvoToolbar::BeginDrag(const QPoint& globalPress, QWidget* grabber) {
  dragging_ = true;
  grabber_ = grabber;
  const QPoint origin = floating_ ? floating_->frameGeometry().topLeft() : mapToGlobal(QPoint(0, 0));
  // A press at (105, 52) on a bar at (100, 50) gives (5, 2); TargetAt subtracts it again to find
  // the top left corner.
  grabOffset_ = globalPress - origin;
  if (!outline_) outline_ = new QRubberBand(QRubberBand::Rectangle);
  // The floating window takes no focus, so without this grab Escape would go elsewhere.
  grabber->grabKeyboard();
  DragTo(globalPress);
}

TKyvoToolbar::Target TKyvoToolbar::TargetAt(const QPoint& global) const {
  Target target;
  const QPoint topLeft = global - grabOffset_;
  for (TKyvoDock* dock : docks_) {
    if (!dock->isVisible()) continue;
    const QRect area(dock->mapToGlobal(QPoint(0, 0)), dock->size());
    // A dock takes the bar when the pointer is over it or within half a bar's
    // height of it.
    const QRect zone = area.adjusted(0, -height() / 2, 0, height() / 2);
    if (!zone.contains(global)) continue;
    target.dock = dock;
    // A pointer in the margin is above or below the dock, so it is brought to the nearest line
    // inside before the row is looked up.
    target.row = dock->RowAt(std::clamp(global.y() - area.top(), 0, std::max(0, area.height() - 1)));
    target.pos = dock->PosFor(this, topLeft.x() - area.left());
    target.outline = dock->PlaceRect(this, target.row, target.pos).translated(area.topLeft());
    return target;
  }
  // The size TKyvoFloatingWindow gives itself, so the outline matches the window to come.
  const QSize size(width() + 2, height() + TKyvoFloatingWindow::CaptionHeight + 2);
  target.outline = QRect(topLeft, size);
  return target;
}

void TKyvoToolbar::DragTo(const QPoint& global) {
  target_ = TargetAt(global);
  outline_->setGeometry(target_.outline);
  outline_->show();
  outline_->raise();
}

void TKyvoToolbar::EndDrag(const QPoint& global, bool apply) {
  if (!dragging_) return;
  // The drag state is cleared and the keyboard released before Apply, because that may give the
  // bar a new parent and send the grabbing window to deletion.
  dragging_ = false;
  pressed_ = false;
  if (grabber_) grabber_->releaseKeyboard();
  grabber_ = nullptr;
  if (outline_) outline_->hide();
  if (apply) Apply(TargetAt(global));
}

void TKyvoToolbar::Apply(const Target& target) {
  if (target.dock) DockIn(target.dock, target.row, target.pos);
  else Float(target.outline.topLeft());
}

// ---------------------------------------------------------------------------
// TKyvoFloatingWindow

TKyvoFloatingWindow::TKyvoFloatingWindow(TKyvoToolbar* bar, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), bar_(bar) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setWindowTitle(bar->Caption());
  setAccessibleName(bar->Caption());
  // One pixel of frame on each side plus the caption; the bar's offset in Float and the outline in
  // TargetAt depend on the same numbers.
  setFixedSize(bar->width() + 2, bar->height() + CaptionHeight + 2);
}

void TKyvoFloatingWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect caption(1, 1, width() - 2, CaptionHeight);
  // This window is built not to take the focus, so the Active group is named to give the caption
  // its full highlight colours.
  painter.fillRect(caption, palette().color(QPalette::Active, QPalette::Highlight));
  QFont font = this->font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
  painter.drawText(caption.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(bar_->Caption(), Qt::ElideRight, caption.width() - 6));
}

void TKyvoFloatingWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  bar_->pressed_ = true;
  bar_->pressAt_ = event->globalPosition().toPoint();
}

void TKyvoFloatingWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (bar_->pressed_ && !bar_->dragging_ &&
      (global - bar_->pressAt_).manhattanLength() >= QApplication::startDragDistance())
    bar_->BeginDrag(bar_->pressAt_, this);
  if (bar_->dragging_) bar_->DragTo(global);
}

void TKyvoFloatingWindow::mouseReleaseEvent(QMouseEvent* event) {
  bar_->pressed_ = false;
  if (bar_->dragging_ && bar_->grabber_ == this) bar_->EndDrag(event->globalPosition().toPoint(), true);
}

void TKyvoFloatingWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || bar_->docks_.isEmpty()) return;
  // Back to where it was docked last.
  TKyvoDock* dock = bar_->lastDock_ ? bar_->lastDock_.data() : bar_->docks_.front();
  // Without a last dock it is the first dock and row 0, which Dock raises to the first toolbar
  // row.
  bar_->DockIn(dock, bar_->lastDock_ ? bar_->lastRow_ : 0, bar_->lastDock_ ? bar_->lastPos_ : 0);
}

void TKyvoFloatingWindow::keyPressEvent(QKeyEvent* event) {
  if (bar_->dragging_ && event->key() == Qt::Key_Escape) {
    bar_->EndDrag(QCursor::pos(), false);
    return;
  }
  QWidget::keyPressEvent(event);
}

// There is no closing a floating toolbar: it goes only with its window.
void TKyvoFloatingWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

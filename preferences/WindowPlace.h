#pragma once

// Where a window owned by the calculator goes, and its place kept between
// runs in a settings group (Left, Top, Width and Height): the graph window
// and the history window are placed this way.

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where a window of the given frame size goes beside owner (a frame) within
// the available area: right of it, else left, else below or above; narrowed
// to the room there (down to least) when no side holds it whole; where no
// side has room even for least, over the side with the most room, kept
// within the area.
QRect PlaceBeside(const QRect& owner, const QSize& frame, const QSize& least, const QRect& available);
// A frame kept within the available area: moved in, and made smaller only
// when it is larger than the area.
QRect KeepWithin(const QRect& frame, const QRect& available);

// Sizes and places window as it was stored in group, else at size beside its
// owner (or in the middle of the screen); never larger than the screen
// (the window's maximum size is set to it), and on a screen.
void RestoreWindowPlace(QWidget* window, const QString& group, QSize size);
// Stores window's place and size in group.
void StoreWindowPlace(const QWidget* window, const QString& group);

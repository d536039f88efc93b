#pragma once

// Small window helpers shared by the program's windows: which window a new
// dialog belongs to, where a window goes on the screen, and minimising.

class QPoint;
class QRect;
class QSize;
class QWidget;

// Minimises every shown window of the application, as minimising one of the
// program's dialogs is meant to.
void MinimizeApplication();

// The program's main window, the owner of last resort.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// The window a dialog or message box opened now belongs to: the modal window
// on top, else the active window, else the main window. A tool window (the
// floating toolbar) stands for the window it floats over.
QWidget* CommandWindow();

// The top-left corner that puts a frame of the given size at wanted, moved the
// least so that it lies on the area; a frame larger than the area keeps its
// top-left corner (title bar and menu) on it.
QPoint PlaceInArea(const QPoint& wanted, const QSize& frame, const QRect& area);

// Puts a window in the middle of the available area of the screen it is (or
// will be) shown on, or at its top-left when the window is the larger.
void CentreOnScreen(QWidget* window);
// Moves a window, if need be, so that it lies on its screen's available area.
void KeepOnScreen(QWidget* window);
// The same, once the window manager has framed a window just shown: before
// that its frame's size (a resizable window's border too) is a guess.
void KeepOnScreenOnceFramed(QWidget* window);

#pragma once

// The program's icon: a bell curve with the area under it shaded, drawn in
// code at every size asked for.

#include <QIcon>
#include <QImage>

QIcon KyvoProgramIcon();
// One size of it, for icon files.
QImage KyvoProgramIconImage(int size);
// Draws the sizes the window's icon is offered in on a thread of their own,
// for the window to take when it is shown.
void DrawProgramIconInBackground();

#pragma once

// Pictures drawn on a thread of their own while the window is being built.
// Painting into a QImage needs no window, so a second processor draws what
// the first paint of the window will show (its icon, the pictures of the
// question) while the first one makes the widgets.

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// Starts drawing the pictures, each under its name, on a thread of their own,
// after any still waiting there. Names already started are left as they are.
// Drawings must use nothing but their own QImage and QPainter (fonts
// included, once the application object is made).
void DrawPicturesInBackground(std::vector<std::pair<QString, std::function<QImage()>>> drawings);

// The picture drawn under the name, waiting for it if its drawing is still
// under way, and then forgotten; a null image when none was started under
// the name (the caller draws it itself then).
QImage TakeBackgroundPicture(const QString& name);

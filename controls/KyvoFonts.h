#pragma once

// The faces the windows were designed with, mapped to their metric twins.

#include <QFont>

// MS Sans Serif and Arial to Liberation Sans, Times New Roman to Liberation
// Serif, Fixedsys to the system's fixed font. Safe to call more than once.
void InstallFontSubstitutions();

// A font of the given face and size in points.
QFont KyvoFont(const QString& face, int points, bool bold = false);

// The font of the program's windows: MS Sans Serif 8 point.
inline QFont WindowFont() { return KyvoFont(QStringLiteral("MS Sans Serif"), 8); }

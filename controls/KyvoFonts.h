#pragma once

// The faces the windows were designed with, mapped to their metric twins.

#include <QFont>

// MS Sans Serif and Arial to Liberation Sans, Times New Roman to Liberation
// Serif, Fixedsys to the system's fixed font. Safe to call more than once.
void InstallFontSubstitutions();

// The face that stands for a designed one: its metric twin, or the face
// itself when it has none. The windows ask for the twin by name, so the font
// matching does not first search in vain for the designed face (and build a
// list of fallbacks for it) for every font: that search was a good part of
// the window's start.
QString InstalledFace(const QString& face);

// A font of the given face (through InstalledFace) and size in points.
QFont KyvoFont(const QString& face, int points, bool bold = false);

// The font of the program's windows: MS Sans Serif 8 point.
inline QFont WindowFont() { return KyvoFont(QStringLiteral("MS Sans Serif"), 8); }

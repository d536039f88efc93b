/*
 * Maps designed font faces to replacements through one table, used both to register Qt
 * substitutions and to resolve a face directly when a font is built.
 */
#include "controls/KyvoFonts.h"

#include <QFontDatabase>

namespace {

struct FaceTwin {
  const char* designed;
  const char* installed;  // empty: the system's fixed font
};

constexpr FaceTwin Twins[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Fixedsys", ""},
};

QString TwinOf(const FaceTwin& twin) {
  // Asking for the system font needs a running QGuiApplication, so the callers must not run before
  // it exists.
  return *twin.installed ? QString::fromLatin1(twin.installed) : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

}  // namespace

void InstallFontSubstitutions() {
  for (const FaceTwin& twin : Twins) QFont::insertSubstitution(QString::fromLatin1(twin.designed), TwinOf(twin));
}

QString InstalledFace(const QString& face) {
  for (const FaceTwin& twin : Twins)
    if (face.compare(QLatin1String(twin.designed), Qt::CaseInsensitive) == 0) return TwinOf(twin);
  return face;
}

QFont KyvoFont(const QString& face, int points, bool bold) {
  QFont font(InstalledFace(face));
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

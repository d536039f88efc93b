#include "controls/KyvoFonts.h"

#include <QFontDatabase>

void InstallFontSubstitutions() {
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(QStringLiteral("Fixedsys"),
                            QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

QFont KyvoFont(const QString& face, int points, bool bold) {
  QFont font(face);
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

// A developer's tool to look at the calculator window, the Preferences dialog
// and a tables window under a desktop palette of one's choosing:
//   kyvo_palette_demo [dark] [conservative] [preferences] [tables]
// "dark" gives the application a dark desktop's palette (Breeze Dark's
// colours), "conservative" the Conservative preference set.

#include <QApplication>
#include <QPalette>
#include <QStringList>

#include "calculator/PDFMain.h"
#include "controls/KyvoConvert.h"
#include "controls/KyvoFonts.h"
#include "controls/KyvoPopupBox.h"
#include "controls/PreferenceValues.h"
#include "engine/Types.h"
#include "preferences/PrefForm.h"
#include "reports/KyvoDM.h"
#include "tables/StatList.h"
#include "tables/TablePrinting.h"

namespace {

// Only the Disabled text roles get a colour of their own. The other roles set here look the same
// in active, inactive and disabled windows.
QPalette DarkPalette() {
  QPalette p;
  const QColor window(0x31, 0x36, 0x3B), text(0xEF, 0xF0, 0xF1), base(0x23, 0x26, 0x29);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Light, QColor(0x40, 0x46, 0x4C));
  p.setColor(QPalette::Midlight, QColor(0x3A, 0x40, 0x45));
  p.setColor(QPalette::Mid, QColor(0x25, 0x29, 0x2C));
  p.setColor(QPalette::Dark, QColor(0x1B, 0x1E, 0x20));
  p.setColor(QPalette::Shadow, QColor(0x12, 0x14, 0x15));
  p.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
  p.setColor(QPalette::HighlightedText, text);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  // setColor without a group writes the role in all three colour groups, so these three calls must
  // come after the ones above. Set earlier, the disabled grey would be overwritten by the ordinary
  // text colour.
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6E, 0x71, 0x75));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6E, 0x71, 0x75));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6E, 0x71, 0x75));
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // QApplication has already taken its own options out of the list, and mid(1) drops the program's
  // name.
  const QStringList args = QApplication::arguments().mid(1);
  // Formats, fonts, palette and preferences are set before the first form is built, so that the
  // forms are constructed with them in place.
  SetFormatSettings(SystemFormatSettings());
  InstallFontSubstitutions();
  QApplication::setFont(WindowFont());
  if (args.contains(QStringLiteral("dark"))) QApplication::setPalette(DarkPalette());
  if (args.contains(QStringLiteral("conservative"))) SetPreferences(ConservativeDefaults);
  // The application owns both objects and deletes them in its destructor. The forms below are
  // locals declared after it, so they are destroyed first.
  KyvoDataLite = new TKyvoDataLite(&application);
  KyvoData = new TKyvoData(&application);

  TPDFMainForm form;
  form.SelectDistribution(InverseNormal);
  form.SetRangeIndex(ALtXLtB);
  form.move(10, 10);
  form.show();
  TPrefForm preferences;
  if (args.contains(QStringLiteral("preferences"))) {
    preferences.move(420, 300);
    preferences.show();
  }
  TStatListForm tables;
  if (args.contains(QStringLiteral("tables"))) {
    tables.SetListColour(ReadOnlyColourSetting);
    // Rows and caption are two separate calls; give both the same kind and N, or the title will
    // not match the list.
    tables.Items->SetRows(TableRowList(lkFactorials, 40));
    tables.setWindowTitle(TableCaption(lkFactorials, 40));
    tables.move(640, 20);
    tables.show();
  }
  return QApplication::exec();
}

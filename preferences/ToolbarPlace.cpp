#include "preferences/ToolbarPlace.h"

#include "controls/KyvoDock.h"
#include "preferences/KyvoSettings.h"

namespace {

// The layout of the stored toolbar place this program writes and reads.
constexpr int ToolbarStoreRevision = 2;

QString ToolbarGroup(const TKyvoToolbar* bar) { return KyvoPDFToolBarsKey + u'/' + bar->objectName(); }

}  // namespace

void RestoreToolbarPlace(TKyvoToolbar* bar, const QList<TKyvoDock*>& docks) {
  const auto settings = OpenKyvoSettings();
  settings->beginGroup(ToolbarGroup(bar));
  if (ReadSettingInteger(*settings, QStringLiteral("Rev")) != ToolbarStoreRevision) return;
  if (const auto visible = ReadSettingInteger(*settings, QStringLiteral("Visible"))) bar->setVisible(*visible != 0);
  const QString dockedTo = ReadSettingText(*settings, QStringLiteral("DockedTo")).value_or(QString());
  const int row = ReadSettingInteger(*settings, QStringLiteral("DockRow")).value_or(0);
  const int pos = ReadSettingInteger(*settings, QStringLiteral("DockPos")).value_or(0);
  const auto floatLeft = ReadSettingInteger(*settings, QStringLiteral("FloatLeft"));
  const auto floatTop = ReadSettingInteger(*settings, QStringLiteral("FloatTop"));
  if (dockedTo == QLatin1String("+")) {
    bar->Float(QPoint(floatLeft.value_or(0), floatTop.value_or(0)));
  } else {
    for (TKyvoDock* dock : docks)
      if (dockedTo == dock->objectName()) bar->DockIn(dock, row, pos);
  }
}

void StoreToolbarPlace(const TKyvoToolbar* bar) {
  const auto settings = OpenKyvoSettings();
  settings->beginGroup(ToolbarGroup(bar));
  TKyvoDock* dock = bar->DockedTo();
  WriteSettingInteger(*settings, QStringLiteral("Rev"), ToolbarStoreRevision);
  WriteSettingInteger(*settings, QStringLiteral("Visible"), bar->isHidden() ? 0 : 1);
  settings->setValue(QStringLiteral("DockedTo"), dock ? dock->objectName() : QStringLiteral("+"));
  WriteSettingInteger(*settings, QStringLiteral("DockRow"), dock ? dock->RowOf(bar) : 0);
  WriteSettingInteger(*settings, QStringLiteral("DockPos"), dock ? dock->PosOf(bar) : 0);
  WriteSettingInteger(*settings, QStringLiteral("FloatLeft"), bar->FloatingPosition().x());
  WriteSettingInteger(*settings, QStringLiteral("FloatTop"), bar->FloatingPosition().y());
  settings->endGroup();
  SyncSettings(*settings);
}

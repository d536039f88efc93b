/*
 * Saves a toolbar's visibility, dock and floating position as settings grouped by the bar's object
 * name, and applies them to the bar again. Storing builds one record of full keys and hands it
 * over whole; restoring enters the same group and reads the values one by one. The two sides share
 * the group name, the key names and the layout number, so a change to one must be made to the
 * other.
 */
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
  if (!settings) return;
  settings->beginGroup(ToolbarGroup(bar));
  // A missing number reads as an empty optional, which equals no revision, so a bar never stored
  // before is left alone too.
  if (ReadSettingInteger(*settings, QStringLiteral("Rev")) != ToolbarStoreRevision) return;
  if (const auto visible = ReadSettingInteger(*settings, QStringLiteral("Visible"))) bar->setVisible(*visible != 0);
  const QString dockedTo = ReadSettingText(*settings, QStringLiteral("DockedTo")).value_or(QString());
  const int row = ReadSettingInteger(*settings, QStringLiteral("DockRow")).value_or(0);
  const int pos = ReadSettingInteger(*settings, QStringLiteral("DockPos")).value_or(0);
  const auto floatLeft = ReadSettingInteger(*settings, QStringLiteral("FloatLeft"));
  const auto floatTop = ReadSettingInteger(*settings, QStringLiteral("FloatTop"));
  // The "+" is what ToolbarPlaceRecord writes for a bar without a dock.
  if (dockedTo == QLatin1String("+")) {
    bar->Float(QPoint(floatLeft.value_or(0), floatTop.value_or(0)));
  } else {
    for (TKyvoDock* dock : docks)
      if (dockedTo == dock->objectName()) bar->DockIn(dock, row, pos);
  }
}

TSettingsRecord ToolbarPlaceRecord(const TKyvoToolbar* bar) {
  const QString group = ToolbarGroup(bar) + u'/';
  TKyvoDock* dock = bar->DockedTo();
  const auto number = [](int value) { return QString::number(value); };
  // isHidden() tells only of a bar hidden itself, so one whose window is not showing is still
  // stored as visible.
  return {{group + QStringLiteral("Rev"), number(ToolbarStoreRevision)},
          {group + QStringLiteral("Visible"), number(bar->isHidden() ? 0 : 1)},
          {group + QStringLiteral("DockedTo"), dock ? dock->objectName() : QStringLiteral("+")},
          {group + QStringLiteral("DockRow"), number(dock ? dock->RowOf(bar) : 0)},
          {group + QStringLiteral("DockPos"), number(dock ? dock->PosOf(bar) : 0)},
          {group + QStringLiteral("FloatLeft"), number(bar->FloatingPosition().x())},
          {group + QStringLiteral("FloatTop"), number(bar->FloatingPosition().y())}};
}

void StoreToolbarPlace(const TKyvoToolbar* bar) { WriteSettingsRecords({ToolbarPlaceRecord(bar)}); }

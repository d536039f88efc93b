#pragma once

// Where a window's toolbar was left — docked (dock, row, position) or floating
// (screen position) — kept in the settings store under
// KyvoPDFToolBarsKey/<toolbar's object name>, and put back at the next start.

#include <QList>

#include "preferences/KyvoSettings.h"

class TKyvoDock;
class TKyvoToolbar;

// Puts the bar where the store says it was; a store written by another layout
// of the toolbars, a dock the window does not have or values that are not
// numbers leave it where it is.
void RestoreToolbarPlace(TKyvoToolbar* bar, const QList<TKyvoDock*>& docks);
void StoreToolbarPlace(const TKyvoToolbar* bar);
// The place as the store keeps it: one record, its values belong together.
TSettingsRecord ToolbarPlaceRecord(const TKyvoToolbar* bar);

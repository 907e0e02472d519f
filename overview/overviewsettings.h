#pragma once

#include "overview/monthfigures.h"
#include "overview/timesheet.h"

#include <QString>
#include <optional>

class Boxes;
class SettingsStore;

// The overview's own settings asked for in boxes: where the running balance starts (SAL) and
// the name printed on the timesheet (ZAM) with the employer (ZAMN) and the personal number (OSC).
namespace OverviewSettings {

// Asks for the start month, `suggested` when none is stored, and stores it; false when nothing
// changed (cancelled, or a box said why).
bool askBalanceStart(SettingsStore& store, Boxes& boxes, const BalanceStart& suggested);

// Asks for the person's name, then the employer and the personal number, which may stay empty,
// and stores them; the name typed, also when a box said that it could not be stored, or nothing
// when the name's box was cancelled (and nothing was asked further).
std::optional<QString> askPersonName(SettingsStore& store, Boxes& boxes);

// The timesheet's header as stored.
Timesheet::Header sheetHeader(const SettingsStore& store);

} // namespace OverviewSettings

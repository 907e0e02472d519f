#pragma once

#include "overview/monthfigures.h"

#include <QString>
#include <optional>

class Boxes;
class SettingsStore;

// The overview's own settings asked for in boxes: where the running balance starts (SAL) and
// the name printed on the timesheet (ZAM).
namespace OverviewSettings {

// Asks for the start month, `suggested` when none is stored, and stores it; false when nothing
// changed (cancelled, or a box said why).
bool askBalanceStart(SettingsStore& store, Boxes& boxes, const BalanceStart& suggested);

// Asks for the person's name and stores it; the name typed, also when a box said that it could
// not be stored, or nothing when the box was cancelled.
std::optional<QString> askPersonName(SettingsStore& store, Boxes& boxes);

} // namespace OverviewSettings

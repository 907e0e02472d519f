#pragma once

#include "common/datum.h"
#include "common/screencorner.h"
#include "settings/settingkeys.h"

#include <QString>
#include <array>
#include <optional>

class Clock;
class SettingsStore;

// What the settings dialog holds: the texts of its boxes and its three choices, indexed as
// the dialog's controls are. Boxes 19 and 20 hold the planned break (PRE), 21 the minutes away
// that make a break (PRY).
struct SettingsInput
{
    std::array<QString, 22> Text1;
    QString txtPozor;
    std::optional<ScreenCorner> corner; // the mini window's, none when none is chosen
    bool calendar = false;
    StartMode startMode = StartMode::ProgramStart; // one of the three
};

// Why the input was turned down: the message box to show (always style 48).
struct SettingsRefusal
{
    QString text;
    QString title;
};

// The stored settings as the dialog shows them: each time split into hours and two-digit
// minutes (a stored text that is no time shows the key's first-run default), the numbers as
// they are stored.
SettingsInput loadSettingsInput(const SettingsStore& store);

// The first reason to turn the input down, or nothing when every value can be used.
std::optional<SettingsRefusal> checkSettingsInput(const SettingsInput& input);

// The own arrival on `day` at the typed time, as "dd.mm.yyyy hh:mm" whatever the locale.
QString ownArrivalText(const SettingsInput& input, Datum day);

// Writes the nineteen settings together, WIN and PRG worked out now; false when they could not
// reach the disk, and then the store holds what it held before.
bool saveSettingsInput(SettingsStore& store, const SettingsInput& input, const Clock& clock);

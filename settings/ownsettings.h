#pragma once

#include "common/datum.h"
#include "settings/settingkeys.h"

#include <QString>

class SettingsStore;

// The settings the start-up keeps in memory for the day.
struct OwnSettings
{
    Datum DPD_v;
    quint8 POP_v = 0;
    quint8 DOP_v = 0;
    quint8 PRED_v = 0;
    Datum OBED_v;
    Datum SVAC_v;
    Datum VECE_v;
    StartMode ZAC_v = StartMode::ProgramStart;
    Datum WIN_v;
    Datum PRG_v;
    Datum VLS_v;
    bool JMN_v = false;
    Datum PRE_v;      // the planned break
    quint8 PRY_v = 0; // minutes away that make a break; 0 for none
};

// Writes the first-run defaults, the marker first; the arrival candidates from this start's
// system start and moment.
void NastavRegistrPoprve(SettingsStore& store, Datum startWin, Datum now);

// Reads the settings into memory; a text that does not convert gives the key's first-run
// default, for the arrivals this start's own values.
OwnSettings NactiVastniNastaveni(const SettingsStore& store, Datum startWin, Datum now);

// Removes the previous version's settings when they hold the marker.
void removeLegacySettings(SettingsStore& store);

// A stored time text, or the key's first-run default when the text does not read as one.
Datum readTimeSetting(const SettingsStore& store, const SettingKey& key);

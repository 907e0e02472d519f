#pragma once

#include "common/datum.h"

#include <QString>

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
    quint8 ZAC_v = 0;
    Datum WIN_v;
    Datum PRG_v;
    Datum VLS_v;
    QString JMN_v;
};

// Writes the first-run defaults, the marker first.
void NastavRegistrPoprve();

// Reads the settings into memory; a text that does not convert gives the key's first-run default.
OwnSettings NactiVastniNastaveni();

// Removes the previous version's settings when they hold the marker.
void removeLegacySettings();

// The first-run defaults of the settings read back as times.
namespace Defaults {
inline constexpr auto DPD = "08:30:00";
inline constexpr auto POP = "3";
inline constexpr auto DOP = "5";
inline constexpr auto PRED = "15";
inline constexpr auto OBED = "11:30:00";
inline constexpr auto SVAC = "09:30:00";
inline constexpr auto VECE = "17:00:00";
inline constexpr auto ZAC = "1";
inline constexpr auto JMN = "Ano";
inline constexpr auto VNS = "09:15";
inline constexpr auto VNST = "Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !";
inline constexpr auto POH = "09:30";
inline constexpr auto POH1 = "00:30";
} // namespace Defaults

// A stored time text, or the default's time when the text does not read as one.
Datum readTimeSetting(const QString& key, const char* fallback);

#pragma once

#include "common/screencorner.h"

#include <QString>

// One stored setting: where it lives and what the first run writes for it. A key declared as
// a SettingKey is a text; the typed keys below wrap one and are read and written as their
// values, never as texts.
struct SettingKey
{
    const char* application;
    const char* section;
    const char* name;
    // nullptr where the first run writes nothing, or a value worked out at the time
    // (WIN, PRG, VLS).
    const char* firstRunDefault = nullptr;

    QString defaultText() const
    {
        return firstRunDefault ? QString::fromUtf8(firstRunDefault) : QString();
    }
};

// A yes or a no, stored as one of two texts. A flag is yes on its yes text alone; a marker
// on any text, so that only an empty or absent key is no.
struct FlagKey
{
    enum class Reading
    {
        ExactYes,
        AnyText
    };
    SettingKey key;
    const char* yes;
    const char* no;
    Reading reading = Reading::ExactYes;
};

// How the day's arrival is chosen, stored as "0", "1" or "2". A stored number that is none of
// the three leaves the arrival in force as it was.
enum class StartMode
{
    SystemStart,  // "0", W: the computer's start
    ProgramStart, // "1", P: the program's start-up
    OwnTime,      // "2", V: a time of the person's own
    Other
};
struct StartModeKey
{
    SettingKey key;
};

// The mini strip's corner, stored as "0" to "3"; "-1" or any other text is none, and the strip
// stays where it is.
struct CornerKey
{
    SettingKey key;
};

// Every key the program reads or writes, declared once. Names are exact, the slash included.
namespace Keys {

inline constexpr auto currentApplication = "TK20";
// The previous version's settings, removed at start-up.
inline constexpr auto legacyApplication = "TK";

// Section Ns: the user's settings.
// The marker that the settings exist: the first run writes it first.
inline constexpr FlagKey PV{
    {currentApplication, "Ns", "P/V", "Ano"}, "Ano", "", FlagKey::Reading::AnyText};
inline constexpr SettingKey DPD{currentApplication, "Ns", "DPD", "08:30:00"};
inline constexpr SettingKey DPRES{currentApplication, "Ns", "DPRES", "00:00:00"};
inline constexpr SettingKey POP{currentApplication, "Ns", "POP", "3"};
inline constexpr SettingKey DOP{currentApplication, "Ns", "DOP", "5"};
inline constexpr SettingKey PRED{currentApplication, "Ns", "PRED", "15"};
inline constexpr SettingKey OBED{currentApplication, "Ns", "OBED", "11:30:00"};
inline constexpr SettingKey SVAC{currentApplication, "Ns", "SVAC", "09:30:00"};
inline constexpr SettingKey VECE{currentApplication, "Ns", "VECE", "17:00:00"};
inline constexpr StartModeKey ZAC{{currentApplication, "Ns", "ZAC", "1"}};
inline constexpr SettingKey WIN{currentApplication, "Ns", "WIN"};
inline constexpr SettingKey PRG{currentApplication, "Ns", "PRG"};
inline constexpr SettingKey VLS{currentApplication, "Ns", "VLS"};
// The calendar at every start-up.
inline constexpr FlagKey JMN{{currentApplication, "Ns", "JMN", "Ano"}, "Ano", "Ne"};
inline constexpr SettingKey VNS{currentApplication, "Ns", "VNS", "09:15"};
inline constexpr SettingKey VNST{currentApplication, "Ns", "VNST",
                                 "Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !"};
inline constexpr SettingKey POH{currentApplication, "Ns", "POH", "09:30"};
inline constexpr SettingKey POH1{currentApplication, "Ns", "POH1", "00:30"};
inline constexpr SettingKey WNSTD{currentApplication, "Ns", "WNSTD", "01:59:00"};
// The break planned within the working time (DPD 8:30 is 8 hours of work and this), and the
// minutes away from the computer after which an absence becomes a break ("0": none does).
inline constexpr SettingKey PRE{currentApplication, "Ns", "PRE", "00:30"};
inline constexpr SettingKey PRY{currentApplication, "Ns", "PRY", "15"};
// The person's name on the monthly timesheet, asked for at its first printing.
inline constexpr SettingKey ZAM{currentApplication, "Ns", "ZAM"};
// The employer and the personal number in the timesheet's header, asked with the name; empty
// leaves them out.
inline constexpr SettingKey ZAMN{currentApplication, "Ns", "ZAMN"};
inline constexpr SettingKey OSC{currentApplication, "Ns", "OSC"};
// The totals of the month the overview listed last.
inline constexpr SettingKey DPDC{currentApplication, "Ns", "DPDC"};
inline constexpr SettingKey DPRC{currentApplication, "Ns", "DPRC"};

// Section St: the day state from a start-up to its departure.
inline constexpr SettingKey NMe{currentApplication, "St", "NMe"};
inline constexpr SettingKey Dat{currentApplication, "St", "Dat"};
inline constexpr SettingKey Den{currentApplication, "St", "Den"};
inline constexpr SettingKey Pri{currentApplication, "St", "Pri"};
// The arrival was corrected by hand since the last start-up or departure.
inline constexpr FlagKey PriZaz{{currentApplication, "St", "PriZaz"}, "A", "N"};
// The arrival of Pri as a moment in UTC: which of the two readings of an hour that the change
// back from summer time repeats. Left out where a correction by hand gave only a wall clock.
inline constexpr SettingKey PriUtc{currentApplication, "St", "PriUtc"};

// Section Mi.
// The last run recorded its departure and no start-up has followed; a no is the empty text.
inline constexpr FlagKey Reg{{currentApplication, "Mi", "Reg"}, "Ano", ""};
// The run whose departure Reg marks as recorded (the run file's identity of that run).
inline constexpr SettingKey RegRun{currentApplication, "Mi", "RegRun"};
inline constexpr CornerKey Mi{{currentApplication, "Mi", "Mi", "0"}};

// Section Db: where the records are; empty for pd.mdb beside the program, else a PostgreSQL
// URL without a password.
inline constexpr SettingKey DbUrl{currentApplication, "Db", "Url"};

// Section Op: the monthly plan.
inline constexpr SettingKey PDC{currentApplication, "Op", "PDC"};
inline constexpr SettingKey PRC{currentApplication, "Op", "PRC"};
inline constexpr SettingKey SVC{currentApplication, "Op", "SVC"};
inline constexpr SettingKey MES{currentApplication, "Op", "MES"};
// The month the running balance starts with, "MM.YYYY".
inline constexpr SettingKey SAL{currentApplication, "Op", "SAL"};

// The previous version's marker.
inline constexpr FlagKey legacyPV{
    {legacyApplication, "Ns", "P/V"}, "Ano", "", FlagKey::Reading::AnyText};

} // namespace Keys

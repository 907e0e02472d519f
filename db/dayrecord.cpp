#include "db/dayrecord.h"

#include "common/names.h"
#include "common/platform.h"
#include "common/storedtext.h"
#include "db/attendancedatabase.h"
#include "db/pendingrecords.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QDir>

#include <cmath>

namespace {

std::optional<DayState> runState;

DayState storedDayState()
{
    return {SettingsStore::get(Keys::NMe), SettingsStore::get(Keys::Dat),
            SettingsStore::get(Keys::Den), SettingsStore::get(Keys::Pri)};
}

// Whole minutes of a duration, its seconds dropped.
qint64 wholeMinutes(Datum d)
{
    return qint64(std::floor(d.days() * 1440.0 + 1e-6));
}

bool isMonthLabel(const QString& text)
{
    for (int month = 1; month <= 12; ++month)
        if (text == NazvyMesicu(month))
            return true;
    return false;
}

bool isWeekdayAbbreviation(const QString& text)
{
    for (int day = 1; day <= 7; ++day)
        if (text == weekdayAbbreviation(day))
            return true;
    return false;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void tellUser(const QString& text, int style)
{
    // Nothing may wait for an answer while the system closes the program.
    if (!Platform::instance().systemClosing())
        Platform::instance().messageBox(text, QStringLiteral("Záznam pracovní doby :"), style);
}

} // namespace

std::optional<DayState>& runDayState()
{
    return runState;
}

void VlozStart(Datum firstDate)
{
    const Datum now = currentDatum();
    runState = DayState{NazvyMesicu(now.date().month()), now.toDateText(),
                        weekdayAbbreviation(now.weekday()), firstDate.toDateTimeText()};
    SettingsStore::Batch batch;
    SettingsStore::save(Keys::NMe, runState->NMe);
    SettingsStore::save(Keys::Dat, runState->Dat);
    SettingsStore::save(Keys::Den, runState->Den);
    SettingsStore::save(Keys::Pri, runState->Pri);
    SettingsStore::save(Keys::PriZaz, QStringLiteral("N"));
}

// A state text edited by hand so that it no longer reads gives way to what the departure
// itself knows: its date, its month and weekday, and for the arrival the departure (a day of
// no length, to be corrected later).
AttendanceRecord departureRecord(const DayState& state, Datum DPD_v, Datum departure)
{
    AttendanceRecord r;
    const Datum O = departure.toMinute();

    const auto dat = StoredText::readDateTime(state.Dat);
    r.polDat = dat && dat->date() != Datum::zeroDate() ? dat->datePart() : O.datePart();

    r.polMes = isMonthLabel(state.NMe) ? state.NMe : NazvyMesicu(r.polDat.date().month());
    r.polDen =
        isWeekdayAbbreviation(state.Den) ? state.Den : weekdayAbbreviation(r.polDat.weekday());

    const Datum arrival = StoredText::readArrival(state.Pri, r.polDat).value_or(O).toMinute();
    r.polPCas = arrival;
    r.polOCas = O;
    r.polDpd = O - arrival;
    r.polPre = overtime(r.polDpd, DPD_v, readTimeSetting(Keys::POH), readTimeSetting(Keys::POH1));
    return r;
}

bool VlozEnd(Datum DPD_v)
{
    // The run's own state when it had a start-up, whatever the store could keep of it.
    const AttendanceRecord record =
        departureRecord(runState.value_or(storedDayState()), DPD_v, currentDatum());
    AttendanceDatabase database;
    const DatabaseResult<qint64> appended = database.append(record);
    if (!appended.ok()) {
        const QString problem = QStringLiteral("Odchod se nepodařilo zapsat do databáze %1 (%2).")
                                    .arg(nativePath(database.path()), appended.error);
        QString where;
        if (!PendingRecords::keep(record, &where)) {
            tellUser(problem + QStringLiteral("\nZáznam nelze uložit ani do souboru %1, dnešní "
                                              "pracovní doba se proto nezapíše. Poznamenejte si "
                                              "prosím příchod %2 a odchod %3 a doplňte záznam "
                                              "později v přehledu měsíce.")
                                   .arg(nativePath(PendingRecords::filePath()),
                                        record.polPCas.toDateTimeText(),
                                        record.polOCas.toDateTimeText()),
                     16);
            return false;
        }
        tellUser(problem + QStringLiteral("\nZáznam je uložen v souboru %1 a zapíše se do "
                                          "databáze při příštím spuštění programu.")
                               .arg(nativePath(where)),
                 48);
    }
    // Only now is the day safe, so only now may the next start-up take it as recorded.
    SettingsStore::Batch batch;
    SettingsStore::save(Keys::Reg, QStringLiteral("Ano"));
    SettingsStore::save(Keys::PriZaz, QStringLiteral("N"));
    return true;
}

Datum overtime(Datum presence, Datum workingTime, Datum POH, Datum POH1)
{
    if (wholeMinutes(presence) <= wholeMinutes(workingTime))
        return Datum();
    // Going through "hh:mm" keeps the time of day only: whole days of excess are lost.
    const Datum excess = *StoredText::readTime((presence - workingTime).toHourMinuteText());
    if (wholeMinutes(POH) >= wholeMinutes(presence))
        return excess;
    return excess - POH1;
}

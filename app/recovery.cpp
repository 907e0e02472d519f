#include "app/recovery.h"

#include "app/awayperiod.h"
#include "app/departurerecord.h"
#include "app/runfile.h"
#include "common/boxes.h"
#include "common/clock.h"
#include "db/attendancedatabase.h"
#include "db/pendingrecords.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <QDir>

namespace Recovery {

namespace {

const QString title = QStringLiteral("Záznam pracovní doby :");

// The time alone on the record's day, the date too on another one.
QString moment(Datum value, Datum day)
{
    return value.date() == day.date() ? value.toHourMinuteText() : value.toDateTimeText();
}

// The breaks the run stored count in its overtime as they would have at its departure; a
// reading that fails counts none.
qint64 breaksBeyondPlanned(AttendanceDatabase& database, const RunState& last,
                           const SettingsStore& store)
{
    const QDate day = last.day.date.date();
    const DatabaseResult<QList<WorkBreak>> stored = database.breaksBetween(day, day);
    if (!stored.ok() || stored.value.isEmpty())
        return 0;
    const Moment left = last.alive.toMinute();
    QList<AwayPeriod> periods;
    for (const WorkBreak& b : stored.value)
        periods.append(AwayPeriod::of(b, left));
    return secondsBeyondPlanned(periods, last.day.arrivalAt(left).toMinute(), left,
                                readTimeSetting(store, Keys::PRE));
}

} // namespace

Outcome recoverLastRun(const DepartureMark& lastDeparture, const RunFile& runFile,
                       const SettingsStore& store, AttendanceDatabase& database,
                       const PendingRecords& pending, const Clock& clock, Boxes& boxes)
{
    const auto tell = [&boxes](const QString& text, Boxes::Icon icon) {
        boxes.messageBox(text, title, icon);
    };
    RunState last;
    switch (runFile.read(&last)) {
    case RunFile::Found::Nothing:
        return Outcome::Nothing;
    case RunFile::Found::Damaged: {
        const QString aside = runFile.setAside(clock.currentDatum());
        if (aside.isEmpty())
            runFile.remove();
        const QString where =
            aside.isEmpty()
                ? QStringLiteral("Soubor byl odstraněn.")
                : QStringLiteral("Soubor je odložen jako %1.").arg(QDir::toNativeSeparators(aside));
        tell(QStringLiteral("Soubor %1, který uchovává rozpracovaný den pro případ nečekaného "
                            "konce programu, je poškozený, a proto se z něj nic nezapsalo. %2\n"
                            "Pokud minulý běh programu neskončil řádně, doplňte jeho den "
                            "v přehledu měsíce.")
                 .arg(QDir::toNativeSeparators(runFile.path()), where),
             Boxes::Icon::Exclamation);
        return Outcome::Damaged;
    }
    case RunFile::Found::Readable:
        break;
    }
    // An F3 finds the file this run wrote itself.
    if (last.run == runFile.thisRun())
        return Outcome::Nothing;
    const auto stored = DayState::fromTexts(store.get(Keys::NMe), store.get(Keys::Dat),
                                            store.get(Keys::Den), store.get(Keys::Pri));
    // A start-up writes its settings once its window is up: a run that ended before then left
    // the day state and the departure mark of an earlier run (or, the very first time, none),
    // and only its file holds its day.
    const bool settingsNotReached =
        !stored ||
        (lastDeparture.recorded && !lastDeparture.run.isEmpty() && lastDeparture.run != last.run);
    // A departure recorded, or a day state that a later start-up has replaced: not to be
    // recorded (again).
    if (!settingsNotReached && (lastDeparture.recorded || stored != last.day)) {
        runFile.remove();
        return Outcome::Nothing;
    }

    const AttendanceRecord record = departureRecord(last.day, last.workingTime, store, last.alive,
                                                    breaksBeyondPlanned(database, last, store));
    // A start-up that died after this append and before the removal finds the record present.
    const DatabaseResult<int> appended = database.appendAll({record}, true);
    QString waiting;
    const bool safe = appended.ok() || pending.keep(record, &waiting);
    // Gone before anything else can happen, so that no later start-up records this run again.
    runFile.remove();

    const QString day = record.polDat.toDateText();
    const QString arrival = moment(record.polPCas, record.polDat);
    const QString departure = moment(record.polOCas, record.polDat);
    if (!safe) {
        tell(QStringLiteral("Minulý běh programu skončil, aniž zapsal odchod, a jeho den se "
                            "nepodařilo zapsat do databáze %1 (%2) ani do souboru %3.\n"
                            "Poznamenejte si prosím den %4, příchod %5 a odchod %6 a doplňte "
                            "záznam v přehledu měsíce.")
                 .arg(database.location(), appended.error,
                      QDir::toNativeSeparators(pending.filePath()), day, arrival, departure),
             Boxes::Icon::Stop);
        return Outcome::Lost;
    }
    QString text = QStringLiteral("Minulý běh programu skončil, aniž zapsal odchod (program byl "
                                  "násilně ukončen, spadl nebo se vypnul počítač).\n"
                                  "Za den %1 byl proto zapsán záznam s příchodem %2 a odchodem "
                                  "%3, kdy program naposledy běžel.\n"
                                  "Záznam můžete opravit v editoru přehledu měsíce (Přehled "
                                  "měsíc, F4).")
                       .arg(day, arrival, departure);
    if (!appended.ok())
        text += QStringLiteral("\nDatabáze nyní není přístupná (%1); záznam je uložen v souboru "
                               "%2 a zapíše se do ní při příštím spuštění programu.")
                    .arg(appended.error, QDir::toNativeSeparators(waiting));
    tell(text, Boxes::Icon::Information);
    return Outcome::Recorded;
}

} // namespace Recovery

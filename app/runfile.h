#pragma once

#include "app/daystate.h"
#include "common/datum.h"
#include "common/moment.h"

#include <QString>

// What a run leaves beside the settings so that its day survives an end without a departure
// (the process killed, a crash, a power cut): the run's day state, its working time and the
// last moment it was seen alive.
struct RunState
{
    QString run; // the identity of the process that wrote it
    DayState day;
    Datum workingTime; // DPD_v of the run's start-up
    Moment alive;
};

// The run file of one run: written at every start-up, refreshed by the tick, removed once the
// departure is safe. Another run's file under the same name is what its end left.
class RunFile
{
public:
    enum class Found
    {
        Nothing,
        Damaged,
        Readable
    };

    // `run` is the identity of this run, the same for all its start-ups.
    RunFile(QString path, QString run);
    const QString& path() const { return m_path; }
    const QString& thisRun() const { return m_run; }
    // A new identity for a run.
    static QString newRun();

    // Reads the file; `state` is set only when it is Readable.
    Found read(RunState* state) const;
    // Replaces the file by a new one; durable waits until it would survive a power cut.
    bool write(const RunState& state, bool durable) const;
    // Removes the file; true when no file is left under the name.
    bool remove() const;
    // Moves a file that cannot be trusted out of the way; its new name, or the empty text.
    QString setAside(Datum now) const;

    // At each start-up: the run's day state with now as the moment seen alive, written durably
    // unless `durable` is false, when makeDurable() follows.
    void start(const DayState& day, Datum workingTime, Moment now, bool durable = true);
    // The file written at start() made to survive a power cut.
    void makeDurable(Moment now);
    // From the tick: writes the moment seen alive at most once a minute, and durably at most
    // every five minutes. Costs one comparison when nothing is due.
    void tick(Moment now);
    // The day state changed within the run (an arrival corrected by hand): written at once.
    void dayChanged(const DayState& day, Moment now);
    // The departure is safe: the file has done its work.
    void finish();
    // The departure could not be made safe: the file keeps the day for the next start-up.
    void keepForNextStart(Moment now);

private:
    void refresh(Moment now, bool durable);

    QString m_path;
    QString m_run;
    RunState m_state;
    bool m_started = false;
    qint64 m_lastMinute = 0;
    Moment m_lastDurable;
};

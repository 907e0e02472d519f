#pragma once

#include "db/databaseresult.h"
#include "db/monthselection.h"
#include "overview/monthpicture.h"
#include "overview/monthreading.h"
#include "overview/timesheet.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class AttendanceDatabase;
class Boxes;
class Clock;
class SettingsStore;

// The one reading of a month (of one year, or of every year) for everything that shows it:
// the listing with its totals and figures, the picture, the CSV file and the timesheet. The
// settings and the clock are read on the caller's thread (rules()); the readings touch only
// their arguments and the database, whose every operation has its own connection, so they may
// run on any thread.
class MonthSource
{
public:
    MonthSource(AttendanceDatabase& database, const SettingsStore& store, const Clock& clock,
                Boxes& boxes);

    AttendanceDatabase& database() const { return m_database; }
    const Clock& clock() const { return m_clock; }
    // Where the windows that show the month tell the user.
    Boxes& boxes() const { return m_boxes; }
    const SettingsStore& settings() const { return m_store; }

    // "03 Březen 2026", "03 Březen" for every year, the year alone for no month.
    static QString caption(const MonthSelection& month);

    MonthRules rules() const;
    int currentYear() const;
    // The years that hold records, earliest first; this year among them always.
    DatabaseResult<QList<int>> years() const;

    // The listing's parts, as MonthReading::read gives them.
    void readListing(const MonthSelection& month, const MonthRules& rules,
                     const std::function<void(MonthReading&&)>& deliver,
                     const std::function<bool()>& canceled = {}) const;

    // The whole month in the listing's order, with its absences and figures.
    struct Month
    {
        DatabaseStatus status;
        QList<AttendanceRecord> records;
        QList<Absence> absences;
        MonthFigures figures;
        std::optional<RunningBalance> running;
    };
    Month readMonth(const MonthSelection& month, const MonthRules& rules) const;

    // What the picture draws the plan with, read on the caller's thread.
    struct PicturePlan
    {
        qint64 dayLength = 0;
        qint64 plannedBreak = 0;
        int currentYear = 0;
        int planMonth = 0;
        std::optional<qint64> plan;
    };
    PicturePlan picturePlan() const;
    // The figures a picture reading hands over: the month first, then its year.
    struct PictureReading
    {
        std::optional<MonthPicture> month;
        std::optional<YearPicture> year;
        QString error;
    };
    // The month's picture, then its year's (the month's year; for every year, that of the
    // latest record), each handed over as soon as it is made.
    void readPictures(const MonthSelection& month, const PicturePlan& plan,
                      const std::function<void(PictureReading&&)>& deliver,
                      const std::function<bool()>& canceled = {}) const;

    // The month's records to a CSV file; the value is the number written.
    DatabaseResult<int> exportCsv(const MonthSelection& month, const QString& path) const;
    // The sheet of a month of one year.
    DatabaseResult<Timesheet> timesheet(const MonthSelection& month, const MonthRules& rules,
                                        const Timesheet::Header& header) const;

private:
    AttendanceDatabase& m_database;
    const SettingsStore& m_store;
    const Clock& m_clock;
    Boxes& m_boxes;
};

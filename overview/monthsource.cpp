/*
 * Reads a month from the database in the shape each use needs: a listing in parts, a whole month
 * with its figures, pictures, a CSV file or a timesheet. rules() and picturePlan() take the
 * settings and the clock as a snapshot, which the caller then hands to the readings; exportCsv()
 * takes its own. timesheet() builds on readMonth(), and both pictures build on monthValues(). A
 * failed reading travels as the DatabaseStatus base of a result, so a cast to that base copies the
 * outcome between results of different types.
 */
#include "overview/monthsource.h"

#include "common/clock.h"
#include "common/names.h"
#include "db/attendancedatabase.h"
#include "db/csvexport.h"
#include "overview/hoursconversion.h"
#include "overview/monthcsv.h"
#include "settings/ownsettings.h"
#include "settings/settingsstore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace {

// A month's records with their values only, in the listing's order: the picture needs no
// texts, and a month of many years reads several times faster so.
DatabaseResult<QList<AttendanceRecord>> monthValues(AttendanceDatabase& database,
                                                    const MonthSelection& month)
{
    DatabaseResult<QList<AttendanceRecord>> records;
    // The callback fills the list while the call runs. The cast then assigns the status part
    // alone, so the list just filled is kept.
    static_cast<DatabaseStatus&>(records) = database.eachValueInMonth(
        month, [&records](const AttendanceRecord& record) { records.value.append(record); });
    // A reading that fails partway may already have appended records, so a failure is returned
    // with an empty list rather than part of a month.
    if (!records.ok())
        records.value.clear();
    // A damaged value (NaN) goes last, as the server orders it, and keeps the order strict.
    const auto key = [](const AttendanceRecord& r) {
        const auto number = [](Datum value) {
            return std::isnan(value.days()) ? std::numeric_limits<double>::infinity()
                                            : value.days();
        };
        // Records equal in the first three values are ordered by ID, so the result does not depend
        // on the order in which the rows arrived.
        return std::tuple(number(r.polDat), number(r.polPCas), number(r.polOCas), r.ID);
    };
    std::sort(
        records.value.begin(), records.value.end(),
        [&key](const AttendanceRecord& a, const AttendanceRecord& b) { return key(a) < key(b); });
    return records;
}

} // namespace

MonthSource::MonthSource(AttendanceDatabase& database, const SettingsStore& store,
                         const Clock& clock, Boxes& boxes)
    : m_database(database), m_store(store), m_clock(clock), m_boxes(boxes)
{
}

QString MonthSource::caption(const MonthSelection& month)
{
    QStringList parts{NazvyMesicu(month.month)};
    if (month.year)
        parts.append(QString::number(*month.year));
    // An empty part would leave a stray space in the joined text: "" and "2026" would give "
    // 2026".
    parts.removeAll(QString());
    return parts.join(u' ');
}

MonthRules MonthSource::rules() const
{
    MonthRules rules;
    rules.dayLength = readTimeSetting(m_store, Keys::DPD).wholeMinutes();
    rules.plannedBreak = readTimeSetting(m_store, Keys::PRE).wholeMinutes();
    rules.today = m_clock.currentDatum().date();
    rules.balanceStart = BalanceStart::read(m_store.get(Keys::SAL));
    return rules;
}

int MonthSource::currentYear() const
{
    return m_clock.currentDatum().date().year();
}

DatabaseResult<QList<int>> MonthSource::years() const
{
    DatabaseResult<QList<int>> result;
    const DatabaseResult<QList<qint64>> days = m_database.recordDays();
    // The status is passed on, but the list is built even after a failure, so it holds at least
    // the current year.
    static_cast<DatabaseStatus&>(result) = days;
    // The set both sorts and removes duplicates: days in 2025, 2024 and 2025 with 2026 as the
    // current year give 2024, 2025, 2026.
    std::set<int> years{currentYear()};
    // A day is stored as a count from Datum::zeroDate(). A count that leads to no valid date is
    // skipped instead of adding a meaningless year.
    for (const qint64 day : days.value)
        if (const QDate date = Datum::zeroDate().addDays(day); date.isValid())
            years.insert(date.year());
    result.value = QList<int>(years.begin(), years.end());
    return result;
}

void MonthSource::readListing(const MonthSelection& month, const MonthRules& rules,
                              const std::function<void(MonthReading&&)>& deliver,
                              const std::function<bool()>& canceled) const
{
    MonthReading::read(m_database, month, deliver, canceled, MonthReading::linesAtOnce,
                       MonthReading::linesPerPart, rules);
}

MonthSource::Month MonthSource::readMonth(const MonthSelection& month,
                                          const MonthRules& rules) const
{
    Month read;
    const auto records = m_database.selectMonth(month);
    const auto absences = m_database.absencesInMonth(month);
    const auto running = readRunningBalance(m_database, month, rules);
    // The first failure in this order is the one reported. Nothing has been copied into the month
    // yet, so its lists are still empty then.
    for (const DatabaseStatus* status : {static_cast<const DatabaseStatus*>(&records),
                                         static_cast<const DatabaseStatus*>(&absences),
                                         static_cast<const DatabaseStatus*>(&running)})
        if (!status->ok()) {
            read.status = *status;
            return read;
        }
    read.records = records.value;
    read.absences = absences.value;
    read.running = running.value;
    const auto work = MonthWork::read(m_database, month, rules);
    // A failure here comes after the copies, so the month returned already holds records, absences
    // and the running balance, but no figures. Callers have to look at the status before the
    // contents.
    if (!work.ok()) {
        read.status = work;
        return read;
    }
    for (const AttendanceRecord& record : read.records)
        read.figures.add(record);
    read.figures.work = work.value;
    return read;
}

MonthSource::PicturePlan MonthSource::picturePlan() const
{
    const MonthRules monthRules = rules();
    // The values fill PicturePlan by position, so their order has to follow its fields. A month
    // setting that is no number becomes 0.
    return {monthRules.dayLength, monthRules.plannedBreak, currentYear(),
            m_store.get(Keys::MES).toInt(), HoursConversion::readHoursText(m_store.get(Keys::PDC))};
}

void MonthSource::readPictures(const MonthSelection& selection, const PicturePlan& plan,
                               const std::function<void(PictureReading&&)>& deliver,
                               const std::function<bool()>& canceled) const
{
    const int month = selection.month;
    QList<AttendanceRecord> records;
    // Month 0 names no month: the list stays empty, the month's picture is made from no records,
    // and the loop below reads all twelve months.
    if (month != 0) {
        auto selected = monthValues(m_database, selection);
        if (!selected.ok()) {
            deliver(PictureReading{{}, {}, selected.error});
            return;
        }
        records = std::move(selected.value);
    }
    // Without a selected year the records decide which one is drawn, which is why the month has to
    // be read before the breaks.
    const int year = selection.year.value_or(MonthPicture::drawnYear(records, plan.currentYear));
    // The breaks of the year drawn, and of the nights at its edges.
    const auto breaks = readBreaks(m_database, QDate(year - 1, 12, 31), QDate(year + 1, 1, 1));
    if (!breaks.ok()) {
        deliver(PictureReading{{}, {}, breaks.error});
        return;
    }
    const WorkRules work{plan.dayLength, plan.plannedBreak, WorkRules::holidaysOf(year, year + 1)};
    // The plan is for its month of this year.
    const std::optional<qint64> monthPlan =
        month == plan.planMonth && year == plan.currentYear ? plan.plan : std::nullopt;
    // Handed over before the other months are read, so the month can be shown while the year is
    // still being gathered.
    deliver(PictureReading{
        MonthPicture::of(records, breaks.value, month, year, work, monthPlan), {}, {}});

    std::array<QList<AttendanceRecord>, 12> months;
    for (int m = 1; m <= 12; ++m) {
        // Asked before each month, so a cancelled reading ends between two database calls and the
        // year's picture is never delivered.
        if (canceled && canceled())
            return;
        // This month was read above and its picture is finished, so its list can be moved here
        // instead of being read again.
        if (m == month) {
            months[m - 1] = std::move(records);
            continue;
        }
        // With no year selected this reads the month of every year; the year to draw is given to
        // YearPicture::of separately.
        auto selected = monthValues(m_database, MonthSelection(m, selection.year));
        if (!selected.ok()) {
            deliver(PictureReading{{}, {}, selected.error});
            return;
        }
        months[m - 1] = std::move(selected.value);
    }
    // The second delivery carries the year alone. For a year other than the current one the plan's
    // month is passed as 0, which is none of the months 1 to 12.
    deliver(
        PictureReading{{},
                       YearPicture::of(months, breaks.value, year, work,
                                       year == plan.currentYear ? plan.planMonth : 0, plan.plan),
                       {}});
}

DatabaseResult<int> MonthSource::exportCsv(const MonthSelection& month, const QString& path) const
{
    const MonthRules monthRules = rules();
    const auto records = m_database.selectMonth(month);
    const auto absences = m_database.absencesInMonth(month);
    const auto work = MonthWork::read(m_database, month, monthRules);
    // All three readings are checked before anything is written, so a failed one leaves the file
    // at the path as it was.
    for (const DatabaseStatus* status :
         {static_cast<const DatabaseStatus*>(&records),
          static_cast<const DatabaseStatus*>(&absences), static_cast<const DatabaseStatus*>(&work)})
        if (!status->ok()) {
            DatabaseResult<int> failed;
            static_cast<DatabaseStatus&>(failed) = *status;
            return failed;
        }
    // The count passed along is that of the records; absences go into the text but are not
    // counted.
    return CsvExport::write(path,
                            MonthCsv::text(records.value, absences.value, work.value.month,
                                           monthRules.shift(), m_database.shared()),
                            int(records.value.size()));
}

DatabaseResult<Timesheet> MonthSource::timesheet(const MonthSelection& month,
                                                 const MonthRules& rules,
                                                 const Timesheet::Header& header) const
{
    DatabaseResult<Timesheet> result;
    const Month read = readMonth(month, rules);
    static_cast<DatabaseStatus&>(result) = read.status;
    // Both the year and the month are needed below, and *month.year may be read only when it is
    // set. A selection lacking either returns the reading's status with a default sheet.
    if (!read.status.ok() || !month.year || !month.namesMonth())
        return result;
    result.value = Timesheet::of(*month.year, month.month, read.records, read.figures.work,
                                 read.running, header, rules.today);
    return result;
}

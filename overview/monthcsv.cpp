/*
 * Writes a month of records and absences as spreadsheet rows, with totals and fund rows at the
 * end. text() merges the two date-ordered lists and feeds them to one Lines object, which appends
 * each row to a growing text and adds up the totals as it goes. Figures that belong to a whole
 * day, such as work, shift and difference, are written and summed once, on the first row that
 * mentions the day. finish() then closes the text, so it has to come after the last record and
 * absence.
 */
#include "overview/monthcsv.h"

#include "calendar/calendartables.h"
#include "common/names.h"
#include "db/attendancedatabase.h"
#include "db/csvexport.h"

#include <QSet>

namespace MonthCsv {

namespace {

using CsvExport::hoursText;

// Positions in a row's list of cells. header() must name the columns in this same order, and
// columnCount, being last, equals their number; a column added to one has to be added to the other
// at the same place.
enum Column
{
    Number,
    Date,
    Weekday,
    Kind,
    Arrival,
    Departure,
    Length,
    Breaks,
    Work,
    Overtime,
    Night,
    Weekend,
    Holiday,
    Away,
    Shift,
    Difference,
    WorkInMinutes,
    Note,
    columnCount
};

QStringList header()
{
    return {QStringLiteral("Číslo"),
            QStringLiteral("Datum"),
            QStringLiteral("Den"),
            QStringLiteral("Druh"),
            QStringLiteral("Příchod"),
            QStringLiteral("Odchod"),
            QStringLiteral("Délka"),
            QStringLiteral("Přestávky"),
            QStringLiteral("Odpracováno"),
            QStringLiteral("Přesčas"),
            QStringLiteral("Noční"),
            QStringLiteral("So a Ne"),
            QStringLiteral("Svátek"),
            QStringLiteral("Nepřítomnost"),
            QStringLiteral("Směna"),
            QStringLiteral("Rozdíl"),
            QStringLiteral("Odpracováno (min)"),
            QStringLiteral("Poznámka")};
}

QString clockOf(Datum value)
{
    return MonthSums::readable(value) ? value.toHourMinuteText() : QStringLiteral("--:--");
}

// What the month's lines add up to, as each column has it.
struct Totals
{
    // Minutes throughout. The length is summed from the records, while the others are summed from
    // the days, so two records on one day do not double them.
    qint64 length = 0;
    qint64 breaks = 0;
    qint64 work = 0;
    qint64 overtime = 0;
    qint64 night = 0;
    qint64 weekend = 0;
    qint64 holiday = 0;
    qint64 away = 0;
    qint64 due = 0;
    qint64 difference = 0;
};

// Builds the file's text row by row. It keeps only a reference to the month's work, which must
// therefore outlive it.
class Lines
{
public:
    Lines(const WorkMonth& work, qint64 shift, bool withComputer)
        : m_work(work), m_shift(shift), m_withComputer(withComputer)
    {
        QStringList names = header();
        // Last, so that the columns before it stand where they stand for the local file.
        if (withComputer)
            names.append(QStringLiteral("Počítač"));
        CsvExport::appendLine(m_text, names);
    }

    void record(const AttendanceRecord& r)
    {
        QStringList line = empty();
        line[Number] = QString::number(r.ID);
        line[Date] = isoDate(r.polDat);
        line[Weekday] = r.polDen;
        line[Kind] = QStringLiteral("Záznam");
        line[Arrival] = clockOf(r.polPCas);
        // An unreadable time shows as dashes and the row is still written, so no record disappears
        // from the file.
        line[Departure] = clockOf(r.polOCas);
        // The stored length, as the listing shows it; an unreadable one counts nothing.
        line[Length] = MonthSums::readable(r.polDpd)
                           ? hoursText(MonthSums::countedMinutes(r.polDpd))
                           : QStringLiteral("--:--");
        m_totals.length += MonthSums::countedMinutes(r.polDpd);
        // The computer's name goes behind the fixed columns, at index columnCount, so the cells
        // addDay() fills by position do not shift.
        if (m_withComputer)
            line.append(r.polPc);
        // An unreadable date becomes an invalid one, which addDay() passes over: the row then
        // carries no day's figures.
        addDay(line, MonthSums::readable(r.polDat) ? r.polDat.date() : QDate());
        CsvExport::appendLine(m_text, line);
    }

    void absence(const Absence& a)
    {
        QStringList line = empty();
        // The N tells an absence's number from a record's, since both stand in the same column.
        line[Number] = QStringLiteral("N%1").arg(a.ID);
        line[Date] = isoDate(a.polDat);
        line[Weekday] = weekdayAbbreviation(a.polDat.weekday());
        line[Kind] = a.polDruh;
        const QDate day = MonthSums::readable(a.polDat) ? a.polDat.date() : QDate();
        // As the day's work counts it: a whole day is the shift of a working day.
        const WorkDay* counted = m_work.day(day);
        // A whole-day absence on a day that is not a working day, or that has no figures, shows
        // 0:00. One given in hours shows those hours whatever the day is, or zero if they cannot
        // be read.
        const qint64 minutes = a.wholeDay ? (counted && counted->workingDay ? m_shift : 0)
                               : MonthSums::readable(a.polHod) ? a.polHod.wholeMinutes()
                                                               : 0;
        line[Away] = hoursText(minutes);
        // simplified() turns line breaks and runs of spaces into single spaces, so the note stays
        // on one line.
        line[Note] = a.polPoz.simplified();
        if (m_withComputer)
            line.append(QString());
        addDay(line, day);
        CsvExport::appendLine(m_text, line);
    }

    QString finish()
    {
        // The day columns add up only days that have a row here. A working day with neither record
        // nor absence is missing from the shift total, which can therefore be lower than the fund
        // below.
        QStringList totals = empty();
        totals[Number] = QStringLiteral("Celkem");
        totals[Length] = hoursText(m_totals.length);
        totals[Breaks] = hoursText(m_totals.breaks);
        totals[Work] = hoursText(m_totals.work);
        totals[Overtime] = hoursText(m_totals.overtime);
        totals[Night] = hoursText(m_totals.night);
        totals[Weekend] = hoursText(m_totals.weekend);
        totals[Holiday] = hoursText(m_totals.holiday);
        // This comes from the days' absence minutes, not from adding the cells above, so the two
        // can differ.
        totals[Away] = hoursText(m_totals.away);
        totals[Shift] = hoursText(m_totals.due);
        totals[Difference] = hoursText(m_totals.difference);
        totals[WorkInMinutes] = QString::number(m_totals.work);
        // Each row after the records goes through this helper, which adds the empty computer cell
        // and keeps all rows the same width.
        appendWithComputer(totals);
        // The month of one year against its whole fund, as the timesheet has it.
        if (m_work.fundMinutes) {
            QStringList fund = empty();
            fund[Number] = QStringLiteral("Fond");
            fund[Shift] = hoursText(*m_work.fundMinutes);
            appendWithComputer(fund);
        }
        if (m_work.fundToDateMinutes) {
            QStringList toDate = empty();
            toDate[Number] =
                QStringLiteral("Fond do %1").arg(m_work.today.toString(QStringLiteral("dd.MM.")));
            toDate[Shift] = hoursText(*m_work.fundToDateMinutes);
            appendWithComputer(toDate);
        }
        // The balance is taken from the month's work and not from the difference total above. Like
        // both funds, its row is left out when there is no value.
        if (m_work.balanceMinutes) {
            QStringList balance = empty();
            balance[Number] = QStringLiteral("Saldo měsíce");
            balance[Difference] = hoursText(*m_work.balanceMinutes);
            appendWithComputer(balance);
        }
        return m_text;
    }

private:
    // A full row of empty cells, so that the columns can be set by position in any order and unset
    // ones stay blank.
    static QStringList empty() { return QStringList(columnCount); }

    static QString isoDate(Datum value)
    {
        return MonthSums::readable(value) ? value.date().toString(Qt::ISODate) : QString();
    }

    void appendWithComputer(QStringList line)
    {
        if (m_withComputer)
            line.append(QString());
        CsvExport::appendLine(m_text, line);
    }

    // The day's work and shift on its first line, and its holiday's name.
    void addDay(QStringList& line, const QDate& date)
    {
        // For two records and an absence on one day, the first record's row gets the day's figures
        // and the other two leave those cells empty.
        if (!date.isValid() || m_daysShown.contains(date))
            return;
        m_daysShown.insert(date);
        // The holiday's name is put before an absence's own note, and is written even when the
        // month's work holds no figures for the day.
        const QString holiday = CalendarTables::holidayLawName(date);
        if (!holiday.isEmpty())
            line[Note] =
                line[Note].isEmpty() ? holiday : holiday + QStringLiteral(", ") + line[Note];
        const WorkDay* day = m_work.day(date);
        if (!day)
            return;
        // Shift, difference and absence count for a day without work too, so a day of absence
        // alone still adds to those totals. The work columns below stay blank for it rather than
        // showing zeros.
        line[Shift] = hoursText(day->dueMinutes);
        line[Difference] = hoursText(day->differenceMinutes());
        m_totals.due += day->dueMinutes;
        m_totals.difference += day->differenceMinutes();
        m_totals.away += day->absenceMinutes;
        if (!day->hasWork())
            return;
        line[Breaks] = hoursText(day->breakMinutes);
        line[Work] = hoursText(day->workMinutes);
        line[Overtime] = hoursText(day->overtimeMinutes);
        line[Night] = hoursText(day->nightMinutes);
        line[Weekend] = hoursText(day->weekendMinutes);
        line[Holiday] = hoursText(day->holidayMinutes);
        line[WorkInMinutes] = QString::number(day->workMinutes);
        m_totals.breaks += day->breakMinutes;
        m_totals.work += day->workMinutes;
        m_totals.overtime += day->overtimeMinutes;
        m_totals.night += day->nightMinutes;
        m_totals.weekend += day->weekendMinutes;
        m_totals.holiday += day->holidayMinutes;
    }

    const WorkMonth& m_work;
    const qint64 m_shift;
    const bool m_withComputer;
    QString m_text;
    Totals m_totals;
    QSet<QDate> m_daysShown;
};

} // namespace

QByteArray text(const QList<AttendanceRecord>& records, const QList<Absence>& absences,
                const WorkMonth& work, qint64 shift, bool withComputer)
{
    Lines lines(work, shift, withComputer);
    // The absences after their day's records, as the listing places them.
    qsizetype next = 0;
    // Both lists must already be in date order. With records on the 3rd, 3rd and 5th and absences
    // on the 3rd and 4th, the rows are both records of the 3rd, its absence, the absence of the
    // 4th, then the record of the 5th.
    for (const AttendanceRecord& record : records) {
        while (next < absences.size() && absences[next].polDat < record.polDat)
            lines.absence(absences[next++]);
        lines.record(record);
    }
    // What is left is dated on or after the last record; with no records at all, this writes every
    // absence.
    while (next < absences.size())
        lines.absence(absences[next++]);
    return CsvExport::fileBytes(lines.finish());
}

} // namespace MonthCsv

#include "overview/monthreading.h"

#include "common/names.h"
#include "db/attendancedatabase.h"
#include "overview/monthlisting.h"
#include "overview/timesheet.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

namespace {

// Runs work on a thread of its own; where no thread is to be had, here and now, which is
// slower but still reads the month.
template <typename Work> auto aside(const Work& work) -> std::future<decltype(work())>
{
    using Result = decltype(work());
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        std::promise<Result> done;
        if constexpr (std::is_void_v<Result>) {
            work();
            done.set_value();
        } else {
            done.set_value(work());
        }
        return done.get_future();
    }
}

// Counts the record into the figures and appends its line, the index-th of the listing.
void addLine(MonthReading& part, MonthFigures& figures, const AttendanceRecord& record,
             qsizetype index)
{
    figures.add(record);
    const QChar end = MonthReading::lineEnd(index);
    MonthListing::appendLine(part.lines, record, QStringView(&end, 1));
    part.listed.append({ListedLine::Kind::Record, record.ID});
}

// A line of its own after its day's records: a break or an absence.
struct DayLine
{
    Datum day;
    ListedLine listed;
    QString text;
};

// The day's breaks after its records, then its absences.
QList<DayLine> dayLinesOf(const QList<WorkBreak>& breaks, const QList<Absence>& absences)
{
    QList<DayLine> lines;
    lines.reserve(breaks.size() + absences.size());
    for (const WorkBreak& b : breaks)
        lines.append(
            {b.polDat.datePart(), {ListedLine::Kind::Break, b.ID}, MonthReading::breakLine(b)});
    for (const Absence& absence : absences)
        lines.append({absence.polDat,
                      {ListedLine::Kind::Absence, absence.ID},
                      MonthReading::absenceLine(absence)});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const DayLine& a, const DayLine& b) { return a.day < b.day; });
    return lines;
}

void addDayLine(MonthReading& part, const DayLine& dayLine, qsizetype index)
{
    part.lines += dayLine.text;
    part.lines += MonthReading::lineEnd(index);
    part.listed.append(dayLine.listed);
}

// Records in the listing's order with the day lines due before each: a break or an absence
// comes after the records of its day. Both readings place them alike, so their lines agree.
struct LineBatch
{
    QList<AttendanceRecord> records;
    QList<qsizetype> dayLinesBefore;
    qsizetype firstDayLine = 0;
    qsizetype firstLine = 0;
    qsizetype trailing = 0; // day lines after the last record, in the batch that ends the month
};

class DayLinePlacing
{
public:
    explicit DayLinePlacing(const QList<DayLine>& dayLines) : m_dayLines(dayLines) {}
    // Appends the record to the batch with the day lines due before it.
    void add(LineBatch& batch, const AttendanceRecord& record)
    {
        const qsizetype from = m_next;
        while (m_next < m_dayLines.size() && m_dayLines[m_next].day < record.polDat)
            ++m_next;
        batch.records.append(record);
        batch.dayLinesBefore.append(m_next - from);
    }
    // The day lines after the last record go at the end of the batch.
    void placeTheRest(LineBatch& batch)
    {
        batch.trailing = m_dayLines.size() - m_next;
        m_next = m_dayLines.size();
    }
    qsizetype next() const { return m_next; }

private:
    const QList<DayLine>& m_dayLines;
    qsizetype m_next = 0;
};

qsizetype linesIn(const LineBatch& batch)
{
    qsizetype lines = batch.records.size() + batch.trailing;
    for (const qsizetype before : batch.dayLinesBefore)
        lines += before;
    return lines;
}

// The lines of a batch, with what they show; its records go into the figures.
MonthReading linesOf(const LineBatch& batch, const QList<DayLine>& dayLines, MonthFigures& figures)
{
    MonthReading part;
    part.fresh = batch.firstLine == 0;
    part.lines.reserve(linesIn(batch) * 92);
    part.listed.reserve(linesIn(batch));
    qsizetype line = batch.firstLine;
    qsizetype dayLine = batch.firstDayLine;
    for (qsizetype i = 0; i < batch.records.size(); ++i) {
        for (qsizetype k = 0; k < batch.dayLinesBefore[i]; ++k)
            addDayLine(part, dayLines[dayLine++], line++);
        addLine(part, figures, batch.records[i], line++);
    }
    for (qsizetype k = 0; k < batch.trailing; ++k)
        addDayLine(part, dayLines[dayLine++], line++);
    return part;
}

// The parts of the whole reading, from its thread to the one that delivers them in order.
class PartQueue
{
public:
    void push(MonthReading&& part)
    {
        {
            std::lock_guard lock(m_mutex);
            m_parts.push_back(std::move(part));
        }
        m_ready.notify_one();
    }
    void close(const DatabaseStatus& status)
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
            m_status = status;
        }
        m_ready.notify_one();
    }
    // The next part, or nothing once the reading has finished and every part is taken.
    std::optional<MonthReading> take()
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_finished || !m_parts.empty(); });
        if (m_parts.empty())
            return std::nullopt;
        MonthReading part = std::move(m_parts.front());
        m_parts.pop_front();
        return part;
    }
    // After take() gave nothing.
    const DatabaseStatus& status() const { return m_status; }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<MonthReading> m_parts;
    bool m_finished = false;
    DatabaseStatus m_status;
};

// One reading of the listing (MonthReading::read). Three readings go side by side: the totals
// from the values alone, the first lines by a limited reading, and the whole month in order,
// whose lines follow the first ones and which checks both.
class ListingReading
{
public:
    ListingReading(AttendanceDatabase& database, const MonthSelection& month,
                   const MonthRules& rules, const std::function<void(MonthReading&&)>& deliver,
                   const std::function<bool()>& canceled, qsizetype atOnce, qsizetype perPart)
        : m_database(database), m_month(month), m_rules(rules), m_deliver(deliver),
          m_canceled(canceled), m_atOnce(std::max<qsizetype>(atOnce, 1)),
          m_perPart(std::max<qsizetype>(perPart, 1))
    {
    }
    // The readings beside this one end before it does.
    ~ListingReading()
    {
        m_stop = true;
        if (m_whole.valid())
            m_whole.wait();
        if (m_sums.valid())
            m_sums.wait();
        if (m_running.valid())
            m_running.wait();
        if (m_work.valid())
            m_work.wait();
    }

    void run();

private:
    bool canceled() const { return m_canceled && m_canceled(); }
    // The whole month in order, on a thread of its own, its parts into the queue.
    void readWhole();
    // The first lines, and one more to know whether more follow.
    MonthReading readFirst(MonthFigures& figures);
    // The parts of the whole reading after the first, the last with the figures.
    void deliverRest(const QString& firstLines, const MonthSums& totals);
    void addRunning(MonthReading& part);
    // The listing's totals with the month's work into the part's figures; false when the work
    // could not be read, which the part then says.
    bool addFigures(MonthReading& part, const MonthFigures& totals);

    AttendanceDatabase& m_database;
    const MonthSelection m_month;
    const MonthRules m_rules;
    const std::function<void(MonthReading&&)>& m_deliver;
    const std::function<bool()>& m_canceled;
    const qsizetype m_atOnce;
    const qsizetype m_perPart;
    QList<Absence> m_absences;
    QList<DayLine> m_dayLines;
    std::atomic<bool> m_stop{false};
    PartQueue m_queue;
    MonthFigures m_wholeFigures; // the whole reading's, once its queue has finished
    std::future<void> m_whole;
    std::future<DatabaseResult<MonthSums>> m_sums;
    std::future<DatabaseResult<std::optional<RunningBalance>>> m_running;
    std::future<DatabaseResult<MonthWork>> m_work;
};

void ListingReading::run()
{
    // A few a month, the breaks and the absences: read before the records, whose lines they go
    // among.
    const DatabaseResult<QList<Absence>> absences = m_database.absencesInMonth(m_month);
    const DatabaseResult<QList<WorkBreak>> breaks =
        absences.ok() ? m_database.breaksInMonth(m_month) : DatabaseResult<QList<WorkBreak>>();
    if (!absences.ok() || !breaks.ok()) {
        MonthReading failed;
        failed.fresh = true;
        failed.hasTotals = true;
        failed.status = absences.ok() ? DatabaseStatus(breaks) : DatabaseStatus(absences);
        m_deliver(std::move(failed));
        return;
    }
    m_absences = absences.value;
    m_dayLines = dayLinesOf(breaks.value, m_absences);
    // The running balance reads other months: beside the listing, for its last part.
    m_running = aside([this] { return readRunningBalance(m_database, m_month, m_rules); });
    // The work reads its own values, and the days around the month that its check needs.
    m_work = aside([this] {
        return MonthWork::read(m_database, m_month, m_rules, MonthWork::Reading::Checked);
    });
    m_whole = aside([this] { readWhole(); });
    // The totals, from the values alone in no order, or added up by a server itself.
    m_sums = aside([this] { return m_database.sumMonth(m_month); });

    MonthFigures firstFigures;
    MonthReading first = readFirst(firstFigures);
    if (first.status.ok() && !first.more) {
        // The whole month is here, and so are its totals. The month's work, which reads the
        // months around it for the check, and a running balance follow in a part of their own:
        // the lines do not wait for them.
        m_stop = true;
        first.totals = firstFigures;
        first.more = true;
        m_deliver(std::move(first));
        if (canceled())
            return;
        MonthReading last;
        if (addFigures(last, firstFigures))
            addRunning(last);
        m_deliver(std::move(last));
        return;
    }
    const DatabaseResult<MonthSums> totals = m_sums.get();
    if (first.status.ok() && !totals.ok())
        first.status = totals;
    if (!first.status.ok()) {
        m_stop = true;
        first.lines.clear();
        first.listed.clear();
        first.more = false;
        m_deliver(std::move(first));
        return;
    }
    first.totals = totals.value;
    const QString firstLines = first.lines;
    m_deliver(std::move(first));
    deliverRest(firstLines, totals.value);
}

// Its first atOnce lines go first as one part, to be compared with the limited reading's, then
// the rest in parts. Making the lines costs more than reading the rows, so each part's lines
// are made on a thread of their own while the reading goes on; the parts still go out in
// order.
void ListingReading::readWhole()
{
    std::deque<std::future<std::pair<MonthReading, MonthFigures>>> making;
    const auto passOn = [&](qsizetype inFlight) {
        while (making.size() > std::size_t(inFlight)) {
            auto [part, figures] = making.front().get();
            making.pop_front();
            m_wholeFigures.add(figures);
            m_queue.push(std::move(part));
        }
    };
    DayLinePlacing placing(m_dayLines);
    LineBatch batch;
    qsizetype count = 0;
    const auto makeLines = [&] {
        const qsizetype nextLine = batch.firstLine + linesIn(batch);
        const qsizetype nextDayLine = placing.next();
        making.push_back(aside([batch = std::exchange(batch, {}), this] {
            MonthFigures figures;
            MonthReading part = linesOf(batch, m_dayLines, figures);
            return std::pair(std::move(part), figures);
        }));
        batch.firstLine = nextLine;
        batch.firstDayLine = nextDayLine;
        passOn(3);
    };
    const DatabaseStatus status =
        m_database.eachInMonth(m_month, -1, [&](const AttendanceRecord& record) {
            if (m_stop.load(std::memory_order_relaxed))
                return false;
            if (batch.records.isEmpty()) {
                batch.records.reserve(count < m_atOnce ? m_atOnce : m_perPart);
                batch.dayLinesBefore.reserve(count < m_atOnce ? m_atOnce : m_perPart);
            }
            placing.add(batch, record);
            ++count;
            if (count == m_atOnce || (count > m_atOnce && (count - m_atOnce) % m_perPart == 0))
                makeLines();
            return true;
        });
    placing.placeTheRest(batch);
    if (!batch.records.isEmpty() || batch.trailing > 0 || count < m_atOnce)
        makeLines();
    passOn(0);
    m_queue.close(status);
}

MonthReading ListingReading::readFirst(MonthFigures& figures)
{
    LineBatch batch;
    DayLinePlacing placing(m_dayLines);
    qsizetype count = 0;
    const DatabaseStatus status =
        m_database.eachInMonth(m_month, m_atOnce + 1, [&](const AttendanceRecord& record) {
            ++count;
            if (count > m_atOnce)
                return false;
            placing.add(batch, record);
            return true;
        });
    const bool more = count > m_atOnce;
    if (!more)
        placing.placeTheRest(batch);
    MonthReading first = linesOf(batch, m_dayLines, figures);
    first.fresh = true;
    first.hasTotals = true;
    first.more = more;
    first.status = status;
    return first;
}

void ListingReading::deliverRest(const QString& firstLines, const MonthSums& totals)
{
    // The whole reading's first lines are dropped when they are the ones listed already.
    std::optional<MonthReading> pending = m_queue.take();
    if (pending && pending->lines == firstLines)
        pending.reset();
    while (std::optional<MonthReading> next = m_queue.take()) {
        if (pending) {
            if (canceled())
                return;
            pending->more = true;
            m_deliver(std::move(*pending));
        }
        pending = std::move(next);
    }
    if (canceled())
        return;
    MonthReading last = pending ? std::move(*pending) : MonthReading();
    last.more = false;
    last.status = m_queue.status();
    if (!last.status.ok()) {
        last.lines.clear();
        last.listed.clear();
        last.fresh = false;
    } else {
        // The totals stay what the lines add up to.
        if (!m_wholeFigures.sameTotals(totals)) {
            last.hasTotals = true;
            last.totals = m_wholeFigures;
        }
        if (addFigures(last, m_wholeFigures))
            addRunning(last);
    }
    m_deliver(std::move(last));
}

bool ListingReading::addFigures(MonthReading& part, const MonthFigures& totals)
{
    const DatabaseResult<MonthWork> work = m_work.get();
    if (!work.ok()) {
        part.status = work;
        return false;
    }
    MonthFigures figures = totals;
    figures.work = work.value;
    part.figures = figures;
    return true;
}

void ListingReading::addRunning(MonthReading& part)
{
    const auto balance = m_running.get();
    part.running = balance.value;
    part.runningStatus = balance;
}

} // namespace

void MonthReading::read(AttendanceDatabase& database, const MonthSelection& month,
                        const std::function<void(MonthReading&&)>& deliver,
                        const std::function<bool()>& canceled, qsizetype atOnce, qsizetype perPart,
                        const MonthRules& rules)
{
    ListingReading(database, month, rules, deliver, canceled, atOnce, perPart).run();
}

QString MonthReading::absenceLine(const Absence& absence)
{
    QString line = QStringLiteral("%1  |  %2  |  %3  |  %4")
                       .arg(absenceNumber(absence.ID),
                            MonthSums::readable(absence.polDat) ? absence.polDat.toDateText()
                                                                : QStringLiteral("--.--.----"),
                            weekdayAbbreviation(absence.polDat.weekday()), absenceText(absence));
    QString note = absence.polPoz.simplified();
    if (!note.isEmpty())
        line += QStringLiteral("  |  ") + note;
    return line;
}

QString MonthReading::breakLine(const WorkBreak& b)
{
    const bool readable = MonthSums::readable(b.polOd) && MonthSums::readable(b.polDo);
    const qint64 minutes =
        readable ? std::max<qint64>(0, b.polDo.wholeMinutes() - b.polOd.wholeMinutes()) : 0;
    return QStringLiteral("%1  |  %2  |  %3  |  Přestávka %4–%5 (%6:%7) %8")
        .arg(breakNumber(b.ID),
             MonthSums::readable(b.polDat) ? b.polDat.toDateText() : QStringLiteral("--.--.----"),
             weekdayAbbreviation(b.polDat.weekday()),
             readable ? b.polOd.toHourMinuteText() : QStringLiteral("--:--"),
             readable ? b.polDo.toHourMinuteText() : QStringLiteral("--:--"))
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(b.polDruh);
}

QString MonthReading::breakNumber(qint64 id)
{
    return QStringLiteral("P%1").arg(id, 4, 10, QLatin1Char('0'));
}

QString MonthReading::absenceNumber(qint64 id)
{
    return QStringLiteral("N%1").arg(id, 4, 10, QLatin1Char('0'));
}

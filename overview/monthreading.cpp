#include "overview/monthreading.h"

#include "common/names.h"
#include "db/attendancedatabase.h"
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

// Counts the record into the part's totals and figures and appends its line, the index-th of
// the listing.
void addLine(MonthReading& part, MonthFigures& figures, const AttendanceRecord& record,
             qsizetype index)
{
    part.totals.add(record);
    figures.addWork(record);
    const QChar end = MonthReading::lineEnd(index);
    MonthListing::appendLine(part.lines, record, QStringView(&end, 1));
}

void addAbsenceLine(MonthReading& part, const Absence& absence, qsizetype index)
{
    part.lines += MonthReading::absenceLine(absence);
    part.lines += MonthReading::lineEnd(index);
}

// Records in the listing's order with the absences due before each: an absence comes after
// the records of its day. Both readings place them alike, so their lines agree.
struct Batch
{
    QList<AttendanceRecord> records;
    QList<qsizetype> absencesBefore;
    qsizetype firstAbsence = 0;
    qsizetype firstLine = 0;
    qsizetype trailing = 0; // absences after the last record, in the batch that ends the month
};

class AbsencePlacing
{
public:
    explicit AbsencePlacing(const QList<Absence>& absences) : m_absences(absences) {}
    // Appends the record to the batch with the absences due before it.
    void add(Batch& batch, const AttendanceRecord& record)
    {
        const qsizetype from = m_next;
        while (m_next < m_absences.size() && m_absences[m_next].polDat < record.polDat)
            ++m_next;
        batch.records.append(record);
        batch.absencesBefore.append(m_next - from);
    }
    // The absences after the last record go at the end of the batch.
    void finish(Batch& batch)
    {
        batch.trailing = m_absences.size() - m_next;
        m_next = m_absences.size();
    }
    qsizetype next() const { return m_next; }

private:
    const QList<Absence>& m_absences;
    qsizetype m_next = 0;
};

// The lines of a batch, with its records' totals and figures.
MonthReading linesOf(const Batch& batch, const QList<Absence>& absences, MonthFigures& figures)
{
    MonthReading part;
    part.fresh = batch.firstLine == 0;
    part.lines.reserve((batch.records.size() + batch.trailing) * 92);
    qsizetype line = batch.firstLine;
    qsizetype absence = batch.firstAbsence;
    for (qsizetype i = 0; i < batch.records.size(); ++i) {
        for (qsizetype k = 0; k < batch.absencesBefore[i]; ++k)
            addAbsenceLine(part, absences[absence++], line++);
        addLine(part, figures, batch.records[i], line++);
    }
    for (qsizetype k = 0; k < batch.trailing; ++k)
        addAbsenceLine(part, absences[absence++], line++);
    return part;
}

qsizetype linesIn(const Batch& batch)
{
    qsizetype lines = batch.records.size() + batch.trailing;
    for (const qsizetype before : batch.absencesBefore)
        lines += before;
    return lines;
}

// The figures of the whole month: its records' night and rest-day hours, the totals, the
// absences, the fund and the balance.
MonthFigures figuresOf(const MonthFigures& work, const MonthSums& totals,
                       const QList<Absence>& absences, const MonthSelection& month,
                       const MonthRules& rules)
{
    MonthFigures figures = work;
    figures.workedMinutes = totals.workedMinutes;
    figures.overtimeMinutes = totals.overtimeMinutes;
    for (const Absence& absence : absences)
        figures.addAbsence(absence);
    figures.finish(month, rules.dayLength, rules.today);
    return figures;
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
    void finish(const DatabaseStatus& status, const MonthListing& totals)
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
            m_status = status;
            m_totals = totals;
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
    const MonthListing& totals() const { return m_totals; }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<MonthReading> m_parts;
    bool m_finished = false;
    DatabaseStatus m_status;
    MonthListing m_totals;
};

} // namespace

void MonthReading::read(AttendanceDatabase& database, const MonthSelection& month,
                        const std::function<void(MonthReading&&)>& deliver,
                        const std::function<bool()>& canceled, qsizetype atOnce, qsizetype perPart,
                        const MonthRules& rules)
{
    atOnce = std::max<qsizetype>(atOnce, 1);
    perPart = std::max<qsizetype>(perPart, 1);
    std::atomic<bool> stop{false};
    PartQueue queue;

    // A few a month: read before the records, whose lines they go among.
    const DatabaseResult<QList<Absence>> absencesRead = database.absencesInMonth(month);
    if (!absencesRead.ok()) {
        MonthReading failed;
        failed.fresh = true;
        failed.hasTotals = true;
        failed.status = absencesRead;
        deliver(std::move(failed));
        return;
    }
    const QList<Absence>& absences = absencesRead.value;
    // The running balance reads other months: beside the listing, for its last part.
    auto running = aside([&] { return readRunningBalance(database, month, rules); });

    // The whole month in order: its first atOnce lines go first as one part, to be compared
    // with the limited reading's, then the rest in parts. Its totals are those of its lines.
    // Making the lines costs more than reading the rows, so each part's lines are made on a
    // thread of their own while the reading goes on; the parts still go out in order.
    MonthFigures wholeFigures;
    auto whole = aside([&] {
        MonthListing totals;
        std::deque<std::future<std::pair<MonthReading, MonthFigures>>> making;
        const auto passOn = [&](qsizetype inFlight) {
            while (making.size() > std::size_t(inFlight)) {
                auto [part, figures] = making.front().get();
                making.pop_front();
                totals.add(part.totals);
                wholeFigures.nightMinutes += figures.nightMinutes;
                wholeFigures.restDayMinutes += figures.restDayMinutes;
                part.totals = {};
                queue.push(std::move(part));
            }
        };
        AbsencePlacing placing(absences);
        Batch batch;
        qsizetype count = 0;
        const auto makeLines = [&] {
            const qsizetype nextLine = batch.firstLine + linesIn(batch);
            const qsizetype nextAbsence = placing.next();
            making.push_back(aside([batch = std::exchange(batch, {}), &absences] {
                MonthFigures figures;
                MonthReading part = linesOf(batch, absences, figures);
                return std::pair(std::move(part), figures);
            }));
            batch.firstLine = nextLine;
            batch.firstAbsence = nextAbsence;
            passOn(3);
        };
        const DatabaseStatus status =
            database.eachInMonth(month, -1, [&](const AttendanceRecord& record) {
                if (stop.load(std::memory_order_relaxed))
                    return false;
                if (batch.records.isEmpty()) {
                    batch.records.reserve(count < atOnce ? atOnce : perPart);
                    batch.absencesBefore.reserve(count < atOnce ? atOnce : perPart);
                }
                placing.add(batch, record);
                ++count;
                if (count == atOnce || (count > atOnce && (count - atOnce) % perPart == 0))
                    makeLines();
                return true;
            });
        placing.finish(batch);
        if (!batch.records.isEmpty() || batch.trailing > 0 || count < atOnce)
            makeLines();
        passOn(0);
        queue.finish(status, totals);
    });
    // The totals, from the values alone in no order, or added up by a server itself.
    auto sums = aside([&] { return database.sumMonth(month); });

    // The first lines, and one more to know whether more follow.
    Batch firstBatch;
    AbsencePlacing firstPlacing(absences);
    qsizetype firstCount = 0;
    const DatabaseStatus firstStatus =
        database.eachInMonth(month, atOnce + 1, [&](const AttendanceRecord& record) {
            if (firstCount >= atOnce) {
                ++firstCount;
                return false;
            }
            firstPlacing.add(firstBatch, record);
            ++firstCount;
            return true;
        });
    const bool more = firstCount > atOnce;
    if (!more)
        firstPlacing.finish(firstBatch);
    MonthFigures firstFigures;
    MonthReading first = linesOf(firstBatch, absences, firstFigures);
    first.fresh = true;
    first.hasTotals = true;
    first.more = more;
    first.status = firstStatus;
    const auto withRunning = [&running](MonthReading& part) {
        const auto balance = running.get();
        part.running = balance.value;
        part.runningStatus = balance;
    };
    if (first.status.ok() && !first.more) {
        // The whole month is here, and so are its totals; a running balance follows them.
        stop = true;
        first.figures = figuresOf(firstFigures, first.totals, absences, month, rules);
        if (!rules.balanceStart) {
            deliver(std::move(first));
            return;
        }
        first.more = true;
        deliver(std::move(first));
        if (canceled && canceled())
            return;
        MonthReading last;
        withRunning(last);
        deliver(std::move(last));
        return;
    }
    const DatabaseResult<MonthSums> totals = sums.get();
    if (first.status.ok() && !totals.ok())
        first.status = totals;
    if (!first.status.ok()) {
        stop = true;
        first.lines.clear();
        first.more = false;
        deliver(std::move(first));
        return;
    }
    first.totals = MonthListing{totals.value, {}};
    const QString firstLines = first.lines;
    deliver(std::move(first));

    // The whole reading's first lines are dropped when they are the ones listed already.
    std::optional<MonthReading> pending = queue.take();
    if (pending && pending->lines == firstLines)
        pending.reset();
    while (std::optional<MonthReading> next = queue.take()) {
        if (pending) {
            if (canceled && canceled()) {
                stop = true;
                return;
            }
            pending->more = true;
            deliver(std::move(*pending));
        }
        pending = std::move(next);
    }
    if (canceled && canceled()) {
        stop = true;
        return;
    }
    MonthReading last = pending ? std::move(*pending) : MonthReading();
    last.more = false;
    last.status = queue.status();
    if (!last.status.ok()) {
        last.lines.clear();
        last.fresh = false;
    } else {
        if (!queue.totals().sameTotals(totals.value)) {
            last.hasTotals = true;
            last.totals = queue.totals();
        }
        last.figures = figuresOf(wholeFigures, queue.totals(), absences, month, rules);
        withRunning(last);
    }
    deliver(std::move(last));
}

QString MonthReading::absenceLine(const Absence& absence)
{
    QString line = QStringLiteral("N%1  |  %2  |  %3  |  %4")
                       .arg(absence.ID, 4, 10, QLatin1Char('0'))
                       .arg(MonthSums::readable(absence.polDat) ? absence.polDat.toDateText()
                                                                : QStringLiteral("--.--.----"),
                            weekdayAbbreviation(absence.polDat.weekday()), absenceText(absence));
    QString note = absence.polPoz.simplified();
    if (!note.isEmpty())
        line += QStringLiteral("  |  ") + note;
    return line;
}

std::optional<qint64> MonthReading::absenceOfLine(QStringView line)
{
    if (!line.startsWith(u'N'))
        return std::nullopt;
    qsizetype end = 1;
    while (end < line.size() && line[end].isDigit())
        ++end;
    bool ok = false;
    const qint64 id = line.mid(1, end - 1).toLongLong(&ok);
    if (!ok || end == 1)
        return std::nullopt;
    return id;
}

#include "overview/monthreading.h"

#include "db/attendancedatabase.h"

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

// Counts the record into the part's totals and appends its line, the index-th of the listing.
void addLine(MonthReading& part, const AttendanceRecord& record, qsizetype index)
{
    part.totals.add(record);
    const QChar end = MonthReading::lineEnd(index);
    MonthListing::appendLine(part.lines, record, QStringView(&end, 1));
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

void MonthReading::read(AttendanceDatabase& database, const QString& month,
                        const std::function<void(MonthReading&&)>& deliver,
                        const std::function<bool()>& canceled, qsizetype atOnce, qsizetype perPart)
{
    atOnce = std::max<qsizetype>(atOnce, 1);
    perPart = std::max<qsizetype>(perPart, 1);
    std::atomic<bool> stop{false};
    PartQueue queue;

    // The whole month in order: its first atOnce lines go first as one part, to be compared
    // with the limited reading's, then the rest in parts. Its totals are those of its lines.
    // Making the lines costs more than reading the rows, so each part's lines are made on a
    // thread of their own while the reading goes on; the parts still go out in order.
    auto whole = aside([&] {
        MonthListing totals;
        std::deque<std::future<MonthReading>> making;
        const auto passOn = [&](qsizetype inFlight) {
            while (making.size() > std::size_t(inFlight)) {
                MonthReading part = making.front().get();
                making.pop_front();
                totals.add(part.totals);
                part.totals = {};
                queue.push(std::move(part));
            }
        };
        QList<AttendanceRecord> batch;
        qsizetype count = 0;
        qsizetype batchStart = 0;
        const auto makeLines = [&] {
            making.push_back(aside([records = std::exchange(batch, {}), from = batchStart] {
                MonthReading part;
                part.fresh = from == 0;
                part.lines.reserve(records.size() * 92);
                for (qsizetype i = 0; i < records.size(); ++i)
                    addLine(part, records[i], from + i);
                return part;
            }));
            batchStart = count;
            passOn(3);
        };
        const DatabaseStatus status =
            database.eachInMonth(month, -1, [&](const AttendanceRecord& record) {
                if (stop.load(std::memory_order_relaxed))
                    return false;
                if (batch.isEmpty())
                    batch.reserve(count < atOnce ? atOnce : perPart);
                batch.append(record);
                ++count;
                if (count == atOnce || (count > atOnce && (count - atOnce) % perPart == 0))
                    makeLines();
                return true;
            });
        if (!batch.isEmpty() || count < atOnce)
            makeLines();
        passOn(0);
        queue.finish(status, totals);
    });
    // The totals, from the values alone in no order, or added up by a server itself.
    auto sums = aside([&] { return database.sumMonth(month); });

    // The first lines, and one more to know whether more follow.
    MonthReading first;
    first.fresh = true;
    first.hasTotals = true;
    qsizetype firstCount = 0;
    first.lines.reserve(atOnce * 92);
    first.status = database.eachInMonth(month, atOnce + 1, [&](const AttendanceRecord& record) {
        if (firstCount >= atOnce) {
            ++firstCount;
            return false;
        }
        addLine(first, record, firstCount++);
        return true;
    });
    first.more = firstCount > atOnce;
    if (first.status.ok() && !first.more) {
        // The whole month is here, and so are its totals.
        stop = true;
        deliver(std::move(first));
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
    } else if (!queue.totals().sameTotals(totals.value)) {
        last.hasTotals = true;
        last.totals = queue.totals();
    }
    deliver(std::move(last));
}

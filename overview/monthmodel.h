#pragma once

#include "overview/databasefailure.h"
#include "overview/listedline.h"
#include "overview/monthreading.h"
#include "overview/monthsource.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class AttendanceDatabase;
class Boxes;
class Clock;
class SettingsStore;
template <typename T> class QFutureWatcher;

struct RunningFigure;

// The month the overview lists. It reads the month away from the window's thread, keeps what
// each listed line shows, stores the totals where the monthly plan has always found them, and
// removes what a line shows. The windows hear of it by signals and render it; the picture, the
// CSV file and the timesheet take its month and its source.
class MonthModel : public QObject
{
    Q_OBJECT

public:
    MonthModel(AttendanceDatabase& database, SettingsStore& store, const Clock& clock, Boxes& boxes,
               QObject* parent = nullptr);
    // Waits for its readings, which touch nothing of it, and stores the totals last told.
    ~MonthModel() override;

    const MonthSource& source() const { return m_source; }
    // The month listed last, or being listed.
    const MonthSelection& listedMonth() const { return m_month; }

    // Reads the month: the totals and the first lines come first, the rest in parts while the
    // window answers. An earlier month's reading is dropped.
    void list(const MonthSelection& month);
    // The same month again, after its records changed.
    void listAgain() { list(m_month); }
    // Nothing more of the reading under way is told.
    void stop();
    // False while the month is being read, its lines are still to be told or its totals stored.
    bool complete() const { return !m_reading && m_pending.isEmpty() && !m_totalsUnsaved; }

    // What the line of this index (from 0) shows; nothing past the lines read.
    std::optional<ListedLine> line(qsizetype index) const;
    // The menu command that removes what the line shows; empty when it cannot be removed here.
    static QString removalCommand(const ListedLine& line);
    // Removes what the line shows after asking, and lists the month again; false when nothing
    // was removed.
    bool remove(const ListedLine& line);
    // The kinds a break's line can be changed to ("Přestávka", "Pryč", "Spánek"); none for
    // another line.
    static QStringList kindChoices(const ListedLine& line);
    // Changes the kind of the break the line shows, and lists the month again; false when it
    // was not changed.
    bool changeKind(const ListedLine& line, const QString& kind);

    // The years that hold records, and on a server the records left in the local file.
    void readYears();

signals:
    void listingStarted(const MonthSelection& month);
    // The first part of the month has come, read or not.
    void listingArrived();
    // The totals of the lengths and the overtime, also as hours texts.
    void totalsRead(const MonthSums& totals, const QString& worked, const QString& overtime);
    // The figures of the month; nothing while they are still being read.
    void figuresRead(const std::optional<MonthFigures>& figures);
    void runningRead(const RunningFigure& running);
    // The listing's lines anew, or more lines after them.
    void linesReset(const QString& lines);
    void linesAppended(const QString& lines);
    void yearsRead(const QList<int>& years);
    void localRecordsFound(const QString& file, qint64 records);
    // What was listed stays as it was.
    void failed(const DatabaseStatus& status, DatabaseFailure::Action action);

private:
    // The parts go through the reading's future, which keeps every result it was given: each
    // is shared, so that the lines taken from it are freed once they are told.
    using SharedPart = std::shared_ptr<MonthReading>;
    void takePart(MonthReading& part, bool first, const MonthRules& rules);
    void takeTotals(const MonthSums& totals);
    void takeLines(MonthReading& part);
    void dropReading();
    bool removeAbsence(qint64 id);
    bool removeBreak(qint64 id);
    // Asks, removes, says so when it was gone already, and lists the month again.
    bool removeAfterAsking(const QString& title, const QString& question, const QString& gone,
                           const std::function<DatabaseResult<bool>()>& remove);
    // The next step of the window's work, at the next turn of the event loop.
    void schedule();
    void nextStep();
    void saveTotals();

    SettingsStore& m_store;
    Boxes& m_boxes;
    MonthSource m_source;
    MonthSelection m_month;
    // The latest list()'s reading; an earlier one is told to stop and left to end on its own.
    QFutureWatcher<SharedPart>* m_watcher = nullptr;
    QList<QFuture<SharedPart>> m_dropped;
    bool m_reading = false;
    QList<ListedLine> m_listed;
    QStringList m_pending; // the lines still to be told, a part each
    bool m_scheduled = false;
    // The totals told and not yet in the settings: the durable write waits for the window to
    // show them.
    bool m_totalsUnsaved = false;
    QString m_workedText;
    QString m_overtimeText;
    struct Places
    {
        QList<int> years;
        qint64 localRecords = 0;
    };
    QFuture<Places> m_places;
};

// The running balance of the listed month as its figure shows it.
struct RunningFigure
{
    std::optional<BalanceStart> start; // as set, whether or not the month reaches it
    std::optional<RunningBalance> balance;
    bool read = true; // false when the months it adds up could not be read
};

/*
 * Times three ways to store one departure: an append through SqliteDatabase to a file in use, the
 * same append after the file was removed, and a bare sqlite3 open, insert and close. main()
 * prepares the files first, runs the three one after another in each round, drops the warm-up
 * rounds and prints medians, means and ratios to the bare insert. A failed insert ends the run
 * with code 1 and wrong arguments with 2, while a missed goal shows just in the printed ratio.
 */
#include "common/storedtext.h"
#include "db/sqlitedatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// The results of readDateTime() are dereferenced unchecked, so the texts must stay ones it can
// read. The working time follows from the two times: 16:10 less 07:32 is 8 h 38 min.
AttendanceRecord departure()
{
    AttendanceRecord r;
    r.polMes = QStringLiteral("03 Březen");
    r.polDat = *StoredText::readDateTime(u"05.03.2002");
    r.polDen = QStringLiteral("Út");
    r.polPCas = *StoredText::readDateTime(u"05.03.2002 07:32");
    r.polOCas = *StoredText::readDateTime(u"05.03.2002 16:10");
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(8);
    return r;
}

// SQLITE_DONE counts as success because a finished INSERT reports it from sqlite3_step. The
// message is read from the connection, so check() must run before that is closed; with a null db
// the text comes from the code alone.
bool check(int rc, sqlite3* db, const char* what)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
        return true;
    std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return false;
}

// Open, one INSERT committed on its own at the default synchronous=FULL, close.
bool bareInsert(const QByteArray& path, const AttendanceRecord& r, const QByteArray& mes,
                const QByteArray& den)
{
    sqlite3* db = nullptr;
    if (!check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr),
               db, "open"))
        return false;
    sqlite3_stmt* insert = nullptr;
    bool good = check(sqlite3_prepare_v2(db,
                                         "INSERT INTO tabPd (polMes, polDat, polDen, polPCas, "
                                         "polOCas, polDpd, polPre) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                         -1, &insert, nullptr),
                      db, "prepare");
    if (good) {
        // Parameters count from 1. SQLITE_STATIC makes SQLite use the caller's bytes without a
        // copy, so mes and den must live until the statement is finalized.
        sqlite3_bind_text(insert, 1, mes.constData(), int(mes.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 2, r.polDat.days());
        sqlite3_bind_text(insert, 3, den.constData(), int(den.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, r.polPCas.days());
        sqlite3_bind_double(insert, 5, r.polOCas.days());
        sqlite3_bind_double(insert, 6, r.polDpd.days());
        sqlite3_bind_double(insert, 7, r.polPre.days());
        good = check(sqlite3_step(insert), db, "insert");
    }
    // The statement goes first, as sqlite3_close() refuses a connection that still has one. After
    // a failed prepare the pointer is null and finalizing it does nothing.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return good;
}

// The plain CREATE TABLE fails when the table exists, so the folder must not hold a bare.mdb from
// an earlier run.
bool createBareTable(const QByteArray& path)
{
    sqlite3* db = nullptr;
    bool good = check(sqlite3_open(path.constData(), &db), db, "open") &&
                check(sqlite3_exec(db,
                                   "CREATE TABLE tabPd (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "polMes TEXT, polDat REAL, polDen TEXT, polPCas REAL, "
                                   "polOCas REAL, polDpd REAL, polPre REAL)",
                                   nullptr, nullptr, nullptr),
                      db, "create");
    sqlite3_close(db);
    return good;
}

struct Figures
{
    double median;
    double mean;
};

// Works on a copy, so the caller's order stays. Needs at least one value, which the check of
// repetitions in main() ensures. With 200 values the median is the mean of those at indexes 99 and
// 100; with 5 it is the one at index 2.
Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {median, std::accumulate(ms.begin(), ms.end(), 0.0) / double(n)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Beside the build by default: /tmp may be a memory file system where a commit costs nothing.
    QTemporaryDir scratch(QDir::current().filePath(QStringLiteral("bench-database-XXXXXX")));
    // A folder given as an argument keeps its files after the run; the scratch folder is removed
    // with its object.
    const QString folder = args.size() > 1 ? args.at(1) : scratch.path();
    // toInt() gives 0 for a text that is no number, and the check below then prints the usage.
    const int repetitions = args.size() > 2 ? args.at(2).toInt() : 200;
    const int warmUp = 5;
    if (!QDir(folder).exists() || repetitions < 1) {
        std::fprintf(stderr, "usage: bench_database [folder] [repetitions]\n");
        return 2;
    }

    const AttendanceRecord record = departure();
    // Encoded once, ahead of the rounds, so the bare insert's time holds no text conversion.
    const QByteArray mes = record.polMes.toUtf8();
    const QByteArray den = record.polDen.toUtf8();
    const QString existing = folder + QStringLiteral("/append.mdb");
    const QString fresh = folder + QStringLiteral("/fresh.mdb");
    const QByteArray bare = QFile::encodeName(folder + QStringLiteral("/bare.mdb"));
    SqliteDatabase existingDatabase(existing);
    SqliteDatabase freshDatabase(fresh);
    // One operation on append.mdb before the timing keeps the cost of its first use out of (a).
    if (!existingDatabase.selectMonth(MonthSelection()).ok() || !createBareTable(bare))
        return 1;

    std::vector<double> appendMs, freshMs, bareMs;
    QElapsedTimer timer;
    // Interleaved, so that a slow spell of the disk falls on all three alike.
    for (int i = 0; i < warmUp + repetitions; ++i) {
        // Removed before the timer starts, so the deletion is not counted in (b).
        QFile::remove(fresh);
        timer.start();
        const bool appended = existingDatabase.append(record).ok();
        const double a = double(timer.nsecsElapsed()) / 1e6;
        timer.start();
        const bool created = freshDatabase.append(record).ok();
        const double b = double(timer.nsecsElapsed()) / 1e6;
        timer.start();
        const bool inserted = bareInsert(bare, record, mes, den);
        const double c = double(timer.nsecsElapsed()) / 1e6;
        if (!appended || !created || !inserted) {
            std::fprintf(stderr, "an insert failed in round %d\n", i);
            return 1;
        }
        // Rounds 0 to 4 are run but not kept; 200 repetitions make 205 rounds.
        if (i >= warmUp) {
            appendMs.push_back(a);
            freshMs.push_back(b);
            bareMs.push_back(c);
        }
    }

    const Figures a = figures(appendMs), b = figures(freshMs), c = figures(bareMs);
    std::printf("bench_database: %d repetitions in %s, synchronous level %d\n", repetitions,
                qPrintable(QDir::toNativeSeparators(folder)), existingDatabase.synchronousLevel());
    std::printf("%-46s %10s %10s\n", "operation", "median ms", "mean ms");
    std::printf("%-46s %10.3f %10.3f\n", "(a) departure append (open, insert, commit)", a.median,
                a.mean);
    std::printf("%-46s %10.3f %10.3f\n", "(b) first operation on a missing file", b.median, b.mean);
    std::printf("%-46s %10.3f %10.3f\n", "(c) bare sqlite3 insert and commit", c.median, c.mean);
    std::printf("ratio (a)/(c): median %.2f, mean %.2f (goal 1.50 or less)\n", a.median / c.median,
                a.mean / c.mean);
    std::printf("ratio (b)/(c): median %.2f, mean %.2f (goal 1.50 or less)\n", b.median / c.median,
                b.mean / c.mean);
    return 0;
}

// The departure's append and the listing of a month of 100 000 records on a PostgreSQL
// server, each beside a bare QPSQL statement doing the same in the same run.
#include "db/postgresconnection.h"
#include "db/postgresdatabase.h"
#include "db/recordcolumns.h"
#include "overview/monthreading.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Sorts a copy. An even count gives the upper of the two middle values, not their mean: 200 values
// give the one at index 100. An empty list gives 0.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Runs the work once, in place. What the work builds and destroys inside itself is timed too, such
// as a connection closed at the end of its scope.
double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Record i lies i days after the first, with the arrival at 0.3 of the day (07:12) and the
// departure at 0.7 (16:48), which makes 9 h 36 min. The month is a label from the caller and is
// not derived from the date, so any number of records can share it while their dates run on.
AttendanceRecord dayRecord(int i, const QString& month)
{
    AttendanceRecord r;
    r.polMes = month;
    r.polDat = Datum(37320.0 + i);
    r.polDen = QStringLiteral("Út");
    r.polPCas = Datum(37320.0 + i + 0.3);
    r.polOCas = Datum(37320.0 + i + 0.7);
    r.polDpd = r.polOCas - r.polPCas;
    r.polPre = Datum::fromMinutes(8);
    return r;
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The first argument wins over the environment variable.
    const QString url = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : qEnvironmentVariable("TIKOVEC_TEST_POSTGRES_URL");
    const int records = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int repetitions = argc > 3 ? std::atoi(argv[3]) : 200;
    QString problem;
    const auto address = PostgresConnection::parse(url, &problem);
    // Past this check the address is dereferenced without another test.
    if (url.isEmpty() || !address) {
        std::fprintf(stderr, "usage: bench_database_server URL [records] [repetitions]\n%s\n",
                     qPrintable(problem));
        return 2;
    }
    PostgresDatabase database(url, QStringLiteral("bench"));
    // An unreachable server ends the run here, with its error, before anything is timed.
    if (const DatabaseStatus reached = database.check(); !reached.ok()) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(reached.error), qPrintable(reached.detail));
        return 1;
    }
    // The binding loop below goes through RecordColumns::values, so the columns joined here must
    // stand in that same order, with polPc last.
    const QString insert =
        QStringLiteral("INSERT INTO tabPd (%1, polPc) VALUES (%2, ?) RETURNING ID")
            .arg(RecordColumns::joined(QStringLiteral("%1"), QStringLiteral(", ")),
                 RecordColumns::joined(QStringLiteral("?"), QStringLiteral(", ")));

    // The departure: a connection of its own, one insert, closed; as bare as QPSQL goes.
    QList<double> appends, bares;
    // The two ways take turns, so a change in the server's load falls on both. There is no
    // warm-up; the median damps slow first rounds.
    for (int i = 0; i < repetitions; ++i) {
        const AttendanceRecord r = dayRecord(i, QStringLiteral("01 Leden"));
        appends.append(milliseconds([&] { database.append(r); }));
        bares.append(milliseconds([&] {
            PostgresConnection connection(*address, PostgresConnection::writeBoundMs);
            connection.open();
            // Declared after the connection, so the query is destroyed before the connection it
            // uses.
            QSqlQuery query(connection.database());
            query.prepare(insert);
            int n = 0;
            for (const RecordColumns::Column& column : RecordColumns::values)
                query.bindValue(n++, RecordColumns::value(r, column));
            // The loop has left n at the placeholder after the record's columns, which is polPc's.
            query.bindValue(n, QStringLiteral("bench"));
            query.exec();
        }));
    }
    const double append = median(appends), bare = median(bares);
    std::printf("bench_database_server: %d appends, a month of %d records\n", repetitions, records);
    std::printf("departure's append:              %8.2f ms\n", append);
    std::printf("bare QPSQL connect and insert:   %8.2f ms\n", bare);
    // A bare median of 10 ms allows the append 15 ms.
    std::printf("append / bare:                   %8.2f   (goal <= 1.5)  %s\n", append / bare,
                verdict(append <= 1.5 * bare));

    const QString month = QStringLiteral("03 Březen");
    QList<AttendanceRecord> many;
    for (int i = 0; i < records; ++i)
        many.append(dayRecord(i, month));
    // Written in one call and not timed. The bare select below takes whatever rows carry this
    // label, so rows of an earlier run on the same database are read as well.
    if (!database.appendAll(many).ok()) {
        std::fprintf(stderr, "the month could not be written\n");
        return 1;
    }
    // The window fills with the first part; the later parts follow while it answers.
    QList<double> firstParts, listings, bareListings;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        // -1 stands for no part yet, so later parts leave the first one's time alone.
        double first = -1;
        MonthReading::read(database, MonthSelection(3), [&](MonthReading&&) {
            if (first < 0)
                first = double(timer.nsecsElapsed()) / 1e6;
        });
        // The whole listing is timed to the return of read().
        listings.append(double(timer.nsecsElapsed()) / 1e6);
        firstParts.append(first);
        bareListings.append(milliseconds([&] {
            PostgresConnection connection(*address, PostgresConnection::readBoundMs);
            connection.open();
            QSqlQuery query(connection.database());
            // Set before the query runs, so the rows are read once in order and need not be kept
            // for going back.
            query.setForwardOnly(true);
            query.prepare(QStringLiteral("SELECT %1, polPc FROM tabPd WHERE polMes = ? ORDER BY "
                                         "polDat, polPCas, polOCas, ID")
                              .arg(RecordColumns::allNames()));
            query.bindValue(0, month);
            query.exec();
            // One value is taken from each row, so the bare time is mostly the query and the
            // transfer, with little conversion.
            while (query.next())
                query.value(0);
        }));
    }
    // The overview's goals: the first part within the bare select's time, every line within
    // three times it.
    const double first = median(firstParts);
    // With a bare select of 200 ms the first part may take 200 ms and the whole listing 600 ms.
    const double whole = median(listings);
    const double bareSelect = median(bareListings);
    std::printf("bare QPSQL select of the same rows:    %8.1f ms\n", bareSelect);
    std::printf("month's listing to its first part:     %8.1f ms = %.2f x bare (goal <= 1.0)  %s\n",
                first, first / bareSelect, verdict(first <= bareSelect));
    std::printf("month's listing with all its lines:    %8.1f ms = %.2f x bare (goal <= 3.0)  %s\n",
                whole, whole / bareSelect, verdict(whole <= 3 * bareSelect));
    // A missed goal shows in the text alone; the exit code stays 0.
    return 0;
}

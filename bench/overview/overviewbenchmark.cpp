/*
 * Measures how soon the overview window lists a month from a generated SQLite file and draws its
 * picture, beside a bare query of the same rows. The file is written once. Each repeat times the
 * bare query, opens a new window, loads the month and waits for the whole listing, then opens the
 * graph and loads the month again. main() itself pumps the event loop until the window reports
 * each state, while a ticker records the longest gap between events. Medians are printed against
 * the goals, and a missed goal does not change the exit code.
 */
#include "overview/frmgraf.h"
#include "overview/frmhodinydtb.h"
#include "testenvironment.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Bound to SQLite as raw UTF-8 without a copy, which its lifetime to the program's end allows;
// main() decodes it for Nacti().
const QByteArray label = "03 Březen";

// Many years of March, several records a day, with the departure's full date-times.
bool writeDatabase(const QByteArray& path, int records)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.constData(), &db) != SQLITE_OK)
        return false;
    // BEGIN puts the inserts into one transaction, since a commit for each row would make the
    // writing far slower. The COMMIT at the end decides the function's result.
    sqlite3_exec(db,
                 "CREATE TABLE tabPd (ID INTEGER PRIMARY KEY AUTOINCREMENT, polMes TEXT, "
                 "polDat REAL, polDen TEXT, polPCas REAL, polOCas REAL, polDpd REAL, "
                 "polPre REAL); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tabPd (polMes, polDat, polDen, polPCas, polOCas, polDpd, "
                       "polPre) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    // Dates are stored as days since this one, with the time of day as a fraction: a minute is
    // 1/1440, noon is 0.5.
    const QDate zero(1899, 12, 30);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday; modulo 7 makes Sunday 0, so the list
    // starts with it.
    const char* days[] = {"Ne", "Po", "Út", "St", "Čt", "Pá", "So"};
    for (int i = 0; i < records; ++i) {
        // Four records a day, 31 days a year, from 1901 on; another month between them.
        const int perYear = 31 * 4;
        // Record 130 falls in year 130 / 124 = 1, so 1902; the remainder 6 gives day 1 + 6 / 4 =
        // 2, the 2nd of March. The largest remainder, 123, gives the 31st.
        const QDate date(1901 + i / perYear, 3, 1 + i % perYear / 4);
        const double day = double(zero.daysTo(date));
        // Arrivals go from 07:00 to 08:29 and the work lasts from 8 h to 9 h 59 min, in cycles of
        // different length, so the pairs vary.
        const double arrival = day + (420 + i % 90) / 1440.0;
        const double departure = arrival + (480 + i % 120) / 1440.0;
        sqlite3_bind_text(insert, 1, label.constData(), int(label.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 2, day);
        sqlite3_bind_text(insert, 3, days[date.dayOfWeek() % 7], -1, SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, arrival);
        sqlite3_bind_double(insert, 5, departure);
        sqlite3_bind_double(insert, 6, departure - arrival);
        // From -30 to 89 minutes, so that negative values are listed too.
        sqlite3_bind_double(insert, 7, (i % 120 - 30) / 1440.0);
        sqlite3_step(insert);
        // A reset keeps the bound values, so the second insert below has to replace the month
        // alone.
        sqlite3_reset(insert);
        // Records 0, 3, 6 and so on are stored again under another month, which gives the query
        // rows to pass over.
        if (i % 3 == 0) {
            // Static, because the binding still points at these bytes after the block ends, until
            // the next round binds the label again.
            static const QByteArray other = "04 Duben";
            sqlite3_bind_text(insert, 1, other.constData(), int(other.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    const bool good = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return good;
}

// The same rows by the bare C interface, every column read.
double bareQueryMilliseconds(const QByteArray& path, int& rows)
{
    // Opening and closing the file are inside the measured time.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT ID, polMes, polDat, polDen, polPCas, polOCas, polDpd, polPre FROM "
                       "tabPd WHERE polMes = ? ORDER BY polDat, polPCas, polOCas",
                       -1, &select, nullptr);
    sqlite3_bind_text(select, 1, label.constData(), int(label.size()), SQLITE_STATIC);
    rows = 0;
    // The sum puts each value read to use, the texts by their length, and the test after the loop
    // uses the sum.
    double sink = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        sink += double(sqlite3_column_int64(select, 0)) + sqlite3_column_double(select, 2) +
                sqlite3_column_double(select, 4) + sqlite3_column_double(select, 5) +
                sqlite3_column_double(select, 6) + sqlite3_column_double(select, 7);
        sink += sqlite3_column_bytes(select, 1) + sqlite3_column_bytes(select, 3);
        ++rows;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    if (sink < 0)
        std::puts("");
    return double(timer.nsecsElapsed()) / 1e6;
}

// The field is given with its colon: for "VmRSS:" a line such as "VmRSS:   1234 kB" gives 1234.
// The result is -1 where the file or the field does not exist, as on systems other than Linux.
long statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Lets the peak-memory figure start again from what the process holds now.
void resetPeak()
{
    // On Linux, writing 5 here sets VmHWM back to the present resident size. If the file cannot be
    // opened, the old peak stays and the memory figure counts from it.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Needs at least one value, so main() needs at least one repeat. Five values give the one at index
// 2.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    TestEnvironment::pinProcess();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int records = args.size() > 1 ? args.at(1).toInt() : 100000;
    const int repeats = args.size() > 2 ? args.at(2).toInt() : 5;

    TestEnvironment env;
    env.platform.setNow(QStringLiteral("17.06.2002 10:00:00")); // the window opens on June
    const QByteArray path = QFile::encodeName(env.databaseFile());
    if (!writeDatabase(path, records)) {
        std::fprintf(stderr, "cannot write %s\n", path.constData());
        return 1;
    }

    std::vector<double> bare, fill, complete, stall, memory, picture, pictureStall;
    int rows = 0;
    for (int r = 0; r < repeats; ++r) {
        bare.push_back(bareQueryMilliseconds(path, rows));

        // A new window for each repeat, deleted at its end, so none starts with the lines of the
        // one before.
        auto* window = new frmHodinyDTB(env.store(), env.database, env.platform, env.platform);
        window->show();
        // The month of every year, as the listing read it before it had a year.
        auto* years = window->findChild<QComboBox*>(QStringLiteral("cboRok"));
        years->setCurrentIndex(years->findText(QStringLiteral("Všechny roky")));
        // Lets work started by showing the window and choosing the year run before the memory base
        // is taken.
        QApplication::processEvents();
        // Taken just before the peak is reset, so VmHWM less this value is the most that the
        // listing added.
        const long before = statusKilobytes("VmRSS:");
        resetPeak();

        // A timer that should fire every 5 ms shows how long the window does not answer.
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(5);
        // Each tick measures the gap since the last one. While the window is busy no tick is
        // delivered, so the next one sees the whole stall.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticker.start();
        sinceTick.start();

        QElapsedTimer timer;
        timer.start();
        auto* listing = window->findChild<QPlainTextEdit*>(QStringLiteral("txtHlavni"));
        // Filled: the totals and the first lines are in the window and painted. The window
        // sets the totals before the lines, so the listing's first change is the moment.
        double filledAt = -1;
        // Emptying the box changes its text too, hence the isEmpty() test. repaint() paints at
        // once, so the time noted after it includes the painting.
        auto filled = QObject::connect(listing, &QPlainTextEdit::textChanged, [&] {
            if (filledAt < 0 && !listing->document()->isEmpty()) {
                window->repaint();
                filledAt = double(timer.nsecsElapsed()) / 1e6;
            }
        });
        window->Nacti(QString::fromUtf8(label));
        while (filledAt < 0)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // The handler shares filledAt with the one connected for the second load; left connected,
        // it would act there as well and repaint the whole window.
        QObject::disconnect(filled);
        fill.push_back(filledAt);
        // The rest of the lines go in while the window answers.
        while (!window->listingComplete())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        complete.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A few more turns of the loop let work queued behind the last lines run while the ticker
        // still watches.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Adds the stretch still open, since a stall at the very end has no later tick to report
        // it.
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        ticker.stop();
        stall.push_back(longest);
        memory.push_back(double(statusKilobytes("VmHWM:") - before) / 1024.0);
        // Counts one newline for each record. A difference is printed, and the measuring goes on.
        const int lines = int(listing->toPlainText().count(u'\n'));
        if (lines != rows)
            std::fprintf(stderr, "listed %d lines of %d rows\n", lines, rows);

        // The picture beside it: from the listing filled to the month drawn, while a timer
        // shows whether the window answers.
        window->findChild<QAction*>(QStringLiteral("mnuGraf"))->trigger();
        // Used without a check, so the graph must be a child of the window by the time trigger()
        // returns.
        auto* graph = window->findChild<frmGraf*>();
        // Starts from zero again, so the stall with the picture is kept apart from that of the
        // listing alone.
        longest = 0;
        ticker.start();
        sinceTick.restart();
        timer.restart();
        // The listing still holds the month from before: filled is when its text is new.
        filledAt = -1;
        double drawnAt = -1;
        const auto connection = QObject::connect(listing, &QPlainTextEdit::textChanged, [&] {
            if (filledAt < 0) {
                listing->viewport()->repaint();
                filledAt = double(timer.nsecsElapsed()) / 1e6;
            }
        });
        window->Nacti(QString::fromUtf8(label));
        while (drawnAt < 0 || filledAt < 0) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            // Polled between batches of events, since the loop has no signal to wait on here; the
            // time is noted after the repaint, so the painting counts.
            if (drawnAt < 0 && graph->monthReady()) {
                graph->repaint();
                drawnAt = double(timer.nsecsElapsed()) / 1e6;
            }
        }
        QObject::disconnect(connection);
        // Negative when the picture stood before the listing.
        picture.push_back(drawnAt - filledAt);
        // Waiting for the year and the remaining lines brings their stalls into the figure and
        // lets both finish before the window is deleted.
        while (!graph->yearReady() || !window->listingComplete())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        ticker.stop();
        pictureStall.push_back(longest);
        delete window;
        // Handles events left over from the deleted window before the next repeat starts timing.
        QApplication::processEvents();
    }

    // The copies under the other month are a third of the records, rounded up: 100000 records give
    // 33334 more, 133334 in the file.
    std::printf("records listed:                          %d (of %d in the file)\n", rows,
                records + (records + 2) / 3);
    // Times are goals as ratios to the bare query of the same run, which moves with the
    // machine as they do.
    const double base = median(bare);
    const auto met = [](bool good) { return good ? "met" : "MISSED"; };
    std::printf("bare SQLite query of the same rows:      %8.1f ms (median of %d)\n", base,
                repeats);
    std::printf(
        "Nacti to the filled window:              %8.1f ms = %4.2f x bare (goal <= 1.0: %s)\n",
        median(fill), median(fill) / base, met(median(fill) <= base));
    std::printf(
        "Nacti to the whole listing in the box:   %8.1f ms = %4.2f x bare (goal <= 3.0: %s)\n",
        median(complete), median(complete) / base, met(median(complete) <= 3 * base));
    // The median of each repeat's longest gap, so one slow repeat out of five does not miss the
    // goal. This limit and those below are fixed figures, not ratios to the bare query.
    std::printf("longest stretch without answering:       %8.1f ms (goal <= 50: %s)\n",
                median(stall), met(median(stall) <= 50));
    std::printf("peak memory above the empty window:      %8.1f MB (goal < 60: %s)\n",
                median(memory), met(median(memory) < 60));
    std::printf("picture drawn after the filled listing:  %8.1f ms (goal < 200: %s)\n",
                median(picture), met(median(picture) < 200));
    std::printf("longest stretch without answering, with the picture: %8.1f ms (goal < 100: %s)\n",
                median(pictureStall), met(median(pictureStall) < 100));
    return 0;
}

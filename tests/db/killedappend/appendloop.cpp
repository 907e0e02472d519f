// Appends records to pd.mdb in the given folder without end, printing each committed ID,
// so that a test can kill it in the middle of an append.
#include "db/sqlitedatabase.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    SqliteDatabase database(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/pd.mdb"));
    AttendanceRecord record;
    record.polMes = QStringLiteral("03 Březen");
    record.polDat = Datum::fromDate(QDate(2002, 3, 5));
    record.polDen = QStringLiteral("Út");
    record.polPCas = record.polDat.addMinutes(7 * 60 + 32);
    record.polOCas = record.polDat.addMinutes(16 * 60 + 10);
    record.polDpd = record.polOCas - record.polPCas;
    record.polPre = Datum::fromMinutes(8);
    for (;;) {
        const auto appended = database.append(record);
        if (!appended.ok())
            return 1;
        std::printf("%lld\n", static_cast<long long>(appended.value));
        std::fflush(stdout);
    }
}

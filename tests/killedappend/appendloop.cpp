// Appends records to pd.mdb in the given folder without end, printing each committed ID,
// so that a test can kill it in the middle of an append.
#include "common/platform.h"
#include "db/attendancedatabase.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Answers at once to whatever the append asks, so nothing waits for a user. The fixed clock, 5
// March 2002 16:10, agrees with the day and departure of the record in main().
class LoopPlatform : public Platform
{
public:
    explicit LoopPlatform(QString folder) : m_folder(std::move(folder)) {}
    QDateTime now() const override { return QDateTime(QDate(2002, 3, 5), QTime(16, 10)); }
    qint64 millisecondsSinceBoot() const override { return 0; }
    QString temporaryFolder() const override { return m_folder; }
    QString programFolder() const override { return m_folder; }
    int messageBox(const QString&, const QString&, int) override { return Ok; }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    void beep() override {}
    bool openDocument(const QString&) override { return false; }

private:
    QString m_folder;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    LoopPlatform platform(QString::fromLocal8Bit(argv[1]));
    Platform::install(&platform);
    AttendanceRecord record;
    record.polMes = QStringLiteral("03 Březen");
    record.polDat = Datum::fromDate(QDate(2002, 3, 5));
    record.polDen = QStringLiteral("Út");
    // 7 * 60 + 32 = 452 and 16 * 60 + 10 = 970 minutes after midnight, so polDpd comes out as 518
    // minutes, 8:38.
    record.polPCas = record.polDat.addMinutes(7 * 60 + 32);
    record.polOCas = record.polDat.addMinutes(16 * 60 + 10);
    record.polDpd = record.polOCas - record.polPCas;
    record.polPre = Datum::fromMinutes(8);
    for (;;) {
        // The temporary database object is gone at the end of this statement, so the next pass
        // starts with a new one.
        const auto appended = AttendanceDatabase().append(record);
        if (!appended.ok())
            return 1;
        std::printf("%lld\n", static_cast<long long>(appended.value));
        // Into a pipe stdout is buffered in blocks. Unless flushed here, IDs of records already
        // appended would be lost with the killed process.
        std::fflush(stdout);
    }
}

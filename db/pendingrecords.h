#pragma once

#include "db/attendancerecord.h"
#include "db/waitinglines.h"

#include <QList>
#include <QString>
#include <QStringList>

class AttendanceDatabase;

// Departures that could not be appended wait in a file beside the database until a start-up
// can write them (WaitingLines keeps the file), one record a line.
class PendingRecords
{
public:
    // filePath beside the database, fallbackPath where the program can always write (beside
    // the settings), earlierPaths waiting files that are only read and appended.
    PendingRecords(QString filePath, QString fallbackPath, QStringList earlierPaths = {});
    const QString& filePath() const { return m_lines.filePath(); }
    const QString& fallbackPath() const { return m_lines.fallbackPath(); }

    // Writes the record durably to the first of the two files that takes it; where names
    // that file. False when neither can be written.
    bool keep(const AttendanceRecord& record, QString* where = nullptr) const;
    // Appends every waiting record once, in order; the number appended. When the database
    // still cannot be written the records go on waiting, and nothing is said. An earlier file
    // in a folder that cannot be written stays; its records go in where no row matches them,
    // so that each is appended once however often it is read. So do all of them when the
    // database's failed writes may land late (a server given up on mid-statement).
    int appendWaiting(AttendanceDatabase& database) const;

    // One record a line; unreadable lines (a write cut short) are counted, not returned.
    static QList<AttendanceRecord> load(const QString& path, int* unreadable = nullptr);

private:
    WaitingLines m_lines;
};

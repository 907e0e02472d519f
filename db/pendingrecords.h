#pragma once

#include "db/attendancerecord.h"

#include <QList>
#include <QString>

// Departures that could not be appended wait in a file beside the database until a start-up
// can write them. When the program's folder cannot be written either, they wait beside the
// settings instead.
class AttendanceDatabase;

class PendingRecords
{
public:
    // filePath beside the database, fallbackPath where the program can always write (beside
    // the settings).
    PendingRecords(QString filePath, QString fallbackPath);
    const QString& filePath() const { return m_filePath; }
    const QString& fallbackPath() const { return m_fallbackPath; }

    // Writes the record durably to the first of the two files that takes it; where names
    // that file. False when neither can be written.
    bool keep(const AttendanceRecord& record, QString* where = nullptr) const;
    // Appends every waiting record once, in order; the number appended. When the database
    // still cannot be written the records go on waiting, and nothing is said.
    int appendWaiting(AttendanceDatabase& database) const;

    // One record a line; unreadable lines (a write cut short) are counted, not returned.
    static QList<AttendanceRecord> load(const QString& path, int* unreadable = nullptr);

private:
    QString m_filePath;
    QString m_fallbackPath;
};

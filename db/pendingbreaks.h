#pragma once

#include "db/waitinglines.h"
#include "db/workbreak.h"

#include <QList>
#include <QString>
#include <QStringList>

class AttendanceDatabase;

// Breaks that could not be stored wait in a file of their own beside the database until a
// start-up can write them (WaitingLines keeps the file), one break a line; the departures'
// waiting file stays as older copies of the program read it.
class PendingBreaks
{
public:
    PendingBreaks(QString filePath, QString fallbackPath, QStringList earlierPaths = {});
    const QString& filePath() const { return m_lines.filePath(); }

    // Writes the break durably; where names the file. False when no file takes it.
    bool keep(const WorkBreak& workBreak, QString* where = nullptr) const;
    // Takes a waiting break out again (its ID does not count); true when one went.
    bool drop(const WorkBreak& workBreak) const;
    // Appends every waiting break once, in order; the number appended. When the database
    // cannot be written they go on waiting, and nothing is said.
    int appendWaiting(AttendanceDatabase& database) const;

    static QList<WorkBreak> load(const QString& path, int* unreadable = nullptr);

private:
    WaitingLines m_lines;
};

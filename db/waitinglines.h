#pragma once

#include "db/databaseresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Lines that wait in a file beside the database until a start-up can write what they hold:
// each is appended durably, and a start-up moves the file aside before its append, so that a
// death after the commit is recognised. When the database's folder cannot be written, they
// wait beside the settings instead; a waiting file that an earlier run left where the records
// are no longer kept is taken in too. What a line holds is its user's business.
class WaitingLines
{
public:
    // Whether a line can be read; the others (a write cut short) are counted, not handed on.
    using Readable = std::function<bool(const QByteArray& line)>;
    // Writes the lines to the database in one go, passing over with skipPresent those that
    // are there already; the value is how many went in.
    using Append =
        std::function<DatabaseResult<int>(const QList<QByteArray>& lines, bool skipPresent)>;

    // filePath beside the database, fallbackPath where the program can always write (beside
    // the settings), earlierPaths waiting files that are only read and appended.
    WaitingLines(QString filePath, QString fallbackPath, QStringList earlierPaths = {});
    const QString& filePath() const { return m_filePath; }
    const QString& fallbackPath() const { return m_fallbackPath; }

    // Writes the line durably to the first of the two files that takes it; where names that
    // file. False when neither can be written.
    bool keep(QByteArray line, QString* where = nullptr) const;
    // Takes the first line equal to this one out of the file or its fallback; true when one
    // went. The file is replaced whole, so a crash leaves it as it was or without the line.
    bool drop(const QByteArray& line) const;
    // Appends every waiting line once, in order; the number appended. When the database still
    // cannot be written the lines go on waiting, and nothing is said. An earlier file in a
    // folder that cannot be written stays; its lines go in where nothing matches them, so that
    // each is appended once however often it is read. So do all of them when lateWrites (a
    // server given up on mid-statement may still carry out a write).
    int appendWaiting(const Append& append, bool lateWrites, const Readable& readable) const;

    // The readable lines of a file.
    static QList<QByteArray> load(const QString& path, const Readable& readable,
                                  int* unreadable = nullptr);

private:
    QString m_filePath;
    QString m_fallbackPath;
    QStringList m_earlierPaths;
};
